// The main road without a window: memory is punched onto a loadable tape,
// the tape is mounted in the reader, "Set IPL" plants the bootstrap, and the
// machine started at word 1 reads the tape in and carries out the action
// word. Every run has an instruction limit in place of the operator's STOP.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "loading/IplBootstrap.h"
#include "loading/LoadableTape.h"
#include "tests/devices/ScratchDir.h"
#include "tests/loading/FullRange.h"
#include "tests/loading/ModelHost.h"

namespace {

constexpr std::int64_t kLimit = 2'000'000;

class MainRoadTest : public ::testing::Test {
protected:
    void SetUp() override { InitMachineState(g_machine); }

    void FillRandom(int initial, int final, std::uint32_t seed = 12345)
    {
        FillRandomWords(g_machine, initial, final, seed);
    }
    std::vector<WORD> Words(int initial, int final) const
    {
        return {g_machine.awMemory + initial, g_machine.awMemory + final + 1};
    }
    // What the machine finds in memory before the load: nothing of the tape.
    void Scramble()
    {
        for (int a = 0; a < kMemoryWords; ++a)
            g_machine.awMemory[a] = 0xDEAD;
    }
    // Mounts the frames, plants the bootstrap and starts at pc.
    bool LoadFrom(const std::vector<BYTE>& frames, WORD pc = 1)
    {
        host->m_reader.MountTape(frames.data(), static_cast<int>(frames.size()));
        IplBootstrap::Plant();
        return host->Run(pc, kLimit);
    }

    std::unique_ptr<ModelHost> host = std::make_unique<ModelHost>();
};

TEST_F(MainRoadTest, ATapeSavedAndOpenedLoadsAndHalts)
{
    ScratchDir dir;
    FillRandom(0x100, 0x2FF);
    const std::vector<WORD> words = Words(0x100, 0x2FF);
    LoadableTape::Entries e;
    e.strInitial = "100";
    e.strFinal = "2FF";
    const LoadableTape::Request r = LoadableTape::ReadEntries(e);
    ASSERT_TRUE(LoadableTape::RangeIsValid(r));
    ASSERT_EQ(LoadableTape::Save(dir.File("prog.ptp"), LoadableTape::Build(r)), "");

    Scramble();
    ASSERT_EQ(host->m_reader.OpenTape(dir.File("prog.ptp")).status, TapeFile::ReadResult::OK);
    IplBootstrap::Plant();
    ASSERT_TRUE(host->Run(1, kLimit)) << "still running at PC " << std::hex << g_machine.PC;

    EXPECT_EQ(g_machine.PC, 0x60);
    EXPECT_EQ(g_machine.RUN, 0);
    EXPECT_EQ(Words(0x100, 0x2FF), words);
    // The loader block handed over through word 1 and left the loader.
    EXPECT_EQ(g_machine.awMemory[1], 0x404C);
    EXPECT_EQ(Words(0x4C, 0x5F), std::vector<WORD>(std::begin(kLoaderWords), std::end(kLoaderWords)));
    EXPECT_EQ(g_machine.awMemory[0x60], 0x6F00);
    // Nothing beyond the range was written.
    EXPECT_EQ(g_machine.awMemory[0xFF], 0xDEAD);
    EXPECT_EQ(g_machine.awMemory[0x300], 0xDEAD);
}

TEST_F(MainRoadTest, WorkedExampleLoads)
{
    g_machine.awMemory[0x100] = 0x1234;
    const std::vector<BYTE> frames = LoadableTape::Build(0x100, 0x100, 0x6F00);
    ASSERT_EQ(frames.size(), 88u);
    Scramble();
    ASSERT_TRUE(LoadFrom(frames));
    EXPECT_EQ(g_machine.PC, 0x60);
    EXPECT_EQ(g_machine.awMemory[0x100], 0x1234);
}

// A damaged data word or second check word leaves the loader looping on its
// failed check; the first check word is never verified.
TEST_F(MainRoadTest, CheckWords)
{
    constexpr int kInitial = 0x200, kFinal = 0x23F, kWords = kFinal - kInitial + 1;
    struct Case {
        const char* name;
        std::size_t frame;
        bool bLoads;
    } cases[] = {
        {"first data word, high frame", 76, false},
        {"first data word, low frame", 77, false},
        {"last data word, low frame", 76 + 2 * (kWords - 1) + 1, false},
        {"second check word, high frame", 76 + 2 * kWords, false},
        {"second check word, low frame", 77 + 2 * kWords, false},
        {"first check word, high frame", 70, true},
        {"first check word, low frame", 71, true},
    };
    for (const Case& c : cases) {
        SetUp();
        host = std::make_unique<ModelHost>();
        FillRandom(kInitial, kFinal);
        const std::vector<WORD> words = Words(kInitial, kFinal);
        std::vector<BYTE> frames = LoadableTape::Build(kInitial, kFinal, 0x6F00);
        frames[c.frame] ^= 0x01;
        Scramble();
        const bool bStopped = LoadFrom(frames);
        if (c.bLoads) {
            EXPECT_TRUE(bStopped) << c.name;
            EXPECT_EQ(g_machine.PC, 0x60) << c.name;
            EXPECT_EQ(Words(kInitial, kFinal), words) << c.name;
        } else {
            EXPECT_FALSE(bStopped) << c.name;
            EXPECT_EQ(g_machine.PC, 0x5F) << c.name;
            EXPECT_EQ(g_machine.awMemory[0x5F], 0x405F) << c.name;
        }
    }
}

// The first passes of the bootstrap take the machine as they find it; with
// the zero leader the pointer then stands on 0x60, 0x61 or 0x62 and the
// loader block takes over from each.
TEST_F(MainRoadTest, LoadsWhateverTheMachineHeld)
{
    struct Case {
        const char* name;
        WORD ac;
        BOOL car;
        BYTE buffer;
        WORD pointer;
        WORD startPc;
    } cases[] = {
        {"all clear", 0x0000, 0, 0x00, 0x60, 1},
        {"CAR set", 0x0000, 1, 0x00, 0x60, 1},
        {"AC bit 7", 0x0080, 0, 0x00, 0x60, 1},
        {"AC bit 7 and CAR", 0x0080, 1, 0x00, 0x60, 1},
        {"buffer bit 7 and CAR", 0x0000, 1, 0x80, 0x60, 1},
        {"AC without bit 7", 0x1275, 0, 0x45, 0x60, 1},
        {"everything set", 0xFFFF, 1, 0xFF, 0x60, 1},
        {"pointer 0x61", 0x0000, 0, 0x00, 0x61, 1},
        {"pointer 0x62", 0x0000, 0, 0x00, 0x62, 1},
        {"pointer 0x61 and CAR set", 0x0000, 1, 0x00, 0x61, 1},
        {"started at word 0", 0x0000, 0, 0x00, 0x60, 0},
        {"started at word 0, all set", 0xFFFF, 1, 0xFF, 0x60, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        host = std::make_unique<ModelHost>();
        FillRandom(0x300, 0x33F, 777);
        const std::vector<WORD> words = Words(0x300, 0x33F);
        const std::vector<BYTE> frames = LoadableTape::Build(0x300, 0x33F, 0x6F00);
        Scramble();
        host->m_reader.MountTape(frames.data(), static_cast<int>(frames.size()));
        IplBootstrap::Plant();
        g_machine.awMemory[0x63] = c.pointer;
        g_machine.AC = c.ac;
        g_machine.CAR = c.car;
        g_machine.byPtrBuffer = c.buffer;
        EXPECT_TRUE(host->Run(c.startPc, kLimit)) << c.name;
        EXPECT_EQ(g_machine.PC, 0x60) << c.name;
        EXPECT_EQ(Words(0x300, 0x33F), words) << c.name;
    }
}

TEST_F(MainRoadTest, ARangeOverTheBootstrapLoads)
{
    FillRandom(0x001, 0x04B, 99);
    const std::vector<WORD> words = Words(0x001, 0x04B);
    const std::vector<BYTE> frames = LoadableTape::Build(0x001, 0x04B, 0x6F00);
    Scramble();
    ASSERT_TRUE(LoadFrom(frames));
    EXPECT_EQ(g_machine.PC, 0x60);
    EXPECT_EQ(Words(0x001, 0x04B), words);
}

// The largest range loads when memory held, where the loader runs, what the
// loader holds there (see FullRange.h).
TEST_F(MainRoadTest, TheLargestRangeLoads)
{
    FillFullRangeMemory(g_machine, 4242);
    const std::vector<WORD> words = Words(0x001, 0xFFF);

    const std::vector<BYTE> frames = LoadableTape::Build(0x001, 0xFFF, 0x6F00);
    ASSERT_EQ(frames.size(), 8276u);
    Scramble();
    ASSERT_TRUE(LoadFrom(frames)) << "still running at PC " << std::hex << g_machine.PC;
    EXPECT_EQ(g_machine.PC, 0x60);
    for (int a = 0x001; a <= 0xFFF; ++a) {
        if (a >= 0x61 && a <= 0x63)
            continue;   // the loader's working cells go on changing
        ASSERT_EQ(g_machine.awMemory[a], words[a - 1]) << std::hex << a;
    }
    EXPECT_EQ(g_machine.awMemory[0x62], 0);        // the count ran out
    EXPECT_EQ(g_machine.awMemory[0x63], 0x1000);   // one past the last store
}

TEST_F(MainRoadTest, Actions)
{
    struct Case {
        const char* name;
        int nBranch, nHalt, nIndirect, nPage;
        const char* g;
        const char* code;
        WORD stopPc;
    } cases[] = {
        {"halt", 0, 1, 0, 0, "05F", "", 0x060},
        {"branch", 1, 0, 0, 0, "100", "", 0x100},
        {"branch with P", 1, 0, 0, 1, "100", "", 0x100},
        {"branch with Q", 1, 0, 1, 0, "101", "", 0x105},
        {"code branching", 0, 0, 0, 0, "05F", "4100", 0x100},
        {"code halting", 0, 0, 0, 0, "05F", "6F00", 0x060},
        {"code halting with a skip", 0, 0, 0, 0, "05F", "6F68", 0x061},
    };
    for (const Case& c : cases) {
        SetUp();
        host = std::make_unique<ModelHost>();
        for (int a = 0x100; a <= 0x10F; ++a)
            g_machine.awMemory[a] = 0x6F00;   // QSS
        g_machine.awMemory[0x101] = 0x0105;  // a pointer for the indirect branch
        LoadableTape::Entries e;
        e.strInitial = "100";
        e.strFinal = "10F";
        e.strG = c.g;
        e.strCode = c.code;
        e.nBranch = c.nBranch;
        e.nHalt = c.nHalt;
        e.nIndirect = c.nIndirect;
        e.nPage = c.nPage;
        const LoadableTape::Request r = LoadableTape::ReadEntries(e);
        ASSERT_TRUE(LoadableTape::RangeIsValid(r)) << c.name;
        const std::vector<BYTE> frames = LoadableTape::Build(r);
        Scramble();
        EXPECT_TRUE(LoadFrom(frames)) << c.name;
        EXPECT_EQ(g_machine.PC, c.stopPc) << c.name;
        EXPECT_EQ(g_machine.awMemory[0x60], r.wAction) << c.name;
    }
}

}  // namespace
