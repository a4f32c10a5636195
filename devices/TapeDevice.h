#pragma once
// What the reader, the punch and the teletype tape unit share: a tape and the
// head standing on one of its frames. A panel that shows a device binds its
// scroll bar to the head (range FirstFrame() .. LastFrame(), page 1) and asks
// the user its questions; every operation on the tape and the head lives
// here. A listener hears of every change before the operation returns: the
// panel then moves its scroll bar and marks its picture, which is painted
// when the window is next served.
//
// The head is kept within the tape's frames. A tape of no frames (the reader
// after opening an empty file) keeps the head on its first frame number.
#include <functional>
#include <string>

#include "devices/PaperTape.h"
#include "devices/TapeFile.h"

// The scroll bar's notification codes, with the values the panels' scroll
// bars report.
enum ScrollCode : int {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7,
    SB_ENDSCROLL = 8,
};

// The user's answer to "Save Tape ?".
enum class TapeSaveAnswer { YES, NO, CANCEL };

class TapeDevice {
public:
    TapeDevice();
    virtual ~TapeDevice() = default;
    TapeDevice(const TapeDevice&) = delete;
    TapeDevice& operator=(const TapeDevice&) = delete;

    PaperTape m_tape;

    int Head() const { return m_nHead; }
    // Moves the head, kept within the tape's frames.
    void SetHead(int frame);
    int FirstFrame() const { return m_tape.nStart; }
    int LastFrame() const { return m_tape.nStart + m_tape.nLength - 1; }

    // ORs the byte into the frame under the head, then moves the head one
    // frame on unless it stands on the tape's last frame.
    void PunchAtHead(BYTE holes);

    // --- Moving the head by hand ---------------------------------------

    // The mouse wheel with the pointer over the tape picture (the panel
    // tests where the pointer is): one frame per full notch of 120,
    // a positive delta towards lower frames; a smaller delta moves nothing
    // and no remainder is kept. Returns whether the head moved.
    bool TurnWheel(int zDelta);

    // A message of the panel's own scroll bar, with the bar's own position
    // (not the tracking position). Any code but SB_ENDSCROLL is remembered
    // with that position and the head does not move (the panel draws the
    // picture at the tracking position meanwhile); SB_ENDSCROLL goes to
    // EndScroll.
    void NoteScroll(int nSBCode, int nBarPos);
    // The end of a gesture, with the bar's position as it now stands: that
    // becomes the head, and when the bar has not moved since the remembered
    // message, the remembered line or page code steps it one frame (a page is
    // one frame here). Kept within the tape.
    void EndScroll(int nBarPos);
    // Remembered by NoteScroll; never cleared, so an end of scroll with no
    // message of its own is judged against an earlier gesture. The start
    // values step nothing.
    int m_nLastScrollCode = SB_ENDSCROLL;
    int m_nLastScrollPos = -1;

    // --- "New Tape" and "Cut ( Save )" of the punch and the teletype tape --

    // The panel's SaveTapeFile: asks for a path, writes the run through
    // SaveTapeFile below, reports a failure itself; true when a file was
    // written, false when the user cancelled or the write failed.
    using SaveTapeFileFn = std::function<bool(int nFirst, int nCount)>;

    // "New Tape" after the user answered "Save Tape ?". YES saves every frame
    // from the tape's first through 65535; then the tape is blank with the
    // head on frame 0. CANCEL, or a save that did not happen, changes
    // nothing. Returns whether the tape changed.
    bool NewTape(TapeSaveAnswer answer, const SaveTapeFileFn& saveTapeFile);

    // "Cut ( Save )" after the user answered "Save Tape ?". YES saves the
    // frames before the head; the tape then begins with the frame after the
    // head, where the head goes. With the head on frame 65535 the save takes
    // that frame too, setNewTape shows "Set New Tape", and the tape becomes
    // blank with the head on frame 0. CANCEL, or a save that did not happen,
    // changes nothing. Returns whether the tape changed.
    bool CutSave(TapeSaveAnswer answer, const SaveTapeFileFn& saveTapeFile,
                 const std::function<void()>& setNewTape);

    // Writes the run TapeFile::SavedRun(nFirst, nCount) of this tape. Empty
    // text on success, else what failed; the tape is never changed.
    [[nodiscard]] std::string SaveTapeFile(const std::string& strPath, int nFirst, int nCount) const;

    // Called after the tape or the head changed (and the teletype tape
    // unit's ON state).
    std::function<void()> m_onChanged;

protected:
    void MakeBlank();
    void Changed();
    int m_nHead = 0;
};

// The paper-tape reader; starts with frame i holding i mod 256.
class TapeReader : public TapeDevice {
public:
    TapeReader();
    // The frame under the head; the head moves on unless it is on the last
    // frame, in which case bPtrEndOfTape is set. Clears bPtrStatus2. A tape
    // of no frames gives 0 and sets bPtrEndOfTape.
    BYTE ReadFrame();

    // "Open Tape" once a path is chosen: reads the whole file and, only when
    // it fits, mounts it (frame k = file byte k, first frame 0, head on 0).
    // A file too large or unreadable leaves the tape and head as they were.
    TapeFile::ReadResult OpenTape(const std::string& strPath);
    // Mounts nCount frames (at most 65536); the frames beyond keep their old
    // bytes but are off the tape.
    void MountTape(const BYTE* pFrames, int nCount);
};

// The high-speed punch; starts blank.
class TapePunch : public TapeDevice {
public:
    // Punches g_machine.byHtpBuffer at the head and keeps bHtpTapeFull.
    void PunchFrame();
};

// The teletype's own tape unit; starts blank with its ON box clear. Its end
// is silent: reads keep returning frame 65535 and punches keep ORing into it.
class TeletypeTape : public TapeDevice {
public:
    // While ON: the frame under the head (the head moves on) and TRUE.
    // While off: *frame = 0 and FALSE, tape and head untouched.
    BOOL ReadFrame(BYTE* frame);
    // "Rub Out": the frame under the head gets all eight holes; the head
    // stays. Acts whether or not the unit is on. The panel plays the click.
    void RubOut();
    // The ON box: checked by the user on the panel. Setting it here lets the
    // listener hear of it, so a box shown elsewhere follows.
    void SetOn(BOOL bOn);
    BOOL m_bOn = FALSE;
};
