#pragma once
// The teletype console: the machine's keyboard and printer in one plain-text
// edit. A typed key is punched onto the teletype tape while its unit is on,
// handed to the machine, then echoed as an edit control echoes it (a CR
// starts a new line, a backspace deletes, Ctrl+C/X/V/Z copy, cut, paste and
// undo, other control characters show nothing). What the machine prints is
// appended at the end, whatever the caret.
//
// Keys reach the console as the character codes a Windows keyboard gives
// (Enter 0x0D, Ctrl+Enter 0x0A, Backspace 0x08, Tab 0x09, Esc 0x1B,
// Ctrl+letter 1..26, Ctrl+Space 0x20, Ctrl+@ 0, Ctrl+^ 0x1E, Ctrl+_ 0x1F,
// printable characters their Latin-1 code). While it has the focus every
// key is its own, Alt+Backspace (undo) too: the frame's accelerators never
// see them.
#include <QPlainTextEdit>
#include <functional>

#include "machine/Types.h"

class TeletypeTape;

class CTTYEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    // An edit control's default text limit, which the console keeps.
    static constexpr int kTextLimit = 30000;
    // The console font: the typewriter face (ConsoleFont) in an 18-pixel
    // cell, which is a 16-pixel em; 8 pixels left and right of the text.
    static constexpr int kFontPixelSize = 16;
    static constexpr int kSideMargin = 8;

    explicit CTTYEdit(QWidget* parent = nullptr);

    // The teletype printer: appends ch at the end while the text is below
    // the console's limit; 0 appends nothing. A LF right after a printed CR
    // completes that line break instead of starting another.
    void PrintCharacter(BYTE ch);

    // Where typed keys go: the tape unit they are punched onto while it is
    // on, and the view that hands them to the machine.
    void SetTeletypeTape(TeletypeTape* tape) { m_pTape = tape; }
    void SetKeyTarget(std::function<void(BYTE)> target) { m_keyTarget = std::move(target); }

    // One typed character: punch, the machine's key, then the echo.
    void OnChar(UINT nChar);

    // The text's length in characters, as the limit counts it: a line
    // break counts as the characters it stands for (CR LF two, a lone
    // printed CR or LF one).
    int TextLength() const;

    // The character code a key press carries, or -1 when it carries none.
    static int CharCodeOf(const QKeyEvent& event);
    // Alt+Backspace: the edit's own undo key.
    static bool IsUndoKey(const QKeyEvent& event);

    // The Shift and Ctrl state read for each typed character; tests replace it.
    static std::function<Qt::KeyboardModifiers()> s_queryModifiers;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void Punch(BYTE c);
    void Echo(BYTE c);
    // Inserts at the caret what fits below the limit; CR LF, CR and LF
    // in the text are line breaks.
    void InsertLimited(const QString& text);
    // The selection's length as the limit counts it.
    int SelectedLength(const QTextCursor& cur) const;
    // What the line breaks count beyond the one character each the
    // document holds; counted again after any change not the printer's.
    int ExtraBreakCharacters() const;
    void KnowExtraBreakCharacters(int extra);

    TeletypeTape* m_pTape = nullptr;
    mutable int m_nExtraBreakChars = 0;
    mutable bool m_bExtraKnown = false;
    std::function<void(BYTE)> m_keyTarget;
};
