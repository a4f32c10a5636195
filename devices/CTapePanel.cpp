#include "devices/CTapePanel.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <functional>

#include "platform/ConsoleFont.h"
#include "platform/ControlId.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

namespace {

constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kCream = qRgb(255, 255, 220);

const char kSaveTapeQuestion[] = "Save Tape ?";
const char kSetNewTape[] = "Set New Tape";
const char kUntitled[] = "untitled";

// Holes of a frame relative to the text column's right edge L: bit 7 first,
// the feed hole between bit 3 and bit 2 pushing the last three along.
constexpr int HoleX(int h) { return 8 + 12 * h + (h >= 5 ? 8 : 0); }
constexpr int kFeedLeft = 68;
constexpr int kStripLeft = 4;
constexpr int kStripRight = 112;  // excluded

// The one-pixel black frame of the display, and the picture inside it.
// Clicks and the wheel go through to the panel, as they go through the
// black-frame static the picture was first drawn in.
class TapeDisplay : public QWidget {
public:
    TapeDisplay(const CTapePanel& panel, QWidget* parent) : QWidget(parent), m_panel(panel)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);  // the picture covers every pixel
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(QRect(0, 0, width(), 1), QColor(kBlack));
        p.fillRect(QRect(0, height() - 1, width(), 1), QColor(kBlack));
        p.fillRect(QRect(0, 0, 1, height()), QColor(kBlack));
        p.fillRect(QRect(width() - 1, 0, 1, height()), QColor(kBlack));
        m_panel.DrawTape(p, m_panel.DisplayedHead());
    }

private:
    const CTapePanel& m_panel;
};

// The head's scroll bar. It tells the panel when a mouse gesture begins and
// after it has ended, so that the panel can settle the head; the wheel over
// it turns nothing (it goes on to the panel, which turns the tape only over
// the picture).
class TapeScrollBar : public QScrollBar {
public:
    explicit TapeScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {}

    std::function<void()> m_onPress;
    std::function<void()> m_onRelease;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::Wheel) {
            e->ignore();
            return true;
        }
        return QScrollBar::event(e);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        // Only the buttons the bar acts on begin a gesture; any other click
        // must not end one and step the head.
        const bool acts = e->button() == Qt::LeftButton ||
                          (e->button() == Qt::MiddleButton &&
                           style()->styleHint(QStyle::SH_ScrollBar_MiddleClickAbsolutePosition, nullptr, this));
        if (acts && !m_bGesture) {
            m_bGesture = true;
            if (m_onPress)
                m_onPress();
        }
        QScrollBar::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QScrollBar::mouseReleaseEvent(e);
        if (m_bGesture && e->buttons() == Qt::NoButton) {
            m_bGesture = false;
            if (m_onRelease)
                m_onRelease();
        }
    }

private:
    bool m_bGesture = false;
};

int ScrollCodeOf(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub:
        return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd:
        return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub:
        return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum:
        return SB_TOP;
    case QAbstractSlider::SliderToMaximum:
        return SB_BOTTOM;
    default:
        return SB_THUMBTRACK;
    }
}

// The character the head row shows for a byte; control codes show as a
// blank so the text keeps its three places.
QChar GlyphOf(BYTE b)
{
    if (b < 0x20 || (b >= 0x7F && b < 0xA0))
        return QLatin1Char(' ');
    return QChar(b);
}

} // namespace

CTapePanel::CTapePanel(TapeDevice& device, const char* name, QSize sizeDlu, QWidget* parent)
    : QWidget(parent), m_device(device)
{
    setObjectName(QLatin1String(name));
    // A left click on the picture takes the focus (see mousePressEvent), as
    // does the bar's View command. Not Qt's click focus, which any button
    // would trigger: a right click on the tape must not take the keys away
    // from the teletype.
    setFocusPolicy(Qt::TabFocus);
    // The templates' own font, for which their dialog units were drawn, so
    // that every caption fits its button.
    QFont dialogFont = font();
    dialogFont.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    dialogFont.setPointSize(8);
    setFont(dialogFont);
    m_sizeTemplate = Units().Size(sizeDlu.width(), sizeDlu.height());
    resize(m_sizeTemplate);

    // A 14-pixel em is the 16-pixel cell the head texts are measured in.
    m_font = ConsoleFont(14);

    m_device.m_onChanged = [this] { OnTapeChanged(); };
}

CTapePanel::~CTapePanel()
{
    m_device.m_onChanged = nullptr;
}

void CTapePanel::AddControl(QWidget* w, int nId, const char* name, QRect rcDlu, Anchor anchor)
{
    w->setObjectName(QLatin1String(name));
    SetControlId(*w, nId);
    const QRect rc = Units().Rect(rcDlu.x(), rcDlu.y(), rcDlu.width(), rcDlu.height());
    m_placed.push_back({w, rc, anchor});
    w->setGeometry(rc);
}

void CTapePanel::AddDisplay(int nId, QRect rcDlu)
{
    m_wndDisplay = new TapeDisplay(*this, this);
    AddControl(m_wndDisplay, nId, "Display", rcDlu, Anchor::Stretch);
}

void CTapePanel::AddScrollBar(int nId, QRect rcDlu)
{
    auto* bar = new TapeScrollBar(this);
    // The head moves by one frame for a line and for a page alike.
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setContextMenuPolicy(Qt::NoContextMenu);
    bar->m_onPress = [this] { BeginTracking(); };
    bar->m_onRelease = [this] { EndTracking(); };
    connect(bar, &QAbstractSlider::actionTriggered, this, [this](int action) { OnVScroll(ScrollCodeOf(action)); });
    connect(bar, &QAbstractSlider::sliderReleased, this, [this] { OnVScroll(SB_THUMBPOSITION); });
    // Meanwhile the picture follows the tracking position.
    connect(bar, &QAbstractSlider::valueChanged, this, [this] {
        if (m_bTracking)
            RedrawDisplay();
    });
    m_wndScroll = bar;
    AddControl(bar, nId, "Scroll", rcDlu, Anchor::RightEdge);
}

QPushButton* CTapePanel::AddButton(int nId, const char* name, const char* text, QRect rcDlu)
{
    auto* button = new QPushButton(QString::fromLatin1(text), this);
    AddControl(button, nId, name, rcDlu, Anchor::BottomLeft);
    return button;
}

QSize CTapePanel::sizeHint() const { return m_sizeTemplate; }

void CTapePanel::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    LayOut();
}

QSize CTapePanel::minimumSizeHint() const
{
    // The template's width, which its buttons span, and its height less
    // what the picture gives up down to a few rows.
    QSize size = m_sizeTemplate;
    for (const Placed& p : m_placed)
        if (p.anchor == Anchor::Stretch)
            size.rheight() -= std::max(0, p.rc.height() - kMinPictureHeight);
    return size;
}

void CTapePanel::LayOut()
{
    // The buttons and the box stay at the bottom left whatever the size,
    // the picture and the scroll bar give or take the difference.
    const int dx = width() - m_sizeTemplate.width();
    const int dy = height() - m_sizeTemplate.height();
    auto atLeastEmpty = [](QRect r) {
        return QRect(r.topLeft(), QSize(std::max(0, r.width()), std::max(0, r.height())));
    };
    for (const Placed& p : m_placed) {
        switch (p.anchor) {
        case Anchor::Stretch:
            p.w->setGeometry(atLeastEmpty(p.rc.adjusted(0, 0, dx, dy)));
            break;
        case Anchor::RightEdge:
            p.w->setGeometry(atLeastEmpty(p.rc.translated(dx, 0).adjusted(0, 0, 0, dy)));
            break;
        case Anchor::BottomLeft:
            p.w->setGeometry(p.rc.translated(0, dy));
            break;
        }
    }
}

void CTapePanel::mousePressEvent(QMouseEvent* e)
{
    // So that the wheel turns the tape after a click on the picture.
    if (e->button() == Qt::LeftButton)
        setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(e);
}

void CTapePanel::wheelEvent(QWheelEvent* e)
{
    OnMouseWheel(e->angleDelta().y(), e->globalPosition().toPoint());
    e->accept();
}

bool CTapePanel::OnMouseWheel(int zDelta, QPoint globalPos)
{
    if (!m_wndDisplay)
        return false;
    const QRect display(m_wndDisplay->mapToGlobal(QPoint(0, 0)), m_wndDisplay->size());
    if (!display.contains(globalPos))
        return false;
    return m_device.TurnWheel(zDelta);
}

void CTapePanel::BeginTracking() { m_bTracking = true; }

void CTapePanel::EndTracking()
{
    if (m_bTracking)
        OnVScroll(SB_ENDSCROLL);
}

void CTapePanel::OnVScroll(int nSBCode)
{
    if (nSBCode != SB_ENDSCROLL) {
        m_device.NoteScroll(nSBCode, m_device.Head());
        RedrawDisplay();
        return;
    }
    m_bTracking = false;
    // The bar took its tracking position as its own; that is the head now,
    // or one frame on when the bar stood still.
    m_device.EndScroll(m_wndScroll ? m_wndScroll->sliderPosition() : m_device.Head());
}

int CTapePanel::DisplayedHead() const
{
    return m_bTracking && m_wndScroll ? m_wndScroll->sliderPosition() : m_device.Head();
}

void CTapePanel::RedrawDisplay()
{
    if (m_wndDisplay)
        m_wndDisplay->update();
}

void CTapePanel::OnTapeChanged()
{
    if (m_wndScroll) {
        const QSignalBlocker block(m_wndScroll);
        const int first = m_device.FirstFrame();
        // A tape of no frames keeps the bar on its first frame number.
        const int last = std::max(first, m_device.LastFrame());
        if (m_wndScroll->minimum() != first || m_wndScroll->maximum() != last)
            m_wndScroll->setRange(first, last);
        // The user's gesture owns the bar until it ends.
        if (!m_bTracking)
            m_wndScroll->setValue(m_device.Head());
    }
    RedrawDisplay();
}

void CTapePanel::DrawTape(QPainter& p, int nHead) const
{
    if (!m_wndDisplay)
        return;
    const QRect R = m_wndDisplay->rect().adjusted(1, 1, -1, -1);
    if (R.isEmpty())
        return;
    const PaperTape& tape = m_device.m_tape;
    const QFontMetrics metrics(m_font);
    const int w = metrics.horizontalAdvance(QStringLiteral("00000"));
    const int c = metrics.height();
    const int L = R.left() + w;
    const int n = R.height() / kRowPitch;
    const int h = n / 2;

    // Rectangles given by their excluded right and bottom edges; the strip
    // of a long tape reaches far beyond the picture, so everything is cut
    // to it before it reaches the paint engine.
    auto fill = [&](int left, int top, int right, int bottom, QRgb colour) {
        const QRect r = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)) & R;
        if (!r.isEmpty())
            p.fillRect(r, QColor(colour));
    };

    p.save();
    p.setClipRect(R);
    p.setRenderHint(QPainter::Antialiasing, false);

    // The strip begins 4 pixels above the row of the tape's first frame and
    // ends 2 pixels below the row after its last.
    const int sTop = R.top() + kRowPitch * (tape.nStart - nHead + h) - 4;
    const int sBottom = R.top() + kRowPitch * (tape.nStart + tape.nLength - nHead + h) + 2;
    fill(L + kStripLeft + 1, sTop, L + kStripRight - 1, sBottom, kCream);
    fill(R.left(), R.top(), L + kStripLeft, R.bottom() + 1, kWhite);
    fill(L + kStripRight, R.top(), R.right() + 1, R.bottom() + 1, kWhite);
    fill(L + kStripLeft, R.top(), L + kStripRight, sTop, kWhite);
    fill(L + kStripLeft, sBottom, L + kStripRight, R.bottom() + 1, kWhite);

    const int first = tape.nStart;
    const int end = tape.nStart + tape.nLength;
    for (int k = 0; k <= n; ++k) {
        const int i = nHead - h + k;
        if (i < first || i >= end)
            continue;
        const int y = R.top() + kRowPitch * k;
        const bool atHead = i == nHead;
        const QColor ink(atHead ? kRed : kBlack);
        p.setPen(ink);
        p.setBrush(ink);
        const BYTE frame = tape.abFrames[i];
        // An unpunched hole is cream on cream: nothing to draw.
        for (int hole = 0; hole < 8; ++hole)
            if (frame & (0x80 >> hole))
                p.drawEllipse(QRect(L + HoleX(hole), y, 7, 7));
        p.drawEllipse(QRect(L + kFeedLeft, y + 2, 3, 3));
        if (!atHead)
            continue;

        p.setFont(m_font);
        p.setPen(QColor(kBlack));
        p.setBackgroundMode(Qt::OpaqueMode);
        p.setBackground(QColor(kWhite));
        const int t = y + 8 - (3 * c) / 4;
        const int x = R.left() + 2;
        const QString texts[3] = {
            QString::asprintf("%05d", nHead),
            QString::asprintf("[%02X]", frame),
            QStringLiteral("(") + GlyphOf(frame) + QStringLiteral(")"),
        };
        for (int line = 0; line < 3; ++line)
            p.drawText(QPoint(x, t + line * c + metrics.ascent()), texts[line]);

        // The system's dotted one-pixel pen: three pixels on, three off, the
        // gaps in the background colour like the texts' cells.
        QPen dotted{QColor(kRed)};
        dotted.setWidth(1);
        dotted.setDashPattern({3.0, 3.0});
        p.setPen(dotted);
        p.drawLine(QPoint(R.left() + 2, y + 10), QPoint(L + kStripRight - 1, y + 10));
        p.setBackgroundMode(Qt::TransparentMode);
    }

    // The strip's border, over the rows.
    fill(L + kStripLeft, sTop, L + kStripRight, sTop + 1, kBlack);
    fill(L + kStripLeft, sBottom - 1, L + kStripRight, sBottom, kBlack);
    fill(L + kStripLeft, sTop, L + kStripLeft + 1, sBottom, kBlack);
    fill(L + kStripRight - 1, sTop, L + kStripRight, sBottom, kBlack);
    p.restore();
}

void CTapePanel::OnNewTape()
{
    const TapeSaveAnswer answer = AskSaveTape();
    m_device.NewTape(answer, [this](int nFirst, int nCount) { return SaveTapeFile(nFirst, nCount); });
}

void CTapePanel::OnCutSave()
{
    const TapeSaveAnswer answer = AskSaveTape();
    m_device.CutSave(
        answer, [this](int nFirst, int nCount) { return SaveTapeFile(nFirst, nCount); },
        [] { AfxMessageBox(QString::fromLatin1(kSetNewTape), MB_OK | MB_ICONINFORMATION); });
}

TapeSaveAnswer CTapePanel::AskSaveTape()
{
    switch (AfxMessageBox(QString::fromLatin1(kSaveTapeQuestion), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        return TapeSaveAnswer::YES;
    case IDNO:
        return TapeSaveAnswer::NO;
    default:
        return TapeSaveAnswer::CANCEL;
    }
}

bool CTapePanel::SaveTapeFile(int nFirst, int nCount)
{
    const QString path = RunFileDialog(FileDialogMode::Save, QString::fromLatin1(kTapeFilter),
                                       QString::fromLatin1(kSaveTapeCaption), QString::fromLatin1(kUntitled));
    if (path.isEmpty())
        return false;
    const std::string error = m_device.SaveTapeFile(LocalPath(path), nFirst, nCount);
    if (!error.empty()) {
        // Reported here and counted as no save, so the tape stays as it was.
        ReportFileError(error);
        return false;
    }
    return true;
}
