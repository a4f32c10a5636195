// Random words from random machine states, with a fixed seed: the machine's
// invariants hold after every executor call, the quiet path gives what the
// step-by-step path gives, and a host that reports its passes changes
// nothing in a run.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "machine/ExecutorInline.h"
#include "tests/machine/MachineFixture.h"

namespace {

// splitmix64: the same numbers on every platform.
struct Random {
    // The whole generator state; a seed fixes the entire sequence, so every failing call can be
    // replayed.
    std::uint64_t state;
    std::uint64_t Next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Returns a value from 0 to n - 1; n must not be 0.
    unsigned Below(unsigned n) { return static_cast<unsigned>(Next() % n); }
    // True with a chance of about one in n.
    bool OneIn(unsigned n) { return Below(n) == 0; }
};

// The starting major states drawn by RandomizeState, seven of them, indexed by Below(7).
constexpr int kStates[] = {MS_RESET, MS_FET, MS_IND, MS_EX1, MS_EX2, MS_MAN, MS_DSC};

// A word biased towards the groups with most to do.
WORD RandomWord(Random& r)
{
    // One quarter of the draws keep 11 random low bits under 0x6800. Another quarter build a
    // 0x7000 word with a device number 0 to 5 in bits 5 to 7 and random low five bits. The
    // remaining half use the raw word.
    WORD w = static_cast<WORD>(r.Next());
    switch (r.Below(4)) {
    case 0: w = static_cast<WORD>(0x6800 | (w & 0x7FF)); break;              // operate
    case 1: w = static_cast<WORD>(0x7000 | (r.Below(6) << 5) | (w & 0x1F)); break;   // devices 0-5
    default: break;
    }
    return w;
}

// PC and MA are drawn inside addressable memory, and the ready and busy masks only from their low
// four bits, so a fresh state already meets ExpectInvariants. EC is nonzero only about one time in
// sixteen.
void RandomizeState(MachineState& m, Random& r)
{
    m.PC = static_cast<WORD>(r.Below(kMemoryWords));
    m.AC = static_cast<WORD>(r.Next());
    m.CAR = r.Below(2);
    m.IM = r.OneIn(4);
    m.bImPending = r.OneIn(8);
    m.TRP = r.OneIn(4);
    m.ADE = r.OneIn(4);
    m.MPE = r.OneIn(8);
    m.SFSP = r.OneIn(4);
    m.ICSP = r.OneIn(8);
    m.RUN = r.Below(2);
    m.EC = r.OneIn(16) ? static_cast<WORD>(r.Next()) : 0;
    m.nMajorState = kStates[r.Below(7)];
    m.MA = static_cast<WORD>(r.Below(kMemoryWords));
    m.MB = static_cast<WORD>(r.Next());
    m.wSwitchRegister = static_cast<WORD>(r.Next());
    // Each counter is 0 half the time, otherwise 0 to 50.
    int* delays[] = {&m.nPtrDelay, &m.nHtpDelay, &m.nTtyInDelay, &m.nTtyOutDelay};
    for (int* d : delays)
        *d = r.OneIn(2) ? 0 : static_cast<int>(r.Below(51));
    m.byIoReady = static_cast<BYTE>(r.Below(16));
    m.byIoBusy = static_cast<BYTE>(r.Below(16));
    m.byPtrBuffer = static_cast<BYTE>(r.Next());
    m.byTtyInBuffer = static_cast<BYTE>(r.Next());
    m.bPtrEndOfTape = r.Below(2);
    m.bHtpTapeFull = r.Below(2);
    for (int i = 0; i < 16; ++i)
        m.awMemory[r.Below(kMemoryWords)] = static_cast<WORD>(r.Next());
}

// Both tapes get two random bytes with their heads rewound, and every recorded output is emptied,
// so a host configured from the same seed behaves identically.
void ConfigureHost(FakeHost& h, Random& r)
{
    h.ttyTapeOn = r.Below(2);
    h.ttyTape = {static_cast<BYTE>(r.Next()), static_cast<BYTE>(r.Next())};
    h.ttyHead = 0;
    h.readerTape = {static_cast<BYTE>(r.Next()), static_cast<BYTE>(r.Next())};
    h.readerHead = 0;
    h.punched.clear();
    h.printCalls.clear();
    h.console.clear();
    // A wait ends with a key, a stop or a reset, by the third pass at the latest.
    const unsigned ending = r.Below(3);
    // When n is below 3, only ending 0 acts, with a GeneralReset at once. Endings 1 and 2 wait
    // until n reaches 3, then type a key or drop RUN.
    h.onWait = [ending](int n) {
        MachineState& m = g_machine;
        if (n < 3 && ending != 0)
            return;
        if (ending == 1)
            ReceiveTypedKey(m, 'k');
        else if (ending == 2)
            m.RUN = 0;
        else
            GeneralReset(m);
    };
}

// An ASSERT here returns only from this function, so the caller checks HasFatalFailure to stop the
// loop.
void ExpectInvariants(const MachineState& m, int result, long call)
{
    ASSERT_LT(m.MA, kMemoryWords) << "call " << call;
    ASSERT_TRUE((m.nMajorState >= 0 && m.nMajorState <= 5) || m.nMajorState == 7) << "call " << call;
    ASSERT_GE(m.nPtrDelay, 0) << "call " << call;
    ASSERT_GE(m.nHtpDelay, 0) << "call " << call;
    ASSERT_GE(m.nTtyInDelay, 0) << "call " << call;
    ASSERT_GE(m.nTtyOutDelay, 0) << "call " << call;
    ASSERT_EQ(m.byIoReady & 0xF0, 0) << "call " << call;
    ASSERT_EQ(m.byIoBusy & 0xF0, 0) << "call " << call;
    ASSERT_LE(m.wLastOp, 31) << "call " << call;
    ASSERT_TRUE(result == EXEC_NEXT || result == EXEC_JUMPED || result == EXEC_STOP || result == EXEC_HALT)
        << "call " << call;
}

// The storage past kMemoryWords must stay zero: no write may land beyond addressable memory.
void ExpectUpperMemoryClear(const MachineState& m)
{
    for (int a = kMemoryWords; a < kMemoryStorage; ++a)
        ASSERT_EQ(m.awMemory[a], 0) << "word " << a;
}

using Randomized = MachineTest;

// About one call in 64 draws a fresh state and host. The random word is stored at PC before the
// call, so the executor and memory agree on the instruction.
TEST_F(Randomized, InvariantsHoldAfterEveryCall)
{
    Random r{0x5A17A1ull};
    ConfigureHost(host, r);
    RandomizeState(m, r);
    constexpr long kCalls = 2'000'000;
    for (long call = 0; call < kCalls; ++call) {
        if (r.OneIn(64)) {
            RandomizeState(m, r);
            ConfigureHost(host, r);
        }
        m.awMemory[m.PC] = RandomWord(r);
        const int result = ExecuteInstruction(m.awMemory[m.PC], host);
        ExpectInvariants(m, result, call);
        // Ends the test on the first broken invariant rather than running two million calls past
        // it.
        if (HasFatalFailure())
            return;
        // The run loop's part: advance, and wrap before the next fetch.
        if (result == EXEC_NEXT)
            m.PC = static_cast<WORD>(m.PC + 1);
        // Mirrors the run loop: a PC at or past the end goes to 0 and raises ADE, as RunLoopTest
        // checks.
        if (m.PC >= kMemoryWords) {
            m.PC = 0;
            m.ADE = 1;
        }
        // The full scan runs only every 0x40000 calls, once at call 0, because it walks all the
        // upper storage.
        if ((call & 0x3FFFF) == 0)
            ExpectUpperMemoryClear(m);
    }
    ExpectUpperMemoryClear(m);
}

// The parts of the machine an instruction may change, memory aside: the
// fields before memory, and those after it up to the record of a stopped
// instruction.
struct Snapshot {
    unsigned char head[offsetof(MachineState, awMemory)];
    // Everything from MA to the end of the record, taken in one copy.
    unsigned char tail[sizeof(MachineState) - offsetof(MachineState, MA)];
    // Only the memory words a call may write are kept, since a copy of all of memory per call
    // would be too costly.
    WORD word0;
    WORD at[4];
};

Snapshot Take(const MachineState& m, const WORD (&addresses)[4])
{
    Snapshot s{};
    std::memcpy(s.head, &m, sizeof s.head);
    std::memcpy(s.tail, reinterpret_cast<const unsigned char*>(&m) + offsetof(MachineState, MA), sizeof s.tail);
    s.word0 = m.awMemory[0];
    for (int i = 0; i < 4; ++i)
        s.at[i] = m.awMemory[addresses[i]];
    return s;
}

// Every saved value came from one state, so repeated addresses get the same value whatever the
// order of the writes.
void Restore(MachineState& m, const Snapshot& s, const WORD (&addresses)[4])
{
    std::memcpy(&m, s.head, sizeof s.head);
    std::memcpy(reinterpret_cast<unsigned char*>(&m) + offsetof(MachineState, MA), s.tail, sizeof s.tail);
    for (int i = 3; i >= 0; --i)
        m.awMemory[addresses[i]] = s.at[i];
    m.awMemory[0] = s.word0;
}

TEST_F(Randomized, QuietPathMatchesTheStepByStepPath)
{
    Random r{0xC0FFEEull};
    long quietCalls = 0;
    for (long call = 0; call < 200'000; ++call) {
        RandomizeState(m, r);
        // Mostly a quiet machine, sometimes not.
        if (!r.OneIn(8)) {
            // Seven calls in eight get a quiet machine: fetch or MS_DSC, no cycle stop, no
            // interrupt enable, no counters running, and every busy device already ready.
            m.nMajorState = r.Below(2) ? MS_FET : MS_DSC;
            m.SFSP = m.IM = m.bImPending = 0;
            m.nPtrDelay = m.nHtpDelay = m.nTtyInDelay = m.nTtyOutDelay = 0;
            m.byIoReady |= m.byIoBusy;
        }
        const WORD word = RandomWord(r);
        m.awMemory[m.PC] = word;
        // Every word a call may write: the effective address (direct or
        // through the pointer), that of an instruction a cycle stop left,
        // and word 0 at an interrupt entry.
        const WORD direct = static_cast<WORD>((word & 0x1FF) | ((word & 0x200) ? (m.PC & 0xE00) : 0));
        const WORD pointer = static_cast<WORD>((m.awMemory[direct] + m.EC) & 0x7FFF);
        // A pointer past addressable memory is replaced by 0, which is kept anyway.
        const WORD addresses[4] = {direct, static_cast<WORD>(pointer < kMemoryWords ? pointer : 0), m.PC,
                                   m.stopped.wEA};
        const Snapshot before = Take(m, addresses);
        // Both runs seed their host from this value, so they see the same tapes and the same wait
        // endings.
        const std::uint64_t hostSeed = r.Next();

        Random hr1{hostSeed};
        ConfigureHost(host, hr1);
        // Counted before the call, since the call changes the state QuietMachine looks at.
        quietCalls += QuietMachine(m) ? 1 : 0;
        const int quiet = ExecuteInstruction(word, host);
        const Snapshot afterQuiet = Take(m, addresses);
        const auto printedQuiet = host.printCalls;

        // The state before the first call comes back, and the second run takes the step-by-step
        // path from the same start.
        Restore(m, before, addresses);
        Random hr2{hostSeed};
        ConfigureHost(host, hr2);
        const int stepwise = ExecuteInstructionByCycles(word, host);
        const Snapshot afterStepwise = Take(m, addresses);

        ASSERT_EQ(quiet, stepwise) << "call " << call << " word " << std::hex << word;
        const int differs = std::memcmp(&afterQuiet, &afterStepwise, sizeof afterQuiet);
        if (differs != 0) {
            const auto* a = reinterpret_cast<const unsigned char*>(&afterQuiet);
            const auto* b = reinterpret_cast<const unsigned char*>(&afterStepwise);
            std::size_t i = 0;
            // memcmp found a difference, so this scan always stops inside the snapshot.
            while (a[i] == b[i])
                ++i;
            FAIL() << "call " << call << " word " << std::hex << word << ": byte " << std::dec << i
                   << " of the snapshot differs";
        }
        ASSERT_EQ(printedQuiet, host.printCalls);
    }
    // More than half the calls must have taken the quiet path, or the comparison proved little
    // about it.
    EXPECT_GT(quietCalls, 100'000);
}

// Each of the 300 programs is rebuilt from its own seed for both hosts. passLimit ends endless
// loops after 3000 passes, and the whole record is compared byte for byte.
TEST_F(Randomized, ReportingHostRunsRandomProgramsAlike)
{
    Random r{0xBADC0DEull};
    for (int program = 0; program < 300; ++program) {
        const std::uint64_t seed = r.Next();
        auto run = [&](auto& h) {
            Random pr{seed};
            InitMachineState();
            m.nMajorState = MS_FET;
            for (int a = 0; a < 0x200; ++a)
                m.awMemory[a] = RandomWord(pr);
            m.PC = static_cast<WORD>(pr.Below(0x200));
            m.IM = pr.OneIn(2);
            m.byIoReady = static_cast<BYTE>(pr.Below(16));
            ConfigureHost(h, pr);
            h.passLimit = 3000;
            m.RUN = 1;
            RunMachineLoop(h);
        };
        FakeHost plain;
        run(plain);
        // Copied out before the second run overwrites g_machine.
        const MachineState first = m;
        ReportingHost reporting;
        run(reporting);
        ASSERT_EQ(std::memcmp(&first, &m, sizeof m), 0) << "program " << program;
        ASSERT_EQ(plain.passes, reporting.passes);
    }
}

}  // namespace
