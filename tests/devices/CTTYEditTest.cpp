/*
 * Tests the teletype console: typed characters go to the tape unit and to the machine and are
 * echoed, printed characters are appended, the text limit holds, and key events map to character
 * codes. The Console fixture swaps the static s_queryModifiers for a lambda returning m_mods, so
 * Shift and Ctrl come from the test; TearDown puts the old function back because the static is
 * shared. The key target records every code sent to the machine, together with the console's text
 * at that moment, which shows the machine gets the key before the echo. CharCodeOf is static and
 * is tested without a console.
 */
#include "devices/CTTYEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

#include "devices/TapeDevice.h"

namespace {

// The console wired to a tape unit and a recorder of the machine's keys,
// with the Shift and Ctrl state under the test's control.
class Console : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old query is kept so TearDown can restore it for later tests.
        m_saved = CTTYEdit::s_queryModifiers;
        CTTYEdit::s_queryModifiers = [this] { return m_mods; };
        m_edit.SetTeletypeTape(&m_tape);
        m_edit.SetKeyTarget([this](BYTE ch) {
            m_keys.push_back(ch);
            // The text seen here is what the console held when the key arrived, before any echo.
            m_textWhenKeyArrived = m_edit.toPlainText();
        });
    }
    void TearDown() override { CTTYEdit::s_queryModifiers = m_saved; }

    std::vector<BYTE> Punched() const
    {
        // The frames from the tape's start up to the head, i.e. what was punched so far, since
        // each punch moves the head on by one.
        return std::vector<BYTE>(m_tape.m_tape.abFrames, m_tape.m_tape.abFrames + m_tape.Head());
    }

    CTTYEdit m_edit;
    TeletypeTape m_tape;
    std::vector<BYTE> m_keys;
    QString m_textWhenKeyArrived;
    Qt::KeyboardModifiers m_mods = Qt::NoModifier;
    std::function<Qt::KeyboardModifiers()> m_saved;
};

// One typed character with the Shift and Ctrl state, whether the tape unit is on, and the frames
// that should be punched.
struct PunchCase {
    BYTE c;
    bool shift;
    bool ctrl;
    bool on;
    std::vector<BYTE> punched;
};

void PrintTo(const PunchCase& p, std::ostream* os)
{
    *os << "char " << int(p.c) << (p.shift ? " shift" : "") << (p.ctrl ? " ctrl" : "") << (p.on ? " on" : " off");
}

class ConsolePunch : public Console, public ::testing::WithParamInterface<PunchCase> {};

TEST_P(ConsolePunch, PunchesThenHandsTheKeyOverThenEchoes)
{
    const PunchCase& p = GetParam();
    // The tape unit punches only while it is on.
    m_tape.m_bOn = p.on ? TRUE : FALSE;
    m_mods = (p.shift ? Qt::ShiftModifier : Qt::NoModifier) | (p.ctrl ? Qt::ControlModifier : Qt::NoModifier);
    m_edit.OnChar(p.c);
    EXPECT_EQ(Punched(), p.punched);
    // The machine gets the character itself, whatever was punched, and
    // before the console shows it.
    EXPECT_EQ(m_keys, std::vector<BYTE>{p.c});
    EXPECT_TRUE(m_textWhenKeyArrived.isEmpty());
    EXPECT_FALSE(m_edit.toPlainText().isEmpty());
}

// The rows: with the unit off nothing is punched; 'A' is punched whatever the modifiers; a plain
// Return punches CR LF, Ctrl+Return LF alone, Shift+Return CR alone, and both together nothing; a
// typed LF with Ctrl punches LF.
INSTANTIATE_TEST_SUITE_P(
    ReturnAndOthers, ConsolePunch,
    ::testing::Values(PunchCase{'A', false, false, false, {}},
                      PunchCase{'A', false, false, true, {'A'}},
                      PunchCase{'A', true, true, true, {'A'}},
                      PunchCase{0x0D, false, false, false, {}},
                      PunchCase{0x0D, false, false, true, {0x0D, 0x0A}},
                      PunchCase{0x0D, false, true, true, {0x0A}},
                      PunchCase{0x0D, true, false, true, {0x0D}},
                      PunchCase{0x0D, true, true, true, {}},
                      PunchCase{0x0A, false, true, true, {0x0A}}));

TEST_F(Console, BackspacePunchesAndDeletesTheCharacterBeforeTheCaret)
{
    m_tape.m_bOn = TRUE;
    m_edit.OnChar('A');
    m_edit.OnChar('B');
    // Backspace is punched and handed to the machine like any key, and the echo removes the 'B'.
    m_edit.OnChar(0x08);
    EXPECT_EQ(Punched(), (std::vector<BYTE>{'A', 'B', 0x08}));
    EXPECT_EQ(m_keys, (std::vector<BYTE>{'A', 'B', 0x08}));
    EXPECT_EQ(m_edit.toPlainText(), QStringLiteral("A"));
}

TEST_F(Console, ReturnStartsANewLineAndControlCharactersShowNothing)
{
    // CR gives a line break, while ESC, BEL and 0x01 add no text; all seven codes still reach the
    // machine.
    for (BYTE c : {BYTE('H'), BYTE('I'), BYTE(0x0D), BYTE(0x1B), BYTE(0x07), BYTE(0x01), BYTE('X')})
        m_edit.OnChar(c);
    EXPECT_EQ(m_edit.toPlainText(), QStringLiteral("HI\nX"));
    EXPECT_EQ(m_keys.size(), 7u);
}

TEST_F(Console, CtrlCCopiesAndCtrlVPastesWhileTheMachineGetsTheCodes)
{
    m_edit.setPlainText(QStringLiteral("hello"));
    m_edit.selectAll();
    // 0x03 copies the selection, as Ctrl+C would.
    m_edit.OnChar(0x03);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("hello"));
    QTextCursor end = m_edit.textCursor();
    end.movePosition(QTextCursor::End);
    m_edit.setTextCursor(end);
    // 0x16 pastes at the caret, here the end.
    m_edit.OnChar(0x16);
    EXPECT_EQ(m_edit.toPlainText(), QStringLiteral("hellohello"));
    EXPECT_EQ(m_keys, (std::vector<BYTE>{0x03, 0x16}));
}

TEST_F(Console, PrintedCharactersGoToTheEndWhateverTheCaret)
{
    m_edit.setPlainText(QStringLiteral("abc"));
    QTextCursor start = m_edit.textCursor();
    start.movePosition(QTextCursor::Start);
    m_edit.setTextCursor(start);
    m_edit.PrintCharacter('X');
    // A zero character is dropped without adding text.
    m_edit.PrintCharacter(0);  // nothing
    EXPECT_EQ(m_edit.toPlainText(), QStringLiteral("abcX"));
    // Printing does not move a caret that is not at the end.
    EXPECT_EQ(m_edit.textCursor().position(), 0);
    m_edit.OnChar('Q');  // typing still echoes at the caret
    EXPECT_EQ(m_edit.toPlainText(), QStringLiteral("QabcX"));
}

TEST_F(Console, ACaretAtTheEndFollowsThePrinter)
{
    m_edit.PrintCharacter('A');
    m_edit.PrintCharacter('B');
    // A caret at the end moves with the printed text, from 0 to 2.
    EXPECT_EQ(m_edit.textCursor().position(), 2);
}

TEST_F(Console, CarriageReturnAndLineFeedMakeOneLineBreak)
{
    for (BYTE c : {BYTE('A'), BYTE(0x0D), BYTE(0x0A), BYTE('B'), BYTE(0x0A), BYTE(0x0A), BYTE('C'), BYTE(0x0D), BYTE('D')})
        m_edit.PrintCharacter(c);
    // Traced: A, CR LF as one break, B, LF, LF as two breaks, C, a lone CR as one break, D.
    EXPECT_EQ(m_edit.toPlainText(), QStringLiteral("A\nB\n\nC\nD"));
}

TEST_F(Console, WhatThePrinterWroteCannotBeUndone)
{
    m_edit.OnChar('A');
    EXPECT_TRUE(m_edit.document()->isUndoAvailable());
    m_edit.PrintCharacter('B');
    // Printed text clears the undo history, so the typed 'A' can no longer be undone.
    EXPECT_FALSE(m_edit.document()->isUndoAvailable());
    m_edit.OnChar(0x1A);  // Ctrl+Z has nothing to undo
    EXPECT_EQ(m_edit.toPlainText(), QStringLiteral("AB"));
}

TEST_F(Console, TheTextLimitStopsPrintingTypingAndPasting)
{
    // One character of room is left.
    m_edit.setPlainText(QString(CTTYEdit::kTextLimit - 1, QLatin1Char('x')));
    m_edit.PrintCharacter('A');
    m_edit.PrintCharacter('B');  // lost: the console is full
    EXPECT_EQ(m_edit.TextLength(), CTTYEdit::kTextLimit);
    EXPECT_TRUE(m_edit.toPlainText().endsWith(QLatin1Char('A')));

    // The key reaches the machine even though its echo is refused.
    m_edit.OnChar('C');  // the machine still gets the key
    EXPECT_EQ(m_keys, std::vector<BYTE>{'C'});
    EXPECT_EQ(m_edit.TextLength(), CTTYEdit::kTextLimit);

    m_edit.setPlainText(QString(CTTYEdit::kTextLimit - 3, QLatin1Char('x')));
    QGuiApplication::clipboard()->setText(QStringLiteral("12345"));
    QTextCursor end = m_edit.textCursor();
    end.movePosition(QTextCursor::End);
    m_edit.setTextCursor(end);
    m_edit.paste();
    // Three characters of room: only "123" of the five pasted goes in.
    EXPECT_TRUE(m_edit.toPlainText().endsWith(QStringLiteral("x123")));
}

// Lines of 26 characters end in a printed CR LF pair, which the limit counts
// as two characters, or in a lone LF, which counts as one; the display shows
// one line break either way.
struct PrintedLineCase {
    const char* name;
    std::vector<BYTE> ending;
    int nFullLines;    // lines that fit whole below the limit
    int nLastLength;   // characters of the line cut off by it
};

void PrintTo(const PrintedLineCase& c, std::ostream* os) { *os << c.name; }

class ConsolePrintedLines : public Console, public ::testing::WithParamInterface<PrintedLineCase> {};

TEST_P(ConsolePrintedLines, ReachTheLimitWhereTheEditCountsIt)
{
    const PrintedLineCase& c = GetParam();
    // 1200 lines of at least 27 characters is more than the limit, so printing must stop part way
    // through a line.
    for (int line = 0; line < 1200; ++line) {
        for (int i = 0; i < 26; ++i)
            m_edit.PrintCharacter('x');
        for (BYTE b : c.ending)
            m_edit.PrintCharacter(b);
    }
    EXPECT_EQ(m_edit.TextLength(), CTTYEdit::kTextLimit);
    const QStringList lines = m_edit.toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), c.nFullLines + 1);
    EXPECT_EQ(lines[c.nFullLines - 1], QString(26, QLatin1Char('x')));
    EXPECT_EQ(lines.last().size(), c.nLastLength);
}

// Each row reaches a limit of 30000: 1071 lines of 28 (26 plus CR LF) is 29988, plus 12; 1111
// lines of 27 is 29997, plus 3; a lone CR counts like a lone LF.
INSTANTIATE_TEST_SUITE_P(Endings, ConsolePrintedLines,
                         ::testing::Values(PrintedLineCase{"CR_LF", {0x0D, 0x0A}, 1071, 12},
                                           PrintedLineCase{"LF", {0x0A}, 1111, 3},
                                           PrintedLineCase{"CR", {0x0D}, 1111, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Console, ATypedEnterCountsTwoAndGoesInWholeOrNotAtAll)
{
    // Three characters of room; a typed Return takes two of them.
    m_edit.setPlainText(QString(CTTYEdit::kTextLimit - 3, QLatin1Char('x')));
    QTextCursor end = m_edit.textCursor();
    end.movePosition(QTextCursor::End);
    m_edit.setTextCursor(end);
    m_edit.OnChar(0x0D);
    EXPECT_EQ(m_edit.TextLength(), CTTYEdit::kTextLimit - 1);
    m_edit.OnChar(0x0D);  // one character of room: no half a break
    // Still two blocks: the second Return was refused whole rather than half-inserted.
    EXPECT_EQ(m_edit.document()->blockCount(), 2);
    m_edit.OnChar('y');
    EXPECT_EQ(m_edit.TextLength(), CTTYEdit::kTextLimit);
    EXPECT_EQ(m_keys, (std::vector<BYTE>{0x0D, 0x0D, 'y'}));

    // Typing over a selection that holds the break frees its two characters.
    m_edit.selectAll();
    m_edit.OnChar('z');
    // Only the typed 'z' is left, so the break's two characters were freed.
    EXPECT_EQ(m_edit.TextLength(), 1);
    // Undo brings the break back with its count.
    m_edit.undo();
    EXPECT_EQ(m_edit.TextLength(), CTTYEdit::kTextLimit);
}

struct KeyCase {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char* text;
    int code;
};

void PrintTo(const KeyCase& k, std::ostream* os)
{
    *os << QKeySequence(k.key | k.mods).toString().toStdString() << " -> " << k.code;
}

// No fixture: CharCodeOf is static and needs no console.
class ConsoleKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ConsoleKeys, CarryTheCharacterCodesOfAWindowsKeyboard)
{
    const KeyCase& k = GetParam();
    // The text is what the platform would attach to the key press.
    QKeyEvent e(QEvent::KeyPress, k.key, k.mods, QString::fromUtf8(k.text));
    EXPECT_EQ(CTTYEdit::CharCodeOf(e), k.code);
}

// -1 means the key gives no character; Ctrl with a letter, '[', '@', '^' or '_' gives the control
// code; Ctrl+Backspace gives 0x7F; Alt combinations, arrows and function keys give none; a
// character with no single-byte code gives '?'.
INSTANTIATE_TEST_SUITE_P(
    Keys, ConsoleKeys,
    ::testing::Values(KeyCase{Qt::Key_A, Qt::NoModifier, "a", 'a'}, KeyCase{Qt::Key_A, Qt::ShiftModifier, "A", 'A'},
                      KeyCase{Qt::Key_Return, Qt::NoModifier, "\r", 0x0D},
                      KeyCase{Qt::Key_Enter, Qt::KeypadModifier, "\r", 0x0D},
                      KeyCase{Qt::Key_Return, Qt::ShiftModifier, "\r", 0x0D},
                      KeyCase{Qt::Key_Return, Qt::ControlModifier, "", 0x0A},
                      KeyCase{Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier, "", -1},
                      KeyCase{Qt::Key_Backspace, Qt::NoModifier, "\b", 0x08},
                      KeyCase{Qt::Key_Tab, Qt::NoModifier, "\t", 0x09},
                      KeyCase{Qt::Key_Escape, Qt::NoModifier, "\x1b", 0x1B},
                      KeyCase{Qt::Key_C, Qt::ControlModifier, "\x03", 0x03},
                      KeyCase{Qt::Key_Z, Qt::ControlModifier, "", 0x1A},
                      KeyCase{Qt::Key_BracketLeft, Qt::ControlModifier, "", 0x1B},
                      KeyCase{Qt::Key_1, Qt::ControlModifier, "", -1},
                      KeyCase{Qt::Key_Space, Qt::ControlModifier, " ", 0x20},
                      KeyCase{Qt::Key_At, Qt::ControlModifier | Qt::ShiftModifier, "", 0x00},
                      KeyCase{Qt::Key_AsciiCircum, Qt::ControlModifier | Qt::ShiftModifier, "", 0x1E},
                      KeyCase{Qt::Key_Underscore, Qt::ControlModifier | Qt::ShiftModifier, "", 0x1F},
                      KeyCase{Qt::Key_Backspace, Qt::ControlModifier, "", 0x7F},
                      KeyCase{Qt::Key_Backspace, Qt::ControlModifier | Qt::ShiftModifier, "", -1},
                      KeyCase{Qt::Key_Backspace, Qt::AltModifier, "", -1},
                      KeyCase{Qt::Key_F, Qt::AltModifier, "f", -1},
                      KeyCase{Qt::Key_Left, Qt::NoModifier, "", -1}, KeyCase{Qt::Key_F6, Qt::NoModifier, "", -1},
                      KeyCase{Qt::Key_Eacute, Qt::NoModifier, "\xc3\xa9", 0xE9},
                      KeyCase{Qt::Key_unknown, Qt::NoModifier, "\xe2\x82\xac", 0x80},
                      KeyCase{Qt::Key_unknown, Qt::NoModifier, "\xd0\x96", '?'}));

TEST_F(Console, TypedKeysReachTheMachineAndTheScreen)
{
    QTest::keyClicks(&m_edit, QStringLiteral("Hi"));
    QTest::keyClick(&m_edit, Qt::Key_Return);
    QTest::keyClick(&m_edit, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(&m_edit, Qt::Key_Tab);
    QTest::keyClick(&m_edit, Qt::Key_Escape);
    EXPECT_EQ(m_keys, (std::vector<BYTE>{'H', 'i', 0x0D, 0x03, 0x09, 0x1B}));
    // Ctrl+C, with nothing selected, and Escape add no text, while Return and Tab do; the machine
    // gets all six codes.
    EXPECT_EQ(m_edit.toPlainText(), QStringLiteral("Hi\n\t"));
}

TEST_F(Console, AltBackspaceUndoesAsTheEditsOwnKey)
{
    QTest::keyClicks(&m_edit, QStringLiteral("ab"));
    // Accepting the override claims the key for the edit before any shortcut of the frame sees it.
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Backspace, Qt::AltModifier);
    QCoreApplication::sendEvent(&m_edit, &override);
    EXPECT_TRUE(override.isAccepted());  // no accelerator of the frame takes it
    QTest::keyClick(&m_edit, Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_TRUE(m_edit.toPlainText().isEmpty());
    // The undo is the edit's own, so the machine gets no code for it.
    EXPECT_EQ(m_keys, (std::vector<BYTE>{'a', 'b'}));
}

TEST_F(Console, UsesTheTeletypeFontWithMarginsAndNoWrapping)
{
    EXPECT_TRUE(m_edit.font().families().contains(QStringLiteral("Courier New")));
    EXPECT_TRUE(QFontInfo(m_edit.font()).fixedPitch());
    // No wrapping, so each teletype line stays one line on screen.
    EXPECT_EQ(m_edit.lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_FALSE(m_edit.isReadOnly());
}

} // namespace
