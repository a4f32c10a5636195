// The input/output group against the fake host: every device function, the
// teletype read with its wait for a key, and the print step.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/machine/MachineFixture.h"

namespace {

// An operate-group word (top five bits 13) with every source, invert, mask and sub-operation bit
// clear.
constexpr WORD kNop = 0x6800;

// One device word, the state to load before it, and what one Step should leave; omitted fields
// keep the defaults here, so a case names only what it sets or checks.
struct FunctionCase {
    const char* name;
    WORD word;
    // before
    WORD ac = 0;
    BYTE ready = 0;
    BYTE ptrBuffer = 0;
    BYTE ttyInBuffer = 0;
    BOOL endOfTape = 0;
    BOOL status2 = 0;
    BOOL tapeFull = 0;
    bool ttyTapeOn = false;
    // after (end-of-instruction steps included)
    WORD acAfter = 0;
    WORD pcAfter = 0x100;
    BYTE readyAfter = 0;
    BYTE busyAfter = 0;
    int delayAfter = 0;   // of the device's counter
    int readerReads = 0;
    std::vector<BYTE> punched{};
    std::vector<BYTE> printed{};
    // The functions that do nothing keep 1: under SFSP they never stop in MS_EX2, as
    // StopsOnlyWhenItActs checks.
    int stateSteps = 1;   // executor calls with SFSP: 2 when the function acts
};

// Lets gtest print a failing case by its name rather than its bytes.
std::ostream& operator<<(std::ostream& os, const FunctionCase& c) { return os << c.name; }

// Bits 5 to 10 of each word pick the device (1 reader, 2 punch, 3 keyboard, 4 printer, as the
// names show) and the low four bits the function, while bit 4 clears AC first: 0x7032 is take (2)
// on device 1 with AC cleared, so 0x41 lands in an empty AC and gives 0x0041 instead of 0x0141.
const FunctionCase kFunctions[] = {
    {.name = "reader skip, ready", .word = 0x7021, .ready = 0x01, .pcAfter = 0x101, .readyAfter = 0x01,
     .stateSteps = 2},
    {.name = "reader skip, not ready", .word = 0x7021, .ready = 0x0E, .readyAfter = 0x0E, .stateSteps = 2},
    {.name = "reader take", .word = 0x7022, .ac = 0x0100, .ready = 0x0F, .ptrBuffer = 0x41,
     .acAfter = 0x0141, .readyAfter = 0x0E, .stateSteps = 2},
    {.name = "reader take into cleared AC", .word = 0x7032, .ac = 0x0100, .ptrBuffer = 0x41, .acAfter = 0x0041,
     .stateSteps = 2},
    {.name = "reader read", .word = 0x7024, .ac = 0x1234, .ready = 0x01, .ptrBuffer = 0x99, .acAfter = 0x1234,
     .busyAfter = 0x01, .delayAfter = 9, .readerReads = 1, .stateSteps = 2},
    {.name = "reader take and read", .word = 0x7036, .ac = 0x1234, .ready = 0x01, .ptrBuffer = 0x99,
     .acAfter = 0x0099, .busyAfter = 0x01, .delayAfter = 9, .readerReads = 1, .stateSteps = 2},
    {.name = "reader status at end of tape", .word = 0x7028, .ac = 0x0001, .endOfTape = 1, .acAfter = 0x8001,
     .stateSteps = 2},
    {.name = "reader second status", .word = 0x7028, .status2 = 1, .acAfter = 0x4000, .stateSteps = 2},
    {.name = "reader status clear", .word = 0x7028, .ac = 0x0003, .acAfter = 0x0003, .stateSteps = 2},
    {.name = "reader function 3 does nothing", .word = 0x7023, .ac = 7, .ready = 0x01, .acAfter = 7,
     .readyAfter = 0x01},
    {.name = "reader function 0 does nothing", .word = 0x7020, .ac = 7, .acAfter = 7},
    {.name = "reader function 15 clears AC only", .word = 0x703F, .ac = 7},
    {.name = "punch skip", .word = 0x7041, .ready = 0x02, .pcAfter = 0x101, .readyAfter = 0x02, .stateSteps = 2},
    {.name = "punch clear", .word = 0x7042, .ready = 0x03, .readyAfter = 0x01, .stateSteps = 2},
    {.name = "punch", .word = 0x7044, .ac = 0x1234, .ready = 0x02, .acAfter = 0x1234, .busyAfter = 0x02,
     .delayAfter = 44, .punched = {0x34}, .stateSteps = 2},
    {.name = "punch status full", .word = 0x7048, .ac = 0x8000, .tapeFull = 1, .acAfter = 0x8001, .stateSteps = 2},
    {.name = "punch status", .word = 0x7048, .ac = 0x8000, .acAfter = 0x8000, .stateSteps = 2},
    {.name = "punch function 6 does nothing", .word = 0x7046, .ac = 0x1234, .acAfter = 0x1234},
    {.name = "keyboard skip", .word = 0x7061, .ready = 0x04, .pcAfter = 0x101, .readyAfter = 0x04, .stateSteps = 2},
    {.name = "keyboard take", .word = 0x7064, .ac = 0x0100, .ready = 0x04, .ttyInBuffer = 0x0D, .acAfter = 0x010D,
     .stateSteps = 2},
    {.name = "teletype tape read", .word = 0x7062, .ready = 0x04, .ttyInBuffer = 0x0D, .ttyTapeOn = true,
     .busyAfter = 0x04, .delayAfter = 49, .stateSteps = 2},
    {.name = "take and teletype tape read", .word = 0x7066, .ac = 0x0100, .ttyInBuffer = 0x0D, .ttyTapeOn = true,
     .acAfter = 0x010D, .busyAfter = 0x04, .delayAfter = 49, .stateSteps = 2},
    {.name = "keyboard function 8 does nothing", .word = 0x7068, .ac = 1, .ttyInBuffer = 0x0D, .acAfter = 1},
    {.name = "printer skip", .word = 0x7081, .ready = 0x08, .pcAfter = 0x101, .readyAfter = 0x08, .stateSteps = 2},
    {.name = "printer clear", .word = 0x7082, .ready = 0x09, .readyAfter = 0x01, .stateSteps = 2},
    {.name = "print", .word = 0x7086, .ac = 0x1241, .ready = 0x08, .acAfter = 0x1241, .busyAfter = 0x08,
     .delayAfter = 49, .printed = {0x41}, .stateSteps = 2},
    {.name = "print a zero", .word = 0x7096, .ac = 0x1241, .busyAfter = 0x08, .delayAfter = 49, .printed = {0x00},
     .stateSteps = 2},
    {.name = "printer function 4 does nothing", .word = 0x7084, .ac = 0x41, .acAfter = 0x41},
    {.name = "device 0 clears AC", .word = 0x7010, .ac = 0xFFFF},
    {.name = "device 5 does nothing", .word = 0x70A1, .ac = 5, .ready = 0x0F, .acAfter = 5, .readyAfter = 0x0F},
    {.name = "device 63 clears AC only", .word = 0x77F6, .ac = 5},
};

class DeviceFunction : public MachineTest, public ::testing::WithParamInterface<FunctionCase> {
protected:
    // Loads the case's word at 0x100 and its before-state; every case gets the same host tapes, so
    // a reader read finds 0x99 and a teletype tape read finds 0x77 when the unit is on.
    void Prepare()
    {
        const FunctionCase& c = GetParam();
        Load(0x100, {c.word});
        m.AC = c.ac;
        m.byIoReady = c.ready;
        m.byPtrBuffer = c.ptrBuffer;
        m.byTtyInBuffer = c.ttyInBuffer;
        m.bPtrEndOfTape = c.endOfTape;
        m.bPtrStatus2 = c.status2;
        m.bHtpTapeFull = c.tapeFull;
        host.ttyTapeOn = c.ttyTapeOn;
        host.ttyTape = {0x77};
        host.readerTape = {0x99, 0x42};
    }
    int DelayOf(const FunctionCase& c) const
    {
        // The device field is bits 5 to 10: 0x7021 >> 5 is 0x381, masked to device 1.
        switch ((c.word >> 5) & 0x3F) {
        case IO_PTR: return m.nPtrDelay;
        case IO_HTP: return m.nHtpDelay;
        case IO_TTY_IN: return m.nTtyInDelay;
        case IO_TTY_OUT: return m.nTtyOutDelay;
        }
        // For any other device the four counters are ORed together, so an expected 0 checks that
        // none was started.
        return m.nPtrDelay | m.nHtpDelay | m.nTtyInDelay | m.nTtyOutDelay;
    }
};

TEST_P(DeviceFunction, ActsOnMachineAndHost)
{
    const FunctionCase& c = GetParam();
    Prepare();
    // Even the functions that do nothing are expected to finish with EXEC_NEXT and end in MS_FET.
    EXPECT_EQ(Step(), EXEC_NEXT);
    EXPECT_EQ(m.AC, c.acAfter);
    EXPECT_EQ(m.PC, c.pcAfter);
    EXPECT_EQ(m.byIoReady, c.readyAfter);
    EXPECT_EQ(m.byIoBusy, c.busyAfter);
    EXPECT_EQ(DelayOf(c), c.delayAfter);
    EXPECT_EQ(host.readerReads, c.readerReads);
    EXPECT_EQ(host.punched, c.punched);
    EXPECT_EQ(host.printCalls, c.printed);
    EXPECT_EQ(m.nMajorState, MS_FET);
    // The only teletype reads in the table have the tape unit on, so no case is expected to wait.
    EXPECT_EQ(host.waits, 0);
    // A read hands the first reader frame to the buffer, replacing the ptrBuffer loaded before.
    if (c.readerReads) {
        EXPECT_EQ(m.byPtrBuffer, 0x99);
    }
    if (c.ttyTapeOn) {
        EXPECT_EQ(m.byTtyInBuffer, 0x77);
    }
}

TEST_P(DeviceFunction, StopsOnlyWhenItActs)
{
    const FunctionCase& c = GetParam();
    Prepare();
    // With SFSP set, a word whose function acts stops in MS_EX2 and needs a second Start; one that
    // does nothing runs straight through.
    m.SFSP = 1;
    Start();
    if (c.stateSteps == 2) {
        EXPECT_EQ(m.nMajorState, MS_EX2);
        EXPECT_EQ(m.PC, c.pcAfter == 0x101 ? 0x101 : 0x100);   // the skip comes before the stop
        Start();
    }
    EXPECT_EQ(m.nMajorState, MS_FET);
    EXPECT_EQ(m.AC, c.acAfter);
    // A run also passes over the word, so PC ends one beyond the pcAfter that Step leaves: 0x102
    // after a taken skip, 0x101 otherwise.
    EXPECT_EQ(m.PC, c.pcAfter + 1);
}

// Each case becomes one test of each kind, named by its index in kFunctions.
INSTANTIATE_TEST_SUITE_P(Functions, DeviceFunction, ::testing::ValuesIn(kFunctions));

using Devices = MachineTest;

// The host keeps its head on the last frame and raises end-of-tape when it hands that frame over.
TEST_F(Devices, ReaderAtTheEndOfItsTapeGivesTheLastFrameAgain)
{
    host.readerTape = {0x10, 0x20};
    // Three reads, then one status word; nothing else touches AC, which starts at 0.
    Load(0x100, {0x7024, 0x7024, 0x7024, 0x7028});
    StepAndAdvance();
    EXPECT_EQ(m.byPtrBuffer, 0x10);
    StepAndAdvance();
    EXPECT_EQ(m.byPtrBuffer, 0x20);
    StepAndAdvance();
    EXPECT_EQ(m.byPtrBuffer, 0x20);
    StepAndAdvance();
    // Status puts end-of-tape in bit 15 of AC, as in the table's 0x0001 becoming 0x8001.
    EXPECT_EQ(m.AC, 0x8000);
}

TEST_F(Devices, PunchReportsItsTapeEnd)
{
    // With capacity 2 the first punch leaves the tape not full and the second fills it, so only
    // the second status ORs bit 0 into AC.
    host.punchCapacity = 2;
    m.AC = 0x00AB;
    Load(0x100, {0x7044, 0x7048, 0x7044, 0x7048});
    StepAndAdvance();
    StepAndAdvance();
    EXPECT_EQ(m.AC, 0x00AB);
    StepAndAdvance();
    StepAndAdvance();
    EXPECT_EQ(m.AC, 0x00AB | 1);
    // Each punch takes the low byte of AC, which stayed 0x00AB throughout.
    EXPECT_EQ(host.punched, (std::vector<BYTE>{0xAB, 0xAB}));
}

TEST_F(Devices, KeyboardTakeWithoutANewKeyGivesTheOldByteAgain)
{
    m.byTtyInBuffer = 0x31;
    // 0x7074 clears AC and takes, 0x7064 takes without clearing; with no key between them both
    // give 0x31, and ORing 0x31 into 0x31 leaves 0x31.
    Load(0x100, {0x7074, 0x7064});
    StepAndAdvance();
    StepAndAdvance();
    EXPECT_EQ(m.AC, 0x31);
}

TEST_F(Devices, SecondTypedKeyReplacesTheFirst)
{
    ReceiveTypedKey(m, 'a');
    ReceiveTypedKey(m, 'b');
    // After two keys only the keyboard flag is up and the buffer holds the later key.
    EXPECT_EQ(m.byIoReady, 0x04);
    Load(0x100, {0x7074});
    Step();
    EXPECT_EQ(m.AC, 'b');
}

// Typing sets the flag and the buffer but does not start the machine.
TEST_F(Devices, KeyTypedWhileStoppedWaitsWithItsFlag)
{
    ReceiveTypedKey(m, 'k');
    EXPECT_EQ(m.byIoReady & 0x04, 0x04);
    EXPECT_EQ(m.byTtyInBuffer, 'k');
    EXPECT_EQ(m.RUN, 0);
}

TEST_F(Devices, PrintAppendsToTheConsole)
{
    // The middle word clears AC first and so prints 0x00; the host records that call but keeps the
    // zero out of the console.
    Load(0x100, {0x7086, 0x7096, 0x7086});
    m.AC = 0x41;
    StepAndAdvance();   // 'A'
    StepAndAdvance();   // AC cleared first: a zero, nothing appended
    // Each print restarts the printer counter at 49, the zero included.
    EXPECT_EQ(m.nTtyOutDelay, 49);
    m.AC = 0x0A;
    StepAndAdvance();   // line feed, unchanged
    EXPECT_EQ(host.console, "A\n");
    EXPECT_EQ(host.printCalls, (std::vector<BYTE>{0x41, 0x00, 0x0A}));
}

TEST_F(Devices, PrintToAFullConsoleStillStartsTheDelay)
{
    host.console = "xyz";
    // A console already at its limit takes no more text, while the machine side of the print is
    // expected to go on as usual.
    host.consoleLimit = 3;
    m.AC = 0x41;
    Load(0x100, {0x7086});
    Step();
    EXPECT_EQ(host.console, "xyz");
    EXPECT_EQ(m.nTtyOutDelay, 49);
    EXPECT_EQ(m.byIoBusy, 0x08);
}

// The teletype read with the tape unit off: a wait inside the instruction.
class TeletypeWait : public MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        // Every word after the one under test is the no-op, up to a halt at 0x1FF, so a run that
        // gets past the wait stays in this page.
        for (int a = 0x100; a < 0x200; ++a)
            m.awMemory[a] = kNop;
        m.awMemory[0x1FF] = 0x6F00;
        // The host stops the machine once passes reaches the limit and never resets passes, so
        // every later Start in a test also runs a single pass.
        host.passLimit = 1;   // one instruction per START
    }
};

TEST_F(TeletypeWait, KeyEndsTheWait)
{
    Load(0x100, {0x7062});
    int lampsSeen = -1;
    // The hook runs on each wait with its count; typing on the third ends the wait, so exactly
    // three waits happen.
    host.onWait = [&](int n) {
        lampsSeen = host.statusRepaints;
        EXPECT_EQ(m.wLastOp, 14);   // the lamps show the waiting word
        if (n == 3)
            ReceiveTypedKey(m, 'q');
    };
    Start();
    // lampsSeen keeps the count seen at the last wait: the lamps were repainted once, before the
    // first wait, and not between waits.
    EXPECT_EQ(lampsSeen, 1);
    EXPECT_EQ(host.waits, 3);
    EXPECT_EQ(m.byTtyInBuffer, 'q');
    EXPECT_EQ(m.byIoReady & 0x04, 0x04);
    EXPECT_EQ(m.byIoBusy & 0x04, 0);   // no delay without a frame from the unit
    EXPECT_EQ(m.nTtyInDelay, 0);
    // The pass finishes the word and steps past it before the pass limit stops the run.
    EXPECT_EQ(m.PC, 0x101);
    EXPECT_EQ(m.nMajorState, MS_FET);
}

TEST_F(TeletypeWait, KeyIsTakenAsAnInterruptAtTheEndOfTheWaitingWord)
{
    Load(0x100, {0x7062});
    // With interrupts enabled, the key's flag is expected to be taken at the end of the waiting
    // word: its return address 0x101 lands in word 0 and the machine is left in MS_DSC.
    m.IM = 1;
    host.onWait = [&](int) { ReceiveTypedKey(m, 'q'); };
    Start();
    EXPECT_EQ(m.awMemory[0], 0x101);
    EXPECT_EQ(m.nMajorState, MS_DSC);
}

TEST_F(TeletypeWait, StopEndsTheWaitWithoutAByte)
{
    m.byTtyInBuffer = 0x21;
    Load(0x100, {0x7062});
    host.onWait = [&](int n) {
        // Clearing RUN inside a hook acts as STOP: the word ends after two waits, leaving the old
        // byte and no keyboard flag.
        if (n == 2)
            m.RUN = 0;   // STOP
    };
    Start();
    EXPECT_EQ(host.waits, 2);
    EXPECT_EQ(m.PC, 0x101);
    EXPECT_EQ(m.byTtyInBuffer, 0x21);
    EXPECT_EQ(m.byIoReady & 0x04, 0);
}

// Under Step alone RUN is not set, so the read does not wait, yet the lamps are still repainted
// once.
TEST_F(TeletypeWait, NoWaitWhenNotRunning)
{
    Load(0x100, {0x7062});
    EXPECT_EQ(Step(), EXEC_NEXT);
    EXPECT_EQ(host.waits, 0);
    EXPECT_EQ(host.statusRepaints, 1);
}

TEST_F(TeletypeWait, TakeThenWaitForTheNextKey)
{
    m.byTtyInBuffer = 'x';
    // 0x7066 takes the old byte 'x' into AC before the read that waits; the hook then types 'y',
    // which the next Start's 0x7074 takes into a cleared AC.
    Load(0x100, {0x7066, 0x7074});
    host.onWait = [&](int) { ReceiveTypedKey(m, 'y'); };
    Start();
    EXPECT_EQ(m.AC, 'x');
    Start();
    EXPECT_EQ(m.AC, 'y');
}

TEST_F(TeletypeWait, SwitchingTheUnitOnDoesNotEndTheWait)
{
    Load(0x100, {0x7062});
    host.ttyTape = {0x55};
    // Turning the unit on during the wait does not end it: its frame 0x55 is never read, and only
    // the key on the fourth wait ends the word.
    host.onWait = [&](int n) {
        host.ttyTapeOn = true;
        if (n == 4)
            ReceiveTypedKey(m, 'k');
    };
    Start();
    EXPECT_EQ(host.waits, 4);
    EXPECT_EQ(m.byTtyInBuffer, 'k');
}

TEST_F(TeletypeWait, GeneralResetDuringTheWaitLeavesTheResetState)
{
    Load(0x100, {0x7062});
    // A reset from inside the wait still lets the word finish with PC past it and leaves the reset
    // state behind.
    host.onWait = [&](int) { GeneralReset(m); };
    Start();
    EXPECT_EQ(m.nMajorState, MS_RESET);
    EXPECT_EQ(m.PC, 0x101);
}

TEST_F(TeletypeWait, CycleStopLatchedDuringTheWaitStopsTheWord)
{
    Load(0x100, {0x7062});
    // SFSP latched inside the wait stops the word in MS_EX2 with PC still on it; the next Start
    // finishes the word without reading again.
    host.onWait = [&](int) {
        m.SFSP = 1;
        ReceiveTypedKey(m, 'z');
    };
    Start();
    EXPECT_EQ(m.nMajorState, MS_EX2);
    EXPECT_EQ(m.PC, 0x100);
    Start();
    EXPECT_EQ(m.nMajorState, MS_FET);
    EXPECT_EQ(m.PC, 0x101);
    EXPECT_EQ(host.waits, 1);   // the read is not repeated
}

// With the unit on, the read takes the first frame and moves the host's head by one, with no wait
// and no lamp repaint.
TEST_F(TeletypeWait, UnitOnGivesItsFrameWithoutWaiting)
{
    host.ttyTapeOn = true;
    host.ttyTape = {0x48, 0x49};
    Load(0x100, {0x7062});
    Start();
    EXPECT_EQ(m.byTtyInBuffer, 0x48);
    EXPECT_EQ(host.ttyHead, 1u);
    EXPECT_EQ(host.waits, 0);
    EXPECT_EQ(host.statusRepaints, 0);
}

}  // namespace
