#include "devices/CTTYEdit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <vector>

#include "devices/TapeDevice.h"
#include "platform/ConsoleFont.h"

namespace {

// The characters of the Windows code page in the range 0x80..0x9F, where
// Latin-1 has only control codes; 0 where the code page has none either.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

QChar CharOfByte(BYTE b)
{
    if (b >= 0x80 && b < 0xA0 && kCp1252High[b - 0x80])
        return QChar(kCp1252High[b - 0x80]);
    return QChar(b);
}

// The byte a typed character stands for; '?' for one the code page lacks,
// as the system converts it.
int ByteOfChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] && kCp1252High[i] == u)
            return 0x80 + i;
    return '?';
}

// A block the printer opened with a CR; a LF printed next completes the
// line break rather than starting another line.
constexpr int kOpenedByCarriageReturn = 1;

// How many characters of the text the line break that opens a block counts
// for: a CR LF pair (a typed Enter, a printed CR then LF) two, a lone
// printed CR or LF one. Kept in the block's format, so that undo and redo
// bring it back with the break; a break that carries none is a CR LF pair.
constexpr int kBreakWidth = QTextFormat::UserProperty + 1;
constexpr int kPairWidth = 2;

int BreakWidthOf(const QTextBlock& block)
{
    const QVariant width = block.blockFormat().property(kBreakWidth);
    return width.isValid() ? width.toInt() : kPairWidth;
}

QTextBlockFormat WithBreakWidth(QTextBlockFormat format, int width)
{
    format.setProperty(kBreakWidth, width);
    return format;
}

// A piece of text to insert: a run of characters, or one line break of
// the given width.
struct Piece {
    QString text;
    int breakWidth = 0;
    int Width() const { return breakWidth ? breakWidth : static_cast<int>(text.size()); }
};

// Text with its line breaks as the edit holds them: CR LF a pair, a lone
// CR or LF one character.
std::vector<Piece> PiecesOf(const QString& text)
{
    std::vector<Piece> pieces;
    QString run;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            run += c;
            continue;
        }
        if (!run.isEmpty())
            pieces.push_back({run, 0});
        run.clear();
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
            pieces.push_back({QString(), kPairWidth});
            ++i;
        } else {
            pieces.push_back({QString(), 1});
        }
    }
    if (!run.isEmpty())
        pieces.push_back({run, 0});
    return pieces;
}

bool IsEditingKey(const QKeyEvent& e)
{
    switch (e.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Delete:
        return true;
    case Qt::Key_Insert:  // Shift+Insert pastes, Ctrl+Insert copies
        return e.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    default:
        return false;
    }
}

} // namespace

std::function<Qt::KeyboardModifiers()> CTTYEdit::s_queryModifiers = [] {
    return QGuiApplication::queryKeyboardModifiers();
};

CTTYEdit::CTTYEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("TTYEdit"));
    const QFont font = ConsoleFont(kFontPixelSize);
    setFont(font);
    setTabStopDistance(8 * QFontMetrics(font).horizontalAdvance(QLatin1Char(' ')));

    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    constexpr int kDocumentMargin = 2;
    document()->setDocumentMargin(kDocumentMargin);
    setViewportMargins(kSideMargin - kDocumentMargin, 0, kSideMargin - kDocumentMargin, 0);
    // The strips beside the text take the text's background.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    // Files dropped here open as the document, as on the rest of the frame.
    setAcceptDrops(false);
    // The margin above is a format change the edit would offer to undo.
    document()->clearUndoRedoStacks();
    // Any change but the printer's own counts the breaks again when asked.
    connect(document(), &QTextDocument::contentsChange, this, [this] { m_bExtraKnown = false; });
}

int CTTYEdit::ExtraBreakCharacters() const
{
    if (!m_bExtraKnown) {
        int extra = 0;
        for (QTextBlock b = document()->firstBlock().next(); b.isValid(); b = b.next())
            extra += BreakWidthOf(b) - 1;
        m_nExtraBreakChars = extra;
        m_bExtraKnown = true;
    }
    return m_nExtraBreakChars;
}

void CTTYEdit::KnowExtraBreakCharacters(int extra)
{
    m_nExtraBreakChars = extra;
    m_bExtraKnown = true;
}

// The document holds one character per line break; the edit counts a
// break as the characters it stands for.
int CTTYEdit::TextLength() const { return document()->characterCount() - 1 + ExtraBreakCharacters(); }

int CTTYEdit::SelectedLength(const QTextCursor& cur) const
{
    const int start = cur.selectionStart();
    const int end = cur.selectionEnd();
    int length = end - start;
    for (QTextBlock b = document()->findBlock(start).next(); b.isValid() && b.position() <= end; b = b.next())
        length += BreakWidthOf(b) - 1;
    return length;
}

void CTTYEdit::PrintCharacter(BYTE ch)
{
    if (ch == 0 || TextLength() >= kTextLimit)
        return;
    const int extra = ExtraBreakCharacters();
    QTextDocument* doc = document();
    QTextBlock last = doc->lastBlock();
    if (ch == 0x0A && last.length() == 1 && last.userState() == kOpenedByCarriageReturn) {
        // The LF joins the CR before it: one line break of two characters.
        last.setUserState(-1);
        doc->setUndoRedoEnabled(false);
        QTextCursor(last).setBlockFormat(WithBreakWidth(last.blockFormat(), kPairWidth));
        doc->setUndoRedoEnabled(true);
        KnowExtraBreakCharacters(extra + kPairWidth - 1);
        return;
    }

    QTextCursor end(doc);
    end.movePosition(QTextCursor::End);
    const QTextCursor caret = textCursor();
    const bool follow = !caret.hasSelection() && caret.position() == end.position();

    // What the machine prints is not the typist's to undo; the edit forgets
    // its undo step whenever its text is written, and so does the console.
    doc->setUndoRedoEnabled(false);
    if (ch == 0x0D || ch == 0x0A) {
        end.insertBlock(WithBreakWidth(end.blockFormat(), 1));
        if (ch == 0x0D)
            doc->lastBlock().setUserState(kOpenedByCarriageReturn);
    } else {
        end.insertText(QString(CharOfByte(ch)));
    }
    doc->setUndoRedoEnabled(true);
    KnowExtraBreakCharacters(extra);

    if (follow) {
        QTextCursor atEnd = textCursor();
        atEnd.movePosition(QTextCursor::End);
        setTextCursor(atEnd);
        ensureCursorVisible();
    }
}

void CTTYEdit::OnChar(UINT nChar)
{
    const BYTE c = static_cast<BYTE>(nChar & 0xFF);
    if (m_pTape && m_pTape->m_bOn)
        Punch(c);
    if (m_keyTarget)
        m_keyTarget(c);
    Echo(c);
}

void CTTYEdit::Punch(BYTE c)
{
    // Both keys are read for every character, the moment it arrives.
    const Qt::KeyboardModifiers mods = s_queryModifiers();
    const bool shift = mods & Qt::ShiftModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    if (c != 0x0D) {
        m_pTape->PunchAtHead(c);
        return;
    }
    // A return punches CR LF; Ctrl leaves out the CR, Shift the LF.
    if (!ctrl)
        m_pTape->PunchAtHead(0x0D);
    if (!shift)
        m_pTape->PunchAtHead(0x0A);
}

void CTTYEdit::Echo(BYTE c)
{
    switch (c) {
    case 0x08: {
        QTextCursor cur = textCursor();
        if (cur.hasSelection())
            cur.removeSelectedText();
        else
            cur.deletePreviousChar();
        setTextCursor(cur);
        break;
    }
    case 0x0D:
    case 0x0A:
        // Enter and Ctrl+Enter alike put CR LF into the edit.
        InsertLimited(QStringLiteral("\r\n"));
        break;
    case 0x09:
        InsertLimited(QStringLiteral("\t"));
        break;
    case 0x03:
        copy();
        break;
    case 0x16:
        paste();
        break;
    case 0x18:
        cut();
        break;
    case 0x1A:
        undo();
        break;
    default:
        // The remaining control characters show nothing.
        if (c >= 0x20 && c != 0x7F)
            InsertLimited(QString(CharOfByte(c)));
        break;
    }
}

void CTTYEdit::InsertLimited(const QString& text)
{
    QTextCursor cur = textCursor();
    int room = kTextLimit - (TextLength() - SelectedLength(cur));
    const std::vector<Piece> pieces = PiecesOf(text);
    int wanted = 0;
    for (const Piece& p : pieces)
        wanted += p.Width();
    if (room < wanted)
        QApplication::beep();
    if (room <= 0)
        return;
    // What fits goes in; a line break goes in whole or not at all. A run
    // of typed characters stays one step for undo, as the edit keeps it.
    if (pieces.size() == 1 && !pieces[0].breakWidth) {
        cur.insertText(pieces[0].text.left(room));
        setTextCursor(cur);
        ensureCursorVisible();
        return;
    }
    cur.beginEditBlock();
    cur.removeSelectedText();
    for (const Piece& p : pieces) {
        if (p.breakWidth) {
            if (room < p.breakWidth)
                break;
            cur.insertBlock(WithBreakWidth(cur.blockFormat(), p.breakWidth));
        } else {
            cur.insertText(p.text.left(room));
        }
        room -= p.Width();
        if (room <= 0)
            break;
    }
    cur.endEditBlock();
    setTextCursor(cur);
    ensureCursorVisible();
}

void CTTYEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText())
        return;
    InsertLimited(source->text());
}

int CTTYEdit::CharCodeOf(const QKeyEvent& e)
{
    const Qt::KeyboardModifiers mods = e.modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const bool alt = mods & Qt::AltModifier;
    if (mods & Qt::MetaModifier)
        return -1;
    if (alt && !ctrl)
        return -1;  // Alt+key belongs to the menus, not to the text

    switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (alt)
            return -1;
        if (!ctrl)
            return 0x0D;
        return shift ? -1 : 0x0A;
    case Qt::Key_Backspace:
        if (alt || (ctrl && shift))
            return -1;
        return ctrl ? 0x7F : 0x08;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return ctrl || alt ? -1 : 0x09;
    case Qt::Key_Escape:
        return alt ? -1 : 0x1B;
    default:
        break;
    }

    if (ctrl && !alt) {
        const int key = e.key();
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return key - Qt::Key_A + 1;
        switch (key) {
        case Qt::Key_Space:
            return 0x20;
        case Qt::Key_At:  // Ctrl+Shift+2
            return 0x00;
        case Qt::Key_AsciiCircum:  // Ctrl+Shift+6
            return 0x1E;
        case Qt::Key_Underscore:  // Ctrl+Shift+-
            return 0x1F;
        case Qt::Key_BracketLeft:
            return 0x1B;
        case Qt::Key_Backslash:
            return 0x1C;
        case Qt::Key_BracketRight:
            return 0x1D;
        default:
            return -1;
        }
    }

    // Plain and shifted keys, and Ctrl+Alt (AltGr) ones, carry their text.
    const QString text = e.text();
    if (text.size() != 1)
        return -1;
    const QChar c = text.front();
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
        return -1;
    return ByteOfChar(c);
}

bool CTTYEdit::event(QEvent* e)
{
    // Every key but Alt and Meta combinations is the console's, so that no
    // accelerator of the frame acts while the console has the focus.
    if (e->type() == QEvent::ShortcutOverride) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (!(k->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) || CharCodeOf(*k) >= 0 || IsUndoKey(*k)) {
            e->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(e);
}

bool CTTYEdit::IsUndoKey(const QKeyEvent& e)
{
    return e.key() == Qt::Key_Backspace && (e.modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
}

void CTTYEdit::keyPressEvent(QKeyEvent* e)
{
    // Alt+Backspace is the edit's own undo, also while the machine runs.
    if (IsUndoKey(*e)) {
        undo();
        e->accept();
        return;
    }
    const int ch = CharCodeOf(*e);
    if (ch >= 0) {
        OnChar(static_cast<UINT>(ch));
        e->accept();
        return;
    }
    if (IsEditingKey(*e) && !(e->modifiers() & Qt::AltModifier)) {
        QPlainTextEdit::keyPressEvent(e);
        return;
    }
    if (e->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) {
        e->ignore();
        return;
    }
    e->accept();  // other keys carry no character and do nothing here
}

void CTTYEdit::inputMethodEvent(QInputMethodEvent* e)
{
    // Composed characters (dead keys, compose sequences) arrive here whole.
    for (QChar c : e->commitString())
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            OnChar(static_cast<UINT>(ByteOfChar(c)));
    e->accept();
}
