// Loadable tapes: the frame layout with its check words, the action word of
// each choice, the range checks, and the loader block itself.
#include <gtest/gtest.h>

#include <memory>

#include "loading/LoadableTape.h"
#include "loading/LoaderBlock.h"
#include "tests/devices/ScratchDir.h"

namespace {

// These are the loader block's 60 frames, which every tape carries at offsets 8 to 67, right after
// the eight leader frames.
const std::vector<BYTE> kBlockFrames = {
    0x00, 0xAD, 0x00, 0x62, 0x80, 0x00, 0x62, 0x80, 0x00, 0x4C, 0x84, 0x4F, 0x9C, 0x63, 0xA0,
    0x54, 0x80, 0x60, 0x9E, 0x63, 0xA8, 0x63, 0x94, 0x61, 0x9C, 0x61, 0xB8, 0x21, 0xA0, 0x54,
    0xB8, 0x36, 0xC4, 0x08, 0xB8, 0x21, 0xA0, 0x58, 0xB8, 0x26, 0xA8, 0x62, 0xA0, 0x50, 0x94,
    0x61, 0xB4, 0x42, 0xA0, 0x5F, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00, 0x00, 0x80, 0x20, 0x4C,
};

// Each test gets a fresh MachineState, initialised before it runs, and then sets only the words it
// reads.
class LoadableTapeTest : public ::testing::Test {
protected:
    void SetUp() override { InitMachineState(*m); }
    std::unique_ptr<MachineState> m = std::make_unique<MachineState>();
};

// Two frames make one word, high byte first; the offset counts frames, so words on the tape start
// at even offsets.
WORD WordAt(const std::vector<BYTE>& frames, std::size_t offset)
{
    return static_cast<WORD>(frames[offset] << 8 | frames[offset + 1]);
}

// One word at 0x100 gives 8 leader + 60 block + 12 + 8 trailer = 88 frames. The 12 are action
// 0x6F00, first check 0x678D, count 0xFFFD (0x100 - 0x100 - 3) and base 0x00FF (INITIAL - 1). Then
// come the word 0x1234 and the second check 0x00FF XOR 0xFFFD XOR 0x1234 = 0xED36.
TEST_F(LoadableTapeTest, WorkedExample)
{
    m->awMemory[0x100] = 0x1234;
    std::vector<BYTE> want(8, 0x00);
    want.insert(want.end(), kBlockFrames.begin(), kBlockFrames.end());
    for (BYTE b : {0x6F, 0x00, 0x67, 0x8D, 0xFF, 0xFD, 0x00, 0xFF, 0x12, 0x34, 0xED, 0x36})
        want.push_back(b);
    want.insert(want.end(), 8, 0x00);
    ASSERT_EQ(want.size(), 88u);

    LoadableTape::Entries e;
    e.strInitial = "100";
    e.strFinal = "100";
    const LoadableTape::Request r = LoadableTape::ReadEntries(e);
    ASSERT_TRUE(LoadableTape::RangeIsValid(r));
    EXPECT_EQ(LoadableTape::Build(r, *m), want);
}

TEST_F(LoadableTapeTest, Defaults)
{
    // Word a holds 0x8000 | a, so every word is told apart and the data's
    // XOR is known by hand: 4095 copies of 0x8000 leave 0x8000, and the low
    // parts 1 .. 0xFFF cancel in fours. Second check word: base 0x0000 XOR
    // count 0xEFFF (1 - 0xFFF - 3) XOR 0x8000 = 0x6FFF.
    for (int a = 0; a < kMemoryWords; ++a)
        m->awMemory[a] = static_cast<WORD>(0x8000 | a);
    // Default-built entries read as INITIAL 1, FINAL 0xFFF, G 0x5F and the halt action.
    const LoadableTape::Request r = LoadableTape::ReadEntries(LoadableTape::Entries{});
    EXPECT_EQ(r.nInitial, 1);
    EXPECT_EQ(r.nFinal, 0xFFF);
    EXPECT_EQ(r.nG, 0x5F);
    EXPECT_EQ(r.wAction, 0x6F00);
    ASSERT_TRUE(LoadableTape::RangeIsValid(r));

    const std::vector<BYTE> frames = LoadableTape::Build(r, *m);
    // A tape is 86 fixed frames plus two per word: 86 + 2 × 4095 = 8276.
    ASSERT_EQ(frames.size(), 8276u);
    EXPECT_EQ(LoadableTape::FrameCount(4095), 8276);
    const struct {
        std::size_t offset;
        WORD word;
        const char* what;
    } layout[] = {
        {0, 0x0000, "leader"},
        {6, 0x0000, "leader's end"},
        {8, 0x00AD, "loader block's first word"},
        {66, 0x204C, "loader block's last word"},
        {68, 0x6F00, "action: halt"},
        {70, 0x678D, "first check: 0x088D XOR 0x6F00"},
        {72, 0xEFFF, "count"},
        {74, 0x0000, "base"},
        {76, 0x8001, "word 1"},
        {78, 0x8002, "word 2"},
        {2122, 0x8400, "word 0x400"},
        {8264, 0x8FFF, "word 0xFFF"},
        {8266, 0x6FFF, "second check"},
        {8268, 0x0000, "trailer"},
        {8274, 0x0000, "trailer's end"},
    };
    for (const auto& l : layout)
        EXPECT_EQ(WordAt(frames, l.offset), l.word) << l.what;
    // Word a sits at frame 76 + 2(a - 1), so 0x400 lands at 2122; ASSERT stops at the first
    // misplaced word.
    for (int a = 1; a <= 0xFFF; ++a)
        ASSERT_EQ(WordAt(frames, 76 + 2 * (a - 1)), 0x8000 | a) << a;
    EXPECT_TRUE(std::equal(kBlockFrames.begin(), kBlockFrames.end(), frames.begin() + 8));
}

TEST_F(LoadableTapeTest, FramesTakeMemoryAsItStandsAndLeaveItAlone)
{
    m->awMemory[5] = 0xBEEF;
    m->PC = 0x44;
    // This overload takes the range and the action word directly, with no entries to read.
    const std::vector<BYTE> frames = LoadableTape::Build(5, 5, 0x6F00, *m);
    ASSERT_EQ(frames.size(), 88u);
    EXPECT_EQ(WordAt(frames, 76), 0xBEEF);
    // Building only reads memory: word 5 and PC are as they were.
    EXPECT_EQ(m->awMemory[5], 0xBEEF);
    EXPECT_EQ(m->PC, 0x44);
}

// Branch gives 0x4000 plus G kept to nine bits, with Q adding 0x400 and P 0x200; both "-1" and
// "3FF" give a G of 0x1FF. Halt gives 0x6F00 whatever Q, P or the code say. Code gives the low 16
// bits of the read value and ignores Q and P, so "12345" gives 0x2345 and the saturated
// "123456789" gives 0xFFFF.
TEST_F(LoadableTapeTest, ActionWord)
{
    struct Case {
        const char* name;
        int nBranch, nHalt, nIndirect, nPage;
        const char* g;
        const char* code;
        WORD action;
    } cases[] = {
        {"branch", 1, 0, 0, 0, "05F", "6F00", 0x405F},
        {"branch Q", 1, 0, 1, 0, "05F", "6F00", 0x445F},
        {"branch P", 1, 0, 0, 1, "05F", "6F00", 0x425F},
        {"branch Q P", 1, 0, 1, 1, "1FF", "", 0x47FF},
        {"branch to -1", 1, 0, 0, 0, "-1", "", 0x41FF},
        {"branch beyond a page", 1, 0, 0, 0, "3FF", "", 0x41FF},
        {"halt", 0, 1, 1, 1, "05F", "1234", 0x6F00},
        {"code", 0, 0, 1, 1, "05F", "12345", 0x2345},
        {"code -1", 0, 0, 0, 0, "05F", "-1", 0xFFFF},
        {"code empty", 0, 0, 0, 0, "05F", "", 0x0000},
        {"code not hex", 0, 0, 0, 0, "05F", "zz", 0x0000},
        {"code saturated", 0, 0, 0, 0, "05F", "123456789", 0xFFFF},
        {"code 0x", 0, 0, 0, 0, "05F", " 0x4100", 0x4100},
    };
    for (const Case& c : cases) {
        LoadableTape::Entries e;
        e.nBranch = c.nBranch;
        e.nHalt = c.nHalt;
        e.nIndirect = c.nIndirect;
        e.nPage = c.nPage;
        e.strG = c.g;
        e.strCode = c.code;
        EXPECT_EQ(LoadableTape::ReadEntries(e).wAction, c.action) << c.name;
    }
}

// A range is valid only when INITIAL > 0, INITIAL <= FINAL, FINAL < 0x1000 and G <= 0x1FF. G is
// checked whatever the choice and has no lower bound, so "-80000000" passes.
TEST_F(LoadableTapeTest, RangeChecks)
{
    struct Case {
        const char* initial;
        const char* final;
        const char* g;
        int nHalt;
        bool bValid;
        int nFrames;   // what the builder makes of the range alone; 0 for none
    } cases[] = {
        {"0001", "0FFF", "05F", 1, true, 8276},
        {"0", "0FFF", "05F", 1, false, 0},
        {"zz", "0FFF", "05F", 1, false, 0},
        {"-1", "0FFF", "05F", 1, false, 0},
        {"200", "1FF", "05F", 1, false, 0},
        {"200", "200", "05F", 1, true, 88},
        {"1", "1000", "05F", 1, false, 0},
        {"1", "80000000", "05F", 1, false, 0},
        {"1", "FFF", "200", 1, false, 8276},
        {"1", "FFF", "200", 0, false, 8276},
        {"1", "FFF", "1FF", 0, true, 8276},
        {"1", "FFF", "-1", 0, true, 8276},
        {"1", "FFF", "-80000000", 1, true, 8276},
        {"0x10", "10", "5f", 1, true, 88},
        {"   10", "10", "5f", 1, true, 88},
        {"10zz", "12", "5f", 1, true, 92},
    };
    for (const Case& c : cases) {
        LoadableTape::Entries e;
        e.strInitial = c.initial;
        e.strFinal = c.final;
        e.strG = c.g;
        e.nHalt = c.nHalt;
        // Entries are read by the hex rule, so "10zz" to "12" covers three words and builds 86 + 6
        // = 92 frames.
        const LoadableTape::Request r = LoadableTape::ReadEntries(e);
        EXPECT_EQ(LoadableTape::RangeIsValid(r), c.bValid) << c.initial << " " << c.final << " " << c.g;
        // The builder refuses a bad range whatever G says.
        EXPECT_EQ(LoadableTape::Build(r, *m).size(), static_cast<std::size_t>(c.nFrames))
            << c.initial << " " << c.final << " " << c.g;
    }
    EXPECT_STREQ(LoadableTape::kRangeMessage,
                 " INITIAL > 0\n INITIAL <= FINAL\n FINAL < 1000 (HEX)\n G <= 1FF (HEX)");
}

// A second, shorter tape replaces the first. A later write cut short by the size limit then
// returns an error naming the path and leaves the shorter tape as it was.
TEST_F(LoadableTapeTest, SaveWritesTheFramesOrNothing)
{
    ScratchDir dir;
    const std::vector<BYTE> frames = LoadableTape::Build(1, 0xFFF, 0x6F00, *m);
    const std::string path = dir.File("t.ptp");
    ASSERT_EQ(LoadableTape::Save(path, frames), "");
    EXPECT_EQ(ScratchDir::Get(path), frames);

    const std::vector<BYTE> other = LoadableTape::Build(1, 1, 0x6F00, *m);
    ASSERT_EQ(LoadableTape::Save(path, other), "");
    std::string err;
    {
        FileSizeLimit limit(1000);
        err = LoadableTape::Save(path, frames);
    }
    EXPECT_NE(err.find(path), std::string::npos) << err;
    EXPECT_EQ(ScratchDir::Get(path), other);
}

// The block's words are the typed frames, high byte first; its XOR, 0x088D,
// shows in the first check word with each action, worked out by hand.
TEST_F(LoadableTapeTest, LoaderBlockIsTheTypedFramesAndItsXorIsInTheFirstCheck)
{
    // The 60 frames make 30 words, each split into its high byte and then its low byte.
    ASSERT_EQ(kBlockFrames.size(), 2 * kLoaderBlock.size());
    for (std::size_t i = 0; i < kLoaderBlock.size(); ++i) {
        EXPECT_EQ(kLoaderBlock[i] >> 8, kBlockFrames[2 * i]) << i;
        EXPECT_EQ(kLoaderBlock[i] & 0xFF, kBlockFrames[2 * i + 1]) << i;
    }
    const struct {
        WORD action;
        WORD check;
    } cases[] = {
        {0x0000, 0x088D},
        {0x6F00, 0x678D},
        {0x405F, 0x48D2},
        {0x088D, 0x0000},
        {0xFFFF, 0xF772},
    };
    // Each one-word tape puts its action at offset 68 and the first check at 70. Action 0x088D
    // cancels to a check of 0, and 0xFFFF gives 0xF772.
    for (const auto& c : cases) {
        const std::vector<BYTE> frames = LoadableTape::Build(1, 1, c.action, *m);
        ASSERT_EQ(frames.size(), 88u);
        EXPECT_EQ(WordAt(frames, 68), c.action);
        EXPECT_EQ(WordAt(frames, 70), c.check) << std::hex << c.action;
    }
}

}  // namespace
