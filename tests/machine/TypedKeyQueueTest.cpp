// The typed-key queue's rules, as scripts of what happens between the
// console, the run loop and the program, each with what the program took
// and what it finds afterwards.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "machine/MachineState.h"
#include "machine/TypedKeyQueue.h"

namespace {

// A script, one step per character:
//   a-z  a key typed on the console
//   [ ]  a run loop starts / ends (nested brackets: a START dispatched
//        after a STOP, inside the old loop)
//   D    a dispatch of the running loop
//   W    a dispatch in the teletype wait
//   T    the program takes the key: reads the buffer, clears the flag
//   G    GRES
//   ?    a pass of the teletype wait asks whether it may sleep until the
//        next event: s (it sleeps) or d (it dispatches at once)
struct KeyCase {
    const char* name;
    std::string script;
    std::string taken;   // the keys T read, in order
    char buffer;         // the teletype buffer at the end (0: none)
    bool ready;          // its ready flag at the end
    std::size_t waiting; // keys still queued at the end
    std::string asked = "";   // the answers to ?, in order
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class TypedKeys : public ::testing::TestWithParam<KeyCase> {
protected:
    void SetUp() override { InitMachineState(); }

    std::string Run(const std::string& script)
    {
        std::string taken;
        MachineState& m = g_machine;
        const BYTE ready = DeviceBit(IO_TTY_IN);
        for (char step : script) {
            switch (step) {
            case '[': m.RUN = 1; keys.RunStarted(); break;
            case ']': m.RUN = 0; keys.RunEnded(); break;
            case 'D': keys.Dispatched(false); break;
            case 'W': keys.Dispatched(true); break;
            case 'T':
                if (m.byIoReady & ready)
                    taken.push_back(static_cast<char>(m.byTtyInBuffer));
                m.byIoReady &= static_cast<BYTE>(~ready);
                break;
            case 'G':
                keys.BeforeReset();
                GeneralReset();
                break;
            case '?': asked.push_back(keys.WaitMaySleep() ? 's' : 'd'); break;
            default: keys.Type(static_cast<BYTE>(step)); break;
            }
        }
        return taken;
    }

    TypedKeyQueue keys;
    std::string asked;
};

TEST_P(TypedKeys, FollowTheirRules)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(Run(c.script), c.taken);
    EXPECT_EQ(g_machine.byTtyInBuffer, static_cast<BYTE>(c.buffer));
    EXPECT_EQ((g_machine.byIoReady & DeviceBit(IO_TTY_IN)) != 0, c.ready);
    EXPECT_EQ(keys.Waiting(), c.waiting);
    EXPECT_EQ(asked, c.asked);
}

// 256 keys fill the queue; the one typed after them replaces the newest.
std::string FullQueue()
{
    std::string s = "[" + std::string(TypedKeyQueue::kSize - 1, 'x') + "yz";
    for (std::size_t i = 0; i < TypedKeyQueue::kSize; ++i)
        s += "DT";
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Queue, TypedKeys,
    ::testing::Values(
        KeyCase{"StoppedKeyArrivesAtOnce", "a", "", 'a', true, 0},
        KeyCase{"StoppedKeyReplacesOneNotTaken", "ab", "", 'b', true, 0},
        KeyCase{"RunningKeysWaitForADispatch", "[abc", "", 0, false, 3},
        KeyCase{"OneKeyPerDispatchInOrder", "[abcDTDTDT", "abc", 'c', false, 0},
        KeyCase{"KeyNotTakenIsLeftOneMoreDispatch", "[abDDT", "a", 'a', false, 1},
        KeyCase{"KeyNotTakenAfterItsGraceIsReplaced", "[abDDD", "", 'b', true, 0},
        KeyCase{"WaitingProgramGetsItsKeysInItsWait", "[abWTDWT", "ab", 'b', false, 0},
        KeyCase{"NoKeyBetweenTwoWaits", "[abWTD", "a", 'a', false, 1},
        KeyCase{"WaitSleepsOnlyWhileNoKeyIsQueued", "[?Wab?WT?WT?W", "ab", 'b', false, 0, "sdds"},
        KeyCase{"StopHandsTheRestOverLastOneReady", "[abcDT]", "a", 'c', true, 0},
        KeyCase{"KeyTypedAfterTheStopArrivesAtOnce", "[aDT]b", "a", 'b', true, 0},
        KeyCase{"GresHandsTheKeysOverBeforeItClearsTheFlag", "[abcG]", "", 'c', false, 0},
        KeyCase{"GresAfterSomeWereTaken", "[abcDTG]", "a", 'c', false, 0},
        KeyCase{"GresOnAStoppedMachineClearsTheFlag", "aG", "", 'a', false, 0},
        KeyCase{"StopAndStartInOneDispatchKeepTheQueue", "[abc[DT]", "a", 'a', false, 2},
        KeyCase{"StopAndStartInOneDispatchNewRunTakesTheRest", "[abc[DTDTDT]]", "abc", 'c', false, 0},
        KeyCase{"StopAndStartInOneDispatchOuterEndHandsOver", "[abc[DT]]", "a", 'c', true, 0},
        KeyCase{"FullQueueReplacesItsNewestKey", FullQueue(),
                std::string(TypedKeyQueue::kSize - 1, 'x') + "z", 'z', false, 0}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

}  // namespace
