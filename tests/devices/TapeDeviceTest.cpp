// The three tape devices: their starting tapes, the machine's reads and
// punches with the tape ends, the buttons' operations on tape and head, and
// the head's movement by wheel and scroll bar.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "devices/TapeDevice.h"
#include "machine/MachineState.h"
#include "tests/devices/ScratchDir.h"

namespace {

// Every test gets its own fixture object, so each starts with a new reader, punch and teletype
// tape. Tests that loop over cases and need a device untouched by the case before make their own
// with make_unique.
class TapeDeviceTest : public ::testing::Test {
protected:
    // g_machine is a global that the devices read and write. Each test passes it to
    // InitMachineState first. The checks below that expect bHtpTapeFull or bPtrEndOfTape to be 0
    // at the start rely on that state.
    void SetUp() override { InitMachineState(g_machine); }
    std::unique_ptr<TapeReader> reader = std::make_unique<TapeReader>();
    std::unique_ptr<TapePunch> punch = std::make_unique<TapePunch>();
    std::unique_ptr<TeletypeTape> tty = std::make_unique<TeletypeTape>();
};

// The two arguments of one call to the save function, exactly as the device passed them, before
// any TapeFile::SavedRun is applied.
struct SavedCall {
    int nFirst;
    int nCount;
};

// A stand-in for the panel's SaveTapeFile: records the run it was given and
// answers as the user's file dialog would.
struct FakeSave {
    // Calls are appended in order, so calls[1] is the second save of a test.
    std::vector<SavedCall> calls;
    // Returned by every call. False plays the dialog cancelled or the write failed, and the device
    // must then leave the tape alone.
    bool bWritten = true;
    // The function captures this, so the FakeSave must outlive every use of it. Each test keeps
    // the FakeSave on its stack for the whole test.
    TapeDevice::SaveTapeFileFn Fn()
    {
        return [this](int first, int count) {
            calls.push_back({first, count});
            return bWritten;
        };
    }
};

// The reader's starting tape counts up through each frame's byte and wraps:
// frames worked out by hand.
const struct {
    // Each expected byte is the frame number's low eight bits: frame 0x1234 gives 0x34, and frame
    // 256 wraps back to 0x00.
    int nFrame;
    BYTE byte;
} kStartingReaderFrames[] = {
    {0, 0x00},     {1, 0x01},     {127, 0x7F},   {128, 0x80},   {255, 0xFF},   {256, 0x00},
    {257, 0x01},   {511, 0xFF},   {0x1234, 0x34}, {0xABCD, 0xCD}, {0xFF00, 0x00}, {0xFFFF, 0xFF},
};

// The byte is put in byHtpBuffer before each PunchFrame, because the punch takes the byte to punch
// from there rather than as an argument.
void PunchBytes(TapePunch& p, std::initializer_list<BYTE> bytes)
{
    for (BYTE b : bytes) {
        g_machine.byHtpBuffer = b;
        p.PunchFrame();
    }
}

TEST_F(TapeDeviceTest, StartingTapes)
{
    // Both pointers are cast to the base type so that they form one initializer_list of
    // TapeDevice*.
    for (TapeDevice* d : {static_cast<TapeDevice*>(punch.get()), static_cast<TapeDevice*>(tty.get())}) {
        EXPECT_EQ(d->FirstFrame(), 0);
        EXPECT_EQ(d->LastFrame(), 65535);
        EXPECT_EQ(d->Head(), 0);
        // ASSERT ends the test at the first frame that is not blank, instead of reporting up to
        // 65536 failures.
        for (int i = 0; i < kTapeFrames; ++i)
            ASSERT_EQ(d->m_tape.abFrames[i], 0) << i;
    }
    EXPECT_EQ(reader->FirstFrame(), 0);
    EXPECT_EQ(reader->LastFrame(), 65535);
    EXPECT_EQ(reader->Head(), 0);
    for (const auto& f : kStartingReaderFrames)
        EXPECT_EQ(reader->m_tape.abFrames[f.nFrame], f.byte) << f.nFrame;
    // The teletype tape starts off, which the read test below depends on.
    EXPECT_FALSE(tty->m_bOn);
}

// ---- punch ---------------------------------------------------------------

TEST_F(TapeDeviceTest, PunchFillsSuccessiveFramesAndOnlyAddsHoles)
{
    PunchBytes(*punch, {0x81, 0x42});
    EXPECT_EQ(punch->m_tape.abFrames[0], 0x81);
    EXPECT_EQ(punch->m_tape.abFrames[1], 0x42);
    EXPECT_EQ(punch->Head(), 2);
    EXPECT_EQ(g_machine.bHtpTapeFull, 0);

    // Frame 2 is preset to 0xF0 and then punched with 0x0F. 0xF0 | 0x0F = 0xFF, so a punch ORs its
    // holes into the frame and never removes one.
    punch->m_tape.abFrames[2] = 0xF0;
    PunchBytes(*punch, {0x0F});
    EXPECT_EQ(punch->m_tape.abFrames[2], 0xFF);
}

TEST_F(TapeDeviceTest, PunchAtTheTapesEndKeepsOringIntoTheLastFrame)
{
    punch->SetHead(65534);
    PunchBytes(*punch, {0x01});
    EXPECT_EQ(punch->m_tape.abFrames[65534], 0x01);
    EXPECT_EQ(punch->Head(), 65535);
    EXPECT_EQ(g_machine.bHtpTapeFull, 0);

    // On the last frame the head cannot advance, so this punch lands in 65535, the head stays, and
    // bHtpTapeFull turns on.
    PunchBytes(*punch, {0x02});
    EXPECT_EQ(punch->m_tape.abFrames[65535], 0x02);
    EXPECT_EQ(punch->Head(), 65535);
    EXPECT_EQ(g_machine.bHtpTapeFull, 1);

    // 0x02 | 0x40 = 0x42: a punch that stays on the last frame still ORs into it.
    PunchBytes(*punch, {0x40});
    EXPECT_EQ(punch->m_tape.abFrames[65535], 0x42);
    EXPECT_EQ(g_machine.bHtpTapeFull, 1);

    // Moving the head back clears the status at the next punch.
    punch->SetHead(10);
    PunchBytes(*punch, {0x01});
    EXPECT_EQ(g_machine.bHtpTapeFull, 0);
}

TEST_F(TapeDeviceTest, EveryChangeIsHeard)
{
    int n = 0;
    punch->m_onChanged = [&] { ++n; };
    PunchBytes(*punch, {0x01});
    EXPECT_EQ(n, 1);
    // At frame 65535 the head does not move, but the frame changes, and that alone must still
    // bring exactly one notice.
    punch->SetHead(65535);
    n = 0;
    PunchBytes(*punch, {0x01});   // the head stays, the frame changed
    EXPECT_EQ(n, 1);
}

// ---- reader --------------------------------------------------------------

TEST_F(TapeDeviceTest, ReaderReportsTheEndWithTheLastFrame)
{
    const BYTE frames[] = {0x80, 0x01, 0x7F};
    reader->MountTape(frames, 3);
    const BYTE want[] = {0x80, 0x01, 0x7F, 0x7F};
    // Three frames give four reads. The third read returns the last frame and raises the end flag.
    // The fourth returns 0x7F again with the flag still up, and the head stays on frame 2.
    const BOOL wantEnd[] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        // bPtrStatus2 is set to 1 before every read, to show that each ReadFrame clears it, the
        // ones at the end included.
        g_machine.bPtrStatus2 = 1;
        EXPECT_EQ(reader->ReadFrame(), want[i]) << i;
        EXPECT_EQ(g_machine.bPtrEndOfTape, wantEnd[i]) << i;
        EXPECT_EQ(g_machine.bPtrStatus2, 0) << i;
    }
    EXPECT_EQ(reader->Head(), 2);
}

TEST_F(TapeDeviceTest, ReaderStartingTapeEndsOnlyAtFrame65535)
{
    std::vector<BYTE> read;
    // Exactly kTapeFrames reads are made, and the end flag must be 0 for every one but the read of
    // frame 65535.
    for (int i = 0; i < kTapeFrames; ++i) {
        read.push_back(reader->ReadFrame());
        ASSERT_EQ(g_machine.bPtrEndOfTape, i == 65535 ? 1 : 0) << i;
    }
    for (const auto& f : kStartingReaderFrames)
        EXPECT_EQ(read[f.nFrame], f.byte) << f.nFrame;
}

TEST_F(TapeDeviceTest, ReaderTapeOfNoFrames)
{
    // Frame 0 holds 0x55 before an empty tape is mounted. Reads that return 0 show that an empty
    // tape yields 0, not the stored byte.
    reader->m_tape.abFrames[0] = 0x55;   // off the tape once it is empty
    reader->MountTape(nullptr, 0);
    EXPECT_EQ(reader->m_tape.nLength, 0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(reader->ReadFrame(), 0);
        EXPECT_EQ(g_machine.bPtrEndOfTape, 1);
        EXPECT_EQ(reader->Head(), 0);
    }
    // Nothing moves the head off frame 0 on a tape of no frames.
    reader->TurnWheel(-240);
    reader->EndScroll(5);
    EXPECT_EQ(reader->Head(), 0);
}

TEST_F(TapeDeviceTest, MountingPutsTheHeadOnFrame0AndKeepsFramesBeyond)
{
    // The head is moved off 0 first, so the check below shows that MountTape resets it.
    reader->SetHead(300);
    const BYTE frames[] = {9, 8};
    reader->MountTape(frames, 2);
    EXPECT_EQ(reader->Head(), 0);
    EXPECT_EQ(reader->FirstFrame(), 0);
    EXPECT_EQ(reader->LastFrame(), 1);
    // Frame 2 still holds the starting tape's byte 2. Mounting copies only the given frames and
    // shortens the tape.
    EXPECT_EQ(reader->m_tape.abFrames[2], 2);   // off the tape, not cleared
}

TEST_F(TapeDeviceTest, OpenTapeMountsAFileOfUpTo65536Bytes)
{
    ScratchDir dir;
    std::vector<BYTE> bytes(kTapeFrames);
    // 255 - i%256 never equals i%256, since the two add to an odd number. So every frame differs
    // from the starting counting tape, and the compare below proves all 65536 were replaced.
    for (int i = 0; i < kTapeFrames; ++i)
        bytes[i] = static_cast<BYTE>(255 - i % 256);
    ScratchDir::Put(dir.File("full.ptp"), bytes);
    // The head is moved to 77 to show that a successful OpenTape puts it back on frame 0.
    reader->SetHead(77);
    const TapeFile::ReadResult r = reader->OpenTape(dir.File("full.ptp"));
    ASSERT_EQ(r.status, TapeFile::ReadResult::OK) << r.strMessage;
    EXPECT_EQ(reader->Head(), 0);
    EXPECT_EQ(reader->m_tape.nLength, kTapeFrames);
    EXPECT_EQ(std::vector<BYTE>(reader->m_tape.abFrames, reader->m_tape.abFrames + kTapeFrames), bytes);
}

TEST_F(TapeDeviceTest, OpenTapeRefusesWhatItCannotMountAndChangesNothing)
{
    ScratchDir dir;
    // One byte over the 65536 frames the tape can hold.
    ScratchDir::Put(dir.File("long.ptp"), std::vector<BYTE>(kTapeFrames + 1, 0xAA));
    const BYTE frames[] = {1, 2, 3, 4};
    reader->MountTape(frames, 4);
    // A four-frame tape with the head on frame 2 is the state that each refused open must leave
    // exactly as it was.
    reader->SetHead(2);

    struct Case {
        std::string path;
        TapeFile::ReadResult::Status status;
    } cases[] = {
        {dir.File("long.ptp"), TapeFile::ReadResult::TOO_LARGE},
        {dir.File("missing.ptp"), TapeFile::ReadResult::FAILED},
        {dir.Path().string(), TapeFile::ReadResult::FAILED},   // a directory
    };
    for (const Case& c : cases) {
        const TapeFile::ReadResult r = reader->OpenTape(c.path);
        EXPECT_EQ(r.status, c.status) << c.path;
        // TOO_LARGE has a fixed message. The other failures must name the path they were given.
        if (c.status == TapeFile::ReadResult::TOO_LARGE)
            EXPECT_EQ(r.strMessage, "FILE TOO LARGE ! ? ( CANCEL OPEN )");
        else
            EXPECT_NE(r.strMessage.find(c.path), std::string::npos) << r.strMessage;
        EXPECT_EQ(reader->Head(), 2);
        EXPECT_EQ(reader->m_tape.nLength, 4);
        EXPECT_EQ(reader->m_tape.abFrames[3], 4);
        // Frame 4 lies beyond the tape and holds the starting tape's 4. 0xAA there would mean the
        // too-long file was copied in before it was refused.
        EXPECT_EQ(reader->m_tape.abFrames[4], 4);   // the old byte, not 0xAA
    }
}

// ---- teletype tape unit --------------------------------------------------

TEST_F(TapeDeviceTest, TeletypeTapeReadsOnlyWhileOn)
{
    tty->m_tape.abFrames[0] = 0x41;
    tty->m_tape.abFrames[1] = 0x0D;
    // b starts at 0x99, so an off read is seen to write 0 into it, return FALSE and leave the head
    // on frame 0.
    BYTE b = 0x99;
    EXPECT_EQ(tty->ReadFrame(&b), FALSE);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(tty->Head(), 0);

    // Once on, the reads return frames in order and advance the head, one frame per read.
    tty->m_bOn = TRUE;
    EXPECT_EQ(tty->ReadFrame(&b), TRUE);
    EXPECT_EQ(b, 0x41);
    EXPECT_EQ(tty->ReadFrame(&b), TRUE);
    EXPECT_EQ(b, 0x0D);
    EXPECT_EQ(tty->Head(), 2);
}

TEST_F(TapeDeviceTest, TeletypeTapeEndIsSilent)
{
    tty->m_bOn = TRUE;
    tty->SetHead(65535);
    tty->m_tape.abFrames[65535] = 0x33;
    for (int i = 0; i < 3; ++i) {
        BYTE b = 0;
        EXPECT_EQ(tty->ReadFrame(&b), TRUE);
        EXPECT_EQ(b, 0x33);
        EXPECT_EQ(tty->Head(), 65535);
    }
    // Unlike the reader and the punch, the teletype tape's end raises neither bPtrEndOfTape nor
    // bHtpTapeFull.
    EXPECT_EQ(g_machine.bPtrEndOfTape, 0);
    EXPECT_EQ(g_machine.bHtpTapeFull, 0);
    // 0x33 | 0x04 = 0x37, and the head stays on the last frame.
    tty->PunchAtHead(0x04);
    EXPECT_EQ(tty->m_tape.abFrames[65535], 0x37);
    EXPECT_EQ(tty->Head(), 65535);
    EXPECT_EQ(g_machine.bHtpTapeFull, 0);
}

TEST_F(TapeDeviceTest, RubOutPunchesEveryHoleWhetherOnOrNot)
{
    tty->SetHead(5);
    tty->m_tape.abFrames[5] = 0x41;
    // RubOut sets all eight holes (0xFF) without advancing the head, even though the unit is off.
    tty->RubOut();
    EXPECT_EQ(tty->m_tape.abFrames[5], 0xFF);
    EXPECT_EQ(tty->Head(), 5);
    tty->RubOut();
    EXPECT_EQ(tty->m_tape.abFrames[5], 0xFF);
    tty->PunchAtHead(0x41);   // a typed key over a rubbed-out frame
    EXPECT_EQ(tty->m_tape.abFrames[5], 0xFF);
    EXPECT_EQ(tty->Head(), 6);
    EXPECT_FALSE(tty->m_bOn);
}

// ---- "New Tape" and "Cut ( Save )" ---------------------------------------

TEST_F(TapeDeviceTest, CutSavesTheFramesBeforeTheHeadAndStartsAfterIt)
{
    FakeSave save;
    // With the head on 100, frames 0 to 99 (count 100) are saved. The tape then starts at 101, so
    // frame 100 under the head is neither saved nor kept.
    punch->SetHead(100);
    EXPECT_TRUE(punch->CutSave(TapeSaveAnswer::YES, save.Fn(), {}));
    ASSERT_EQ(save.calls.size(), 1u);
    EXPECT_EQ(save.calls[0].nFirst, 0);
    EXPECT_EQ(save.calls[0].nCount, 100);
    EXPECT_EQ(punch->FirstFrame(), 101);
    EXPECT_EQ(punch->LastFrame(), 65535);
    EXPECT_EQ(punch->Head(), 101);

    punch->SetHead(150);
    // The second cut saves from the new first frame: 150 - 101 = 49 frames.
    EXPECT_TRUE(punch->CutSave(TapeSaveAnswer::YES, save.Fn(), {}));
    EXPECT_EQ(save.calls[1].nFirst, 101);
    EXPECT_EQ(save.calls[1].nCount, 49);

    // Neither the wheel nor the bar takes the head before the tape's start.
    punch->TurnWheel(12000);
    EXPECT_EQ(punch->Head(), 151);
    punch->EndScroll(3);
    EXPECT_EQ(punch->Head(), 151);
}

TEST_F(TapeDeviceTest, CutWithTheHeadOnTheFirstFrameSavesNothing)
{
    FakeSave save;
    punch->SetHead(0);
    punch->CutSave(TapeSaveAnswer::YES, save.Fn(), {});
    // The run is checked as SavedRun makes it from the callback's arguments, and it must hold no
    // frames.
    EXPECT_EQ(TapeFile::SavedRun(save.calls[0].nFirst, save.calls[0].nCount).nCount, 0);
    EXPECT_EQ(punch->FirstFrame(), 1);
}

TEST_F(TapeDeviceTest, CutOnTheLastFrameSavesItTooAndNeedsANewTape)
{
    for (TapeSaveAnswer answer : {TapeSaveAnswer::YES, TapeSaveAnswer::NO}) {
        // A new punch for each answer, so the reset done for YES does not carry into the NO case.
        auto p = std::make_unique<TapePunch>();
        FakeSave save;
        p->SetHead(40);
        // A cut answered NO calls no save, yet it still moves the tape's start to 41. This is
        // where the saved run below begins.
        p->CutSave(TapeSaveAnswer::NO, save.Fn(), {});
        p->m_tape.abFrames[65535] = 0x7E;
        p->SetHead(65535);
        std::vector<int> notices;
        // The notice must come exactly once, and while the last frame still holds 0x7E, that is,
        // before the tape is cleared.
        EXPECT_TRUE(p->CutSave(answer, save.Fn(), [&] {
            // The notice comes before the tape is cleared.
            notices.push_back(p->m_tape.abFrames[65535]);
        }));
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0], 0x7E);
        if (answer == TapeSaveAnswer::YES) {
            ASSERT_EQ(save.calls.size(), 1u);
            const TapeFile::Run run = TapeFile::SavedRun(save.calls[0].nFirst, save.calls[0].nCount);
            EXPECT_EQ(run.nFirst, 41);
            // The run takes frames 41 through 65535, the last frame included: 65536 - 41 = 65495
            // frames.
            EXPECT_EQ(run.nCount, 65536 - 41);
        } else {
            EXPECT_TRUE(save.calls.empty());
        }
        EXPECT_EQ(p->FirstFrame(), 0);
        EXPECT_EQ(p->LastFrame(), 65535);
        EXPECT_EQ(p->Head(), 0);
        EXPECT_EQ(p->m_tape.abFrames[65535], 0);
    }
}

TEST_F(TapeDeviceTest, NewTapeSavesFromTheFirstFrameThroughTheEnd)
{
    FakeSave save;
    PunchBytes(*punch, {0x11, 0x22});
    punch->SetHead(30);
    punch->CutSave(TapeSaveAnswer::NO, save.Fn(), {});
    // After the cut at 30 the tape is frames 31 to 65535. NewTape saves all of them (65505) and
    // then gives a blank full tape with the head on 0.
    EXPECT_TRUE(punch->NewTape(TapeSaveAnswer::YES, save.Fn()));
    ASSERT_EQ(save.calls.size(), 1u);
    EXPECT_EQ(save.calls[0].nFirst, 31);
    EXPECT_EQ(save.calls[0].nCount, 65536 - 31);
    EXPECT_EQ(punch->FirstFrame(), 0);
    EXPECT_EQ(punch->LastFrame(), 65535);
    EXPECT_EQ(punch->Head(), 0);
    EXPECT_EQ(punch->m_tape.abFrames[0], 0);

    PunchBytes(*punch, {0x11});
    // Answered NO, NewTape saves nothing but still clears the 0x11 punched into frame 0.
    EXPECT_TRUE(punch->NewTape(TapeSaveAnswer::NO, save.Fn()));
    EXPECT_EQ(save.calls.size(), 1u);
    EXPECT_EQ(punch->m_tape.abFrames[0], 0);
}

// Cancel in the question, or no file written (the dialog cancelled or the
// write failed), leaves tape and head exactly as they were.
TEST_F(TapeDeviceTest, NothingChangesUnlessTheSaveHappened)
{
    struct Case {
        const char* name;
        TapeSaveAnswer answer;
        bool bWritten;
        bool bCut;
        int nHead;
    } cases[] = {
        {"cancel cut", TapeSaveAnswer::CANCEL, true, true, 20},
        {"unsaved cut", TapeSaveAnswer::YES, false, true, 20},
        {"unsaved cut at end", TapeSaveAnswer::YES, false, true, 65535},
        {"cancel new", TapeSaveAnswer::CANCEL, true, false, 20},
        {"unsaved new", TapeSaveAnswer::YES, false, false, 20},
    };
    for (const Case& c : cases) {
        auto t = std::make_unique<TeletypeTape>();
        // 0x5A is punched into frame 0 before the head is placed, so any clearing of the tape
        // would show there.
        t->PunchAtHead(0x5A);
        t->SetHead(c.nHead);
        FakeSave save;
        save.bWritten = c.bWritten;
        int nNotices = 0;
        int nChanges = 0;
        // The counter is attached after the setup punch, so only changes made by CutSave or
        // NewTape are counted.
        t->m_onChanged = [&] { ++nChanges; };
        const bool changed = c.bCut ? t->CutSave(c.answer, save.Fn(), [&] { ++nNotices; })
                                    : t->NewTape(c.answer, save.Fn());
        EXPECT_FALSE(changed) << c.name;
        EXPECT_EQ(nNotices, 0) << c.name;
        EXPECT_EQ(nChanges, 0) << c.name;
        EXPECT_EQ(t->Head(), c.nHead) << c.name;
        EXPECT_EQ(t->FirstFrame(), 0) << c.name;
        EXPECT_EQ(t->LastFrame(), 65535) << c.name;
        EXPECT_EQ(t->m_tape.abFrames[0], 0x5A) << c.name;
    }
}

TEST_F(TapeDeviceTest, SaveTapeFileWritesTheRun)
{
    ScratchDir dir;
    PunchBytes(*punch, {0x01, 0x02, 0x03});
    // An empty string is success. The file holds exactly count bytes, starting at the first frame
    // given.
    ASSERT_EQ(punch->SaveTapeFile(dir.File("a.ptp"), 0, 3), "");
    EXPECT_EQ(ScratchDir::Get(dir.File("a.ptp")), (std::vector<BYTE>{1, 2, 3}));
    ASSERT_EQ(punch->SaveTapeFile(dir.File("all.txt"), 0, 65536), "");
    EXPECT_EQ(ScratchDir::Get(dir.File("all.txt")).size(), 65536u);
    ASSERT_EQ(punch->SaveTapeFile(dir.File("empty.ptp"), 0, 0), "");
    EXPECT_TRUE(ScratchDir::Get(dir.File("empty.ptp")).empty());
}

// ---- the head by hand ----------------------------------------------------

TEST_F(TapeDeviceTest, WheelMovesOneFramePerNotch)
{
    // A positive zDelta moves the head back, 120 per notch, and partial notches are dropped toward
    // zero: 239 is one notch and -119 none. Clamping: 32767 is 273 notches back from 5, which ends
    // on 0.
    struct Case {
        int nFrom;
        int zDelta;
        int nTo;
    } cases[] = {
        {10, 120, 9},   {10, 240, 8},        {10, -120, 11}, {10, 60, 10},
        {10, -119, 10}, {10, 239, 9},        {0, 120, 0},    {65535, -120, 65535},
        {5, 32767, 0},  {65530, -32768, 65535},
    };
    for (const Case& c : cases) {
        punch->SetHead(c.nFrom);
        // TurnWheel returns true only when the head actually moved.
        EXPECT_EQ(punch->TurnWheel(c.zDelta), c.nTo != c.nFrom) << c.nFrom << " " << c.zDelta;
        EXPECT_EQ(punch->Head(), c.nTo) << c.nFrom << " " << c.zDelta;
    }
}

TEST_F(TapeDeviceTest, EndOfScrollStepsOnlyWhenTheBarStoodStill)
{
    struct Case {
        const char* name;
        int nCode;
        int nNotedPos;
        int nEndPos;
        int nHead;
    } cases[] = {
        {"line down, bar still", SB_LINEDOWN, 10, 10, 11},
        {"page down, bar still", SB_PAGEDOWN, 10, 10, 11},
        {"line up, bar still", SB_LINEUP, 10, 10, 9},
        {"page up, bar still", SB_PAGEUP, 10, 10, 9},
        {"line down, bar moved", SB_LINEDOWN, 10, 11, 11},
        {"thumb, bar still", SB_THUMBTRACK, 10, 10, 10},
        {"thumb released", SB_THUMBPOSITION, 10, 400, 400},
        {"down on the last frame", SB_LINEDOWN, 65535, 65535, 65535},
        {"up on the first frame", SB_LINEUP, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // A new punch for each case, so a scroll remembered from the case before cannot affect
        // this one.
        auto t = std::make_unique<TapePunch>();
        t->SetHead(c.nNotedPos);
        // NoteScroll only records the code and bar position. The step, or the jump to the bar,
        // happens at SB_ENDSCROLL.
        t->NoteScroll(c.nCode, c.nNotedPos);
        EXPECT_EQ(t->Head(), c.nNotedPos) << c.name;   // noting moves nothing
        t->NoteScroll(SB_ENDSCROLL, c.nEndPos);
        EXPECT_EQ(t->Head(), c.nHead) << c.name;
    }
}

TEST_F(TapeDeviceTest, RememberedScrollSurvivesTheEndOfAGesture)
{
    punch->SetHead(0);
    // With no scroll noted yet, an end of scroll does not step.
    punch->EndScroll(0);   // nothing remembered yet: no step
    EXPECT_EQ(punch->Head(), 0);

    punch->NoteScroll(SB_LINEDOWN, 10);
    punch->EndScroll(10);
    EXPECT_EQ(punch->Head(), 11);
    EXPECT_EQ(punch->m_nLastScrollCode, SB_LINEDOWN);
    EXPECT_EQ(punch->m_nLastScrollPos, 10);
    // An end of scroll with no message of its own (an arrow at the end of the
    // range) is judged against the earlier gesture.
    punch->EndScroll(10);
    EXPECT_EQ(punch->Head(), 11);
    punch->EndScroll(12);
    EXPECT_EQ(punch->Head(), 12);
}

}  // namespace
