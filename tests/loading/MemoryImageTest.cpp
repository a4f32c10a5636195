// Memory images: the layout, short, odd and long files, Clear, and that a
// failed open or save loses nothing.
#include <gtest/gtest.h>

#include <memory>

#include "loading/MemoryImage.h"
#include "tests/devices/ScratchDir.h"

namespace {

class MemoryImageTest : public ::testing::Test {
protected:
    // Every word i starts as 0xA000 + i, so any word a call fails to replace still shows its own
    // address.
    void SetUp() override
    {
        InitMachineState(*m);
        for (int i = 0; i < kMemoryWords; ++i)
            m->awMemory[i] = static_cast<WORD>(0xA000 + i);
    }
    std::unique_ptr<MachineState> m = std::make_unique<MachineState>();
    ScratchDir dir;
};

TEST_F(MemoryImageTest, SaveThenOpenGivesTheSameWords)
{
    m->awMemory[1] = 0x1234;
    const std::string path = dir.File("m.znt");
    ASSERT_EQ(MemoryImage::Save(path, *m), "");
    const std::vector<BYTE> bytes = ScratchDir::Get(path);
    // 4096 words of two bytes give 8192 bytes, each word low byte first: word 1 = 0x1234 lands as
    // 0x34 at byte 2 and 0x12 at byte 3.
    ASSERT_EQ(bytes.size(), 8192u);
    EXPECT_EQ(bytes[2], 0x34);
    EXPECT_EQ(bytes[3], 0x12);
    EXPECT_EQ(bytes[8190], 0xFF);   // word 4095 = 0xAFFF
    EXPECT_EQ(bytes[8191], 0xAF);

    auto other = std::make_unique<MachineState>();
    InitMachineState(*other);
    ASSERT_EQ(MemoryImage::Open(path, *other), "");
    for (int i = 0; i < kMemoryWords; ++i)
        ASSERT_EQ(other->awMemory[i], m->awMemory[i]) << i;
}

TEST_F(MemoryImageTest, OpenReplacesOnlyWhatTheFileHolds)
{
    // Each file alternates bytes 0x3C, 0x5B, so every whole pair reads as 0x5B3C; an odd last byte
    // replaces only the low byte of the next word, and bytes past 8192 are ignored. Example: 3
    // bytes replace word 0 and turn word 1 from 0xA001 into 0xA03C.
    struct Case {
        std::size_t nBytes;
        int nWholeWords;     // words replaced whole
        bool bHalfWord;      // then the low byte of one more word
    } cases[] = {
        {0, 0, false}, {1, 0, true}, {3, 1, true}, {4, 2, false},
        {8191, 4095, true}, {8192, 4096, false}, {10000, 4096, false},
    };
    for (const Case& c : cases) {
        // SetUp runs again so each case starts from the 0xA000 + i pattern, not from the previous
        // case's file.
        SetUp();
        std::vector<BYTE> file(c.nBytes);
        for (std::size_t k = 0; k < c.nBytes; ++k)
            file[k] = static_cast<BYTE>(k % 2 ? 0x5B : 0x3C);
        ScratchDir::Put(dir.File("f.znt"), file);
        ASSERT_EQ(MemoryImage::Open(dir.File("f.znt"), *m), "") << c.nBytes;
        for (int i = 0; i < kMemoryWords; ++i) {
            WORD want = static_cast<WORD>(0xA000 + i);
            if (i < c.nWholeWords)
                want = 0x5B3C;
            else if (i == c.nWholeWords && c.bHalfWord)
                want = static_cast<WORD>((want & 0xFF00) | 0x3C);
            ASSERT_EQ(m->awMemory[i], want) << c.nBytes << " word " << i;
        }
    }
}

TEST_F(MemoryImageTest, OpenAndSaveTouchNothingButMemory)
{
    // Registers outside memory get distinct values; after Save, Open and Clear they must be
    // unchanged.
    m->PC = 0x123;
    m->AC = 0x4567;
    m->CAR = 1;
    m->byIoReady = 5;
    ASSERT_EQ(MemoryImage::Save(dir.File("m.znt"), *m), "");
    ASSERT_EQ(MemoryImage::Open(dir.File("m.znt"), *m), "");
    MemoryImage::Clear(*m);
    EXPECT_EQ(m->PC, 0x123);
    EXPECT_EQ(m->AC, 0x4567);
    EXPECT_EQ(m->CAR, 1);
    EXPECT_EQ(m->byIoReady, 5);
}

TEST_F(MemoryImageTest, ClearZeroesEveryWord)
{
    // Setting the last storage cell nonzero checks that Clear reaches all kMemoryStorage cells.
    m->awMemory[kMemoryStorage - 1] = 9;
    MemoryImage::Clear(*m);
    for (int i = 0; i < kMemoryStorage; ++i)
        ASSERT_EQ(m->awMemory[i], 0) << i;
}

TEST_F(MemoryImageTest, AFailedOpenChangesNoWord)
{
    // Two opens fail here, a missing file and the scratch directory itself; each error must name
    // the memory image and the path and leave every word as SetUp left it.
    for (const std::string& path : {dir.File("missing.znt"), dir.Path().string()}) {
        const std::string err = MemoryImage::Open(path, *m);
        EXPECT_NE(err.find("memory image"), std::string::npos) << err;
        EXPECT_NE(err.find(path), std::string::npos) << err;
        for (int i = 0; i < kMemoryWords; ++i)
            ASSERT_EQ(m->awMemory[i], 0xA000 + i) << i;
    }
}

TEST_F(MemoryImageTest, AFailedSaveKeepsTheOldImage)
{
    const std::string path = dir.File("good.znt");
    ASSERT_EQ(MemoryImage::Save(path, *m), "");
    const std::vector<BYTE> good = ScratchDir::Get(path);
    MemoryImage::Clear(*m);
    std::string err;
    {
        FileSizeLimit limit(4096);   // the disk fills half way through
        err = MemoryImage::Save(path, *m);
    }
    EXPECT_NE(err.find(path), std::string::npos) << err;
    // The earlier good bytes are still at path, and the directory holds only good.znt, so the
    // cut-off save left no extra file behind.
    EXPECT_EQ(ScratchDir::Get(path), good);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"good.znt"});
}

}  // namespace
