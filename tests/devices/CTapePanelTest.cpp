// The three tape panels over their device models: the scroll bar bound to
// the head, the wheel, the picture, the layout, and the buttons with their
// questions and file dialogs answered in advance.
#include "devices/CTapePanel.h"

#include "app/CMainFrame.h"
#include "panel/CZintalView.h"

#include <QApplication>
#include <QCheckBox>
#include <QDockWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "ScratchDir.h"
#include "devices/CDialogHTP.h"
#include "devices/CDialogPTR.h"
#include "devices/CDialogTape.h"
#include "devices/TapeFile.h"
#include "machine/MachineState.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/WavePlayer.h"
#include "res/resource.h"

namespace {

// The colours the picture uses: red marks the head row, cream the strip, black holes and borders,
// white the background.
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kCream = qRgb(255, 255, 220);

// Panels as big as they stand in their docking bars, shown, with their
// clicks recorded instead of played.
class TapePanels : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Sounds are recorded by id instead of played.
        WavePlayer::SetRecorder([this](int id) { m_sounds.push_back(id); });
        // Sound on, so key clicks reach the recorder; g_machine is global state.
        g_machine.bSound = TRUE;
        m_htp = std::make_unique<CDialogHTP>(m_punch);
        m_ptr = std::make_unique<CDialogPTR>(m_reader);
        m_mtr = std::make_unique<CDialogTape>(m_teletype);
        for (CTapePanel* p : Panels()) {
            // About the size the panels have in their docking bars.
            p->resize(196, 300);
            p->show();
        }
        // Waits for the last panel shown to be exposed, so grabs and clicks act on a real window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_mtr.get()));
    }
    void TearDown() override
    {
        m_htp.reset();
        m_ptr.reset();
        m_mtr.reset();
        // The panels go before the recorder is cleared.
        WavePlayer::SetRecorder(nullptr);
    }

    std::vector<CTapePanel*> Panels() const { return {m_htp.get(), m_ptr.get(), m_mtr.get()}; }

    template <class W>
    static W* Control(CTapePanel& panel, const char* name)
    {
        // Controls are found by object name; a missing one fails the test and yields null.
        W* w = panel.findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    static void Click(QWidget* w, QPoint at = {})
    {
        // A null point means the centre of the widget.
        QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
    }

    // The wheel turned over a point of the panel, delivered to whatever
    // widget lies there, as the window system delivers it.
    static void Wheel(CTapePanel& panel, QPoint at, int delta)
    {
        // childAt gives the deepest child at the point; empty space belongs to the panel itself.
        QWidget* target = panel.childAt(at);
        if (!target)
            target = &panel;
        const QPoint local = target->mapFrom(&panel, at);
        // A vertical angle delta, where 120 is one notch of a standard wheel.
        QWheelEvent e(local, panel.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &e);
    }

    // A part of the scroll bar as the style lays it out.
    static QPoint PartOf(QScrollBar* bar, QStyle::SubControl part)
    {
        // The option is filled as the bar itself would fill it, so the style gives the same
        // rectangles it paints.
        QStyleOptionSlider opt;
        opt.initFrom(bar);
        opt.orientation = bar->orientation();
        opt.minimum = bar->minimum();
        opt.maximum = bar->maximum();
        opt.sliderPosition = bar->sliderPosition();
        opt.sliderValue = bar->value();
        opt.singleStep = bar->singleStep();
        opt.pageStep = bar->pageStep();
        opt.upsideDown = bar->invertedAppearance();
        opt.subControls = QStyle::SC_All;
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, bar).center();
    }

    TapePunch m_punch;
    TapeReader m_reader;
    TeletypeTape m_teletype;
    std::unique_ptr<CDialogHTP> m_htp;
    std::unique_ptr<CDialogPTR> m_ptr;
    std::unique_ptr<CDialogTape> m_mtr;
    std::vector<int> m_sounds;
};

// Where the picture puts things, in the panel's coordinates.
struct Picture {
    // The picture's inner rectangle, the strip's left edge after a text column five digits wide,
    // and the head row, placed at a whole row pitch near the middle: with a pitch of 12 and a
    // height of 190, 15 rows fit and the head row starts 7 × 12 = 84 pixels down.
    explicit Picture(const CTapePanel& panel)
    {
        R = panel.Display()->geometry().adjusted(1, 1, -1, -1);
        L = R.left() + QFontMetrics(panel.m_font).horizontalAdvance(QStringLiteral("00000"));
        headTop = R.top() + CTapePanel::kRowPitch * ((R.height() / CTapePanel::kRowPitch) / 2);
        image = const_cast<CTapePanel&>(panel).grab().toImage();
    }
    // The centre of data hole 'bit' (7 leftmost) of the row 'rows' below the head.
    QRgb Hole(int bit, int rows = 0) const
    {
        // Holes run left to right from bit 7, 12 pixels apart, with an 8-pixel gap after the fifth
        // one for the feed hole; bit 7 gives x = L + 12, bit 2 gives L + 80, and the feed hole
        // sits at L + 70.
        const int h = 7 - bit;
        const int x = L + 8 + 12 * h + (h >= 5 ? 8 : 0) + 4;
        // 4 pixels into the hole's row and column.
        return image.pixel(x, headTop + 12 * rows + 4);
    }
    QRgb FeedHole(int rows = 0) const { return image.pixel(L + 70, headTop + 12 * rows + 4); }
    // A strip pixel between the holes.
    QRgb Strip(int rows = 0) const { return image.pixel(L + 66, headTop + 12 * rows + 4); }
    bool TextInk() const
    {
        // Looks for black text near the head row, to the left of the strip.
        for (int y = headTop - 8; y < headTop + 24; ++y)
            for (int x = R.left() + 2; x < L; ++x)
                if (image.pixel(x, y) == kBlack)
                    return true;
        return false;
    }

    QRect R;
    int L;
    int headTop;
    QImage image;
};

TEST_F(TapePanels, StartWithTheirControlsAndTheHeadOnFrame0OfTheWholeTape)
{
    // Each panel's object name and its visible buttons with their captions.
    const struct {
        CTapePanel* panel;
        const char* name;
        std::vector<std::pair<const char*, const char*>> buttons;
    } cases[] = {
        {m_htp.get(), "HTPPanel", {{"NewTape", "New Tape"}, {"CutSave", "Cut ( Save )"}}},
        {m_ptr.get(), "PTRPanel", {{"OpenTape", "Open Tape"}}},
        {m_mtr.get(), "MTRPanel", {{"NewTape", "New Tape"}, {"CutSave", "Cut ( Save )"}, {"RubOut", "Rub Out"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.panel->objectName(), QLatin1String(c.name));
        QScrollBar* bar = c.panel->ScrollBar();
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->maximum(), kLastTapeFrame);
        EXPECT_EQ(bar->value(), 0);
        EXPECT_EQ(bar->singleStep(), 1);
        EXPECT_EQ(bar->pageStep(), 1);
        for (const auto& [name, text] : c.buttons) {
            auto* button = Control<QPushButton>(*c.panel, name);
            EXPECT_EQ(button->text(), QLatin1String(text));
            EXPECT_TRUE(button->isVisible());
        }
    }
    // The punch's fourth button lies over the picture and never shows.
    EXPECT_FALSE(Control<QPushButton>(*m_htp, "PunchSL")->isVisible());
    // Nothing sits over the picture, so the hidden button cannot take clicks there.
    EXPECT_EQ(m_htp->childAt(Picture(*m_htp).R.topLeft() + QPoint(10, 10)), nullptr);
    auto* on = Control<QCheckBox>(*m_mtr, "On");
    EXPECT_EQ(on->text(), QStringLiteral("ON"));
    EXPECT_FALSE(on->isChecked());
}

TEST_F(TapePanels, GrowingStretchesThePictureAndKeepsTheControlsAtTheirEdges)
{
    // Template sizes in dialog units of the 8-point font.
    EXPECT_EQ(m_htp->sizeHint(), QSize(168, 245));
    EXPECT_EQ(m_mtr->sizeHint(), QSize(168, 273));
    // Dialog units become pixels: (4, 132, 50, 14) gives (6, 215, 75, 23).
    EXPECT_EQ(CTapePanel::Units().Rect(4, 132, 50, 14), QRect(6, 215, 75, 23));

    CTapePanel& panel = *m_mtr;
    panel.resize(panel.sizeHint());
    QWidget* display = panel.Display();
    QWidget* bar = panel.ScrollBar();
    const std::vector<QWidget*> corner = {Control<QWidget>(panel, "NewTape"), Control<QWidget>(panel, "CutSave"),
                                          Control<QWidget>(panel, "RubOut"), Control<QWidget>(panel, "On")};
    const QRect display0 = display->geometry();
    const QRect bar0 = bar->geometry();
    std::vector<QRect> corner0;
    for (QWidget* w : corner)
        corner0.push_back(w->geometry());
    EXPECT_EQ(display0, CTapePanel::Units().Rect(4, 4, 90, 120));
    EXPECT_EQ(bar0, QRect(146, 7, 17, 195));
    EXPECT_EQ(corner0[0], QRect(6, 215, 75, 23));

    // Growing by 40 by 60: the picture takes both, the bar moves right and grows taller, and the
    // buttons move down 60.
    panel.resize(panel.sizeHint() + QSize(40, 60));
    EXPECT_EQ(display->geometry(), display0.adjusted(0, 0, 40, 60));
    EXPECT_EQ(bar->geometry(), bar0.translated(40, 0).adjusted(0, 0, 0, 60));
    for (size_t i = 0; i < corner.size(); ++i)
        EXPECT_EQ(corner[i]->geometry(), corner0[i].translated(0, 60)) << corner[i]->objectName().toStdString();
}

TEST_F(TapePanels, AtTheirSmallestTheButtonsStayInsideAndAFewRowsShow)
{
    for (CTapePanel* panel : Panels()) {
        SCOPED_TRACE(panel->objectName().toStdString());
        const QSize least = panel->minimumSizeHint();
        // The width never shrinks below the hint; only the height can.
        EXPECT_EQ(least.width(), panel->sizeHint().width());
        EXPECT_LT(least.height(), panel->sizeHint().height());
        panel->resize(panel->sizeHint());
        std::vector<std::pair<QWidget*, QRect>> corner;
        for (QWidget* w : panel->findChildren<QAbstractButton*>())
            if (!w->isHidden())   // the punch's hidden button never shows
                corner.emplace_back(w, w->geometry());
        ASSERT_FALSE(corner.empty());
        // Shrinking moves the buttons up with the bottom edge, as growing
        // moves them down; the picture keeps a few rows above them.
        for (int dy : {least.height() - panel->sizeHint().height(), -10}) {
            panel->resize(panel->sizeHint() + QSize(0, dy));
            for (const auto& [w, rc] : corner) {
                EXPECT_EQ(w->geometry(), rc.translated(0, dy)) << w->objectName().toStdString();
                EXPECT_TRUE(panel->rect().contains(w->geometry())) << w->objectName().toStdString();
                // The picture ends above every button.
                EXPECT_LT(panel->Display()->geometry().bottom(), w->geometry().top());
            }
            EXPECT_GE(panel->Display()->height(), CTapePanel::kMinPictureHeight);
        }
    }
}

TEST(TapePanelsInTheFrame, ButtonsStayClickableInAShortBar)
{
    // Sound is off for the frame and turned back on at the end.
    g_machine.bSound = FALSE;
    CMainFrame frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // Two frame sizes; the smaller makes the docking bars short.
    for (QSize size : {QSize(1000, 560), QSize(800, 420)}) {
        frame.resize(size);
        QApplication::processEvents();
        for (CTapePanel* panel : {static_cast<CTapePanel*>(frame.m_dlgTape),
                                  static_cast<CTapePanel*>(frame.m_dlgPTR)}) {
            for (QAbstractButton* button : panel->findChildren<QAbstractButton*>()) {
                if (button->isHidden())
                    continue;
                SCOPED_TRACE(button->text().toStdString());
                EXPECT_TRUE(panel->rect().contains(button->geometry())) << size.width() << "x" << size.height();
                // Some of the button shows, so no other widget covers it.
                EXPECT_FALSE(button->visibleRegion().isEmpty());
            }
        }
    }
    g_machine.bSound = TRUE;
}

TEST_F(TapePanels, AClickOnThePictureTakesTheFocusAndAButtonTakesItsOwnClick)
{
    CTapePanel& panel = *m_htp;
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    panel.clearFocus();
    Click(&panel, panel.Display()->geometry().center());
    EXPECT_TRUE(panel.hasFocus());

    // The "Save Tape ?" question is answered Cancel, so nothing else happens.
    MessageBoxSeam boxes({IDCANCEL});
    auto* newTape = Control<QPushButton>(panel, "NewTape");
    Click(newTape);
    ASSERT_EQ(boxes.m_calls.size(), 1u);
    // The button took focus from the panel.
    EXPECT_FALSE(panel.hasFocus());

    // Only the left button takes it: the keys stay where they were.
    ASSERT_TRUE(newTape->hasFocus());
    // Right and middle clicks on the picture leave focus where it was.
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(&panel, button, {}, panel.Display()->geometry().center());
        EXPECT_TRUE(newTape->hasFocus()) << button;
        EXPECT_FALSE(panel.hasFocus()) << button;
    }
}

TEST_F(TapePanels, TheWheelOverThePictureTurnsTheTapeOneFramePerNotch)
{
    CTapePanel& panel = *m_ptr;
    const QPoint picture = panel.Display()->geometry().center();
    // One notch away from the user moves back a frame and toward moves forward; half a notch does
    // nothing; frame 0 cannot go back; the picture's corner counts, but the scroll bar and a
    // button do not pass the wheel on.
    const struct {
        int from;
        QPoint at;
        int delta;
        int to;
    } cases[] = {
        {10, picture, 120, 9},
        {10, picture, 240, 8},
        {10, picture, -120, 11},
        {10, picture, 60, 10},
        {10, panel.Display()->geometry().topLeft(), 120, 9},  // the frame counts
        {0, picture, 120, 0},
        {10, panel.ScrollBar()->geometry().center(), 120, 10},
        {10, Control<QWidget>(panel, "OpenTape")->geometry().center(), -120, 10},
    };
    for (const auto& c : cases) {
        m_reader.SetHead(c.from);
        Wheel(panel, c.at, c.delta);
        EXPECT_EQ(m_reader.Head(), c.to) << c.from << " " << c.delta;
        EXPECT_EQ(panel.ScrollBar()->value(), c.to);
    }
}

TEST_F(TapePanels, ArrowsAndPageAreaStepTheHeadOneFrame)
{
    CTapePanel& panel = *m_htp;
    QScrollBar* bar = panel.ScrollBar();
    m_punch.SetHead(10);
    const struct {
        QStyle::SubControl part;
        int to;
    } cases[] = {
        {QStyle::SC_ScrollBarAddLine, 11},
        {QStyle::SC_ScrollBarSubLine, 10},
        {QStyle::SC_ScrollBarAddPage, 11},
        {QStyle::SC_ScrollBarSubPage, 10},
    };
    // The page step is 1, so a click in the page area moves one frame, like an arrow.
    for (const auto& c : cases) {
        Click(bar, PartOf(bar, c.part));
        EXPECT_EQ(m_punch.Head(), c.to) << c.part;
        EXPECT_EQ(bar->value(), c.to);
    }
    // On the last frame the arrow leaves the head where it is.
    m_punch.SetHead(kLastTapeFrame);
    Click(bar, PartOf(bar, QStyle::SC_ScrollBarAddLine));
    EXPECT_EQ(m_punch.Head(), kLastTapeFrame);

    // A bar that reports a step without moving gets its frame at the end.
    m_punch.SetHead(20);
    // A line step reported with no move is remembered and applied at the end of the scroll: 20
    // becomes 21.
    panel.OnVScroll(SB_LINEDOWN);
    panel.OnVScroll(SB_ENDSCROLL);
    EXPECT_EQ(m_punch.Head(), 21);
    EXPECT_EQ(bar->value(), 21);

    // A right click is no gesture of the bar: the step remembered above
    // stays unused.
    m_punch.SetHead(20);
    // A right click on the page area leaves the head on 20.
    QTest::mouseClick(bar, Qt::RightButton, {}, PartOf(bar, QStyle::SC_ScrollBarAddPage));
    EXPECT_EQ(m_punch.Head(), 20);
}

TEST_F(TapePanels, DraggingTheThumbShowsTheTrackingFrameAndSettlesTheHeadOnRelease)
{
    CTapePanel& panel = *m_ptr;
    QScrollBar* bar = panel.ScrollBar();
    // A fixed height keeps layout changes from shifting the thumb's travel.
    bar->setFixedHeight(bar->height());  // keeps the thumb's travel steady
    // A 100-frame tape makes the range short, so a 40-pixel drag moves the thumb by whole frames.
    m_reader.MountTape(std::vector<BYTE>(100, 0x41).data(), 100);
    const QPoint thumb = PartOf(bar, QStyle::SC_ScrollBarSlider);
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
    // A move with the left button held, as a drag sends it.
    QMouseEvent move(QEvent::MouseMove, QPointF(thumb + QPoint(0, 40)), bar->mapToGlobal(QPointF(thumb + QPoint(0, 40))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    const int tracking = bar->sliderPosition();
    ASSERT_GT(tracking, 0);
    EXPECT_EQ(m_reader.Head(), 0);  // not yet
    // While dragging, the picture shows the thumb's frame, not the head's.
    EXPECT_EQ(panel.DisplayedHead(), tracking);

    // A frame read meanwhile leaves the user's thumb alone.
    m_reader.ReadFrame();
    EXPECT_EQ(bar->sliderPosition(), tracking);

    QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb + QPoint(0, 40));
    // Releasing the thumb moves the head to the frame dragged to.
    EXPECT_EQ(m_reader.Head(), tracking);
    EXPECT_EQ(panel.DisplayedHead(), tracking);
    EXPECT_EQ(bar->value(), tracking);
}

TEST_F(TapePanels, ThePictureShowsTheFrameUnderTheHeadInRed)
{
    // A fresh punch: nothing above the tape's start, the strip's top line 4
    // pixels above the head row, no hole but the red feed hole.
    {
        Picture pic(*m_htp);
        EXPECT_EQ(pic.FeedHole(), kRed);
        EXPECT_EQ(pic.Hole(7), kCream);
        EXPECT_EQ(pic.Hole(0), kCream);
        EXPECT_EQ(pic.Strip(), kCream);
        EXPECT_EQ(pic.FeedHole(1), kBlack);
        EXPECT_EQ(pic.Strip(-1), kWhite);
        // The strip's top border lies 4 pixels above the head row, with white just above it.
        EXPECT_EQ(pic.image.pixel(pic.L + 30, pic.headTop - 4), kBlack);
        EXPECT_EQ(pic.image.pixel(pic.L + 30, pic.headTop - 5), kWhite);
        EXPECT_TRUE(pic.TextInk());
        // The head line under the row: three red pixels and three white,
        // over the text column and the cream strip alike (the strip's
        // border crosses it).
        for (int x = pic.R.left() + 2; x < pic.L + 110; ++x) {
            // L + 4 is excluded because the strip's border crosses the head line there; elsewhere
            // the dashes repeat every six pixels: x = left + 2 is red, left + 5 white.
            if (x != pic.L + 4) {
                EXPECT_EQ(pic.image.pixel(x, pic.headTop + 10), (x - pic.R.left() - 2) / 3 % 2 ? kWhite : kRed)
                    << x;
            }
        }
    }
    // The reader on frame 65 (0x41): red holes at bits 6 and 0; frame 66
    // (0x42) below it in black.
    {
        m_reader.SetHead(65);
        Picture pic(*m_ptr);
        for (int bit = 0; bit < 8; ++bit) {
            EXPECT_EQ(pic.Hole(bit), (bit == 6 || bit == 0) ? kRed : kCream) << bit;
            // Frame 66 sets bits 6 and 1.
            EXPECT_EQ(pic.Hole(bit, 1), (bit == 6 || bit == 1) ? kBlack : kCream) << bit;
        }
        // Frame 64 above the head is drawn in black.
        EXPECT_EQ(pic.FeedHole(-1), kBlack);
    }
    // Every hole of 0xFF, and the frames cut off above the head are gone.
    {
        m_teletype.PunchAtHead(0xFF);
        m_teletype.PunchAtHead(0xFF);
        m_teletype.SetHead(1);
        // The cut leaves the head at 2, so the punch after it fills frame 2 and moves the head on;
        // SetHead brings it back.
        m_teletype.CutSave(TapeSaveAnswer::NO, nullptr, nullptr);  // the tape now begins at 2
        m_teletype.PunchAtHead(0xFF);
        m_teletype.SetHead(2);
        Picture pic(*m_mtr);
        for (int bit = 0; bit < 8; ++bit)
            EXPECT_EQ(pic.Hole(bit), kRed) << bit;
        // Frame 1 was cut off, so the row above shows only background.
        EXPECT_EQ(pic.Hole(7, -1), kWhite);
        EXPECT_EQ(pic.FeedHole(-1), kWhite);
    }
}

TEST_F(TapePanels, APictureOfATapeOfNoFramesIsAnEmptyStrip)
{
    // A tape of no frames: the scroll range is 0 to 0.
    m_reader.MountTape(nullptr, 0);
    EXPECT_EQ(m_ptr->ScrollBar()->minimum(), 0);
    EXPECT_EQ(m_ptr->ScrollBar()->maximum(), 0);
    // A cream band 6 pixels high in its black frame, where the row of frame
    // 0 would be, and no hole.
    Picture pic(*m_ptr);
    EXPECT_EQ(pic.image.pixel(pic.L + 30, pic.headTop - 5), kWhite);
    EXPECT_EQ(pic.image.pixel(pic.L + 30, pic.headTop - 4), kBlack);
    EXPECT_EQ(pic.image.pixel(pic.L + 30, pic.headTop - 3), kCream);
    EXPECT_EQ(pic.image.pixel(pic.L + 30, pic.headTop), kCream);
    EXPECT_EQ(pic.image.pixel(pic.L + 30, pic.headTop + 1), kBlack);
    // No feed hole and no frame number are drawn.
    EXPECT_EQ(pic.FeedHole(), kWhite);
    EXPECT_FALSE(pic.TextInk());
}

// "New Tape" and "Cut ( Save )" of the punch and the teletype tape unit,
// each with a frame punched at 0 and the head on 100 beforehand.
struct SaveCase {
    const char* name;
    const char* button;
    int answer;              // to "Save Tape ?"
    const char* file;        // chosen in the save dialog; "" cancels it, nullptr: no dialog expected
    int writtenBytes;        // -1: no file written
    bool changed;            // false: tape and head as they were
    int first;               // the tape's first frame afterwards
    // The head afterwards, which the scroll bar's value must match.
    int head;
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class TapePanelSaves : public TapePanels, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(TapePanelSaves, AskFirstAndChangeNothingUnlessTheSaveHappened)
{
    const SaveCase& c = GetParam();
    ScratchDir dir;
    for (auto [panel, device] : {std::pair<CTapePanel*, TapeDevice*>{m_htp.get(), &m_punch},
                                 std::pair<CTapePanel*, TapeDevice*>{m_mtr.get(), &m_teletype}}) {
        SCOPED_TRACE(panel->objectName().toStdString());
        // Answered No with no prompt, leaving a blank tape to start from.
        device->NewTape(TapeSaveAnswer::NO, nullptr);
        device->PunchAtHead(0x81);
        device->SetHead(100);
        // Each panel gets its own file name, so the two loops do not share a file.
        const std::string path = dir.File(panel->objectName().toStdString() + "-" + (c.file ? c.file : "x"));

        MessageBoxSeam boxes({c.answer});
        FileDialogSeam dialogs;
        // A chosen path, or an empty one, which cancels the dialog.
        if (c.file)
            dialogs.Queue(*c.file ? QString::fromStdString(path) : QString());
        Click(Control<QPushButton>(*panel, c.button));

        ASSERT_GE(boxes.m_calls.size(), 1u);
        EXPECT_EQ(boxes.m_calls[0].text, QStringLiteral("Save Tape ?"));
        EXPECT_EQ(boxes.m_calls[0].nType, MB_YESNOCANCEL | MB_ICONQUESTION);
        ASSERT_EQ(dialogs.m_calls.size(), c.file ? 1u : 0u);
        if (c.file) {
            EXPECT_EQ(dialogs.m_calls[0].mode, FileDialogMode::Save);
            EXPECT_EQ(dialogs.m_calls[0].caption, QStringLiteral("Save Tape File"));
            EXPECT_EQ(dialogs.m_calls[0].initialName, QStringLiteral("untitled"));
            EXPECT_EQ(dialogs.m_calls[0].filters, QtFileFilters(QString::fromLatin1(CTapePanel::kTapeFilter)));
        }
        if (c.writtenBytes >= 0) {
            const std::vector<BYTE> bytes = ScratchDir::Get(path);
            ASSERT_EQ(static_cast<int>(bytes.size()), c.writtenBytes);
            EXPECT_EQ(bytes[0], 0x81);
        } else {
            EXPECT_FALSE(std::filesystem::exists(path));
        }
        // Only the question was asked: no error box followed.
        EXPECT_EQ(boxes.m_calls.size(), 1u);
        if (!c.changed) {
            EXPECT_EQ(device->m_tape.abFrames[0], 0x81);
        }
        EXPECT_EQ(device->FirstFrame(), c.first);
        EXPECT_EQ(device->Head(), c.head);
        EXPECT_EQ(panel->ScrollBar()->minimum(), c.first);
        EXPECT_EQ(panel->ScrollBar()->maximum(), kLastTapeFrame);
        EXPECT_EQ(panel->ScrollBar()->value(), c.head);
    }
}

// Saving from New Tape writes every frame; a cut with the head on 100 writes 100 frames and leaves
// the tape starting at 101 with the head there; Cancel and a cancelled dialog leave both alone.
INSTANTIATE_TEST_SUITE_P(
    NewTapeAndCut, TapePanelSaves,
    ::testing::Values(SaveCase{"new, no", "NewTape", IDNO, nullptr, -1, true, 0, 0},
                      SaveCase{"new, cancel", "NewTape", IDCANCEL, nullptr, -1, false, 0, 100},
                      SaveCase{"new, yes", "NewTape", IDYES, "new.ptp", kTapeFrames, true, 0, 0},
                      SaveCase{"new, yes, dialog cancelled", "NewTape", IDYES, "", -1, false, 0, 100},
                      SaveCase{"cut, yes", "CutSave", IDYES, "cut.ptp", 100, true, 101, 101},
                      SaveCase{"cut, no", "CutSave", IDNO, nullptr, -1, true, 101, 101},
                      SaveCase{"cut, cancel", "CutSave", IDCANCEL, nullptr, -1, false, 0, 100},
                      SaveCase{"cut, yes, dialog cancelled", "CutSave", IDYES, "", -1, false, 0, 100}),
    [](const auto& info) {
        // gtest allows only letters, digits and underscores in case names.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST_F(TapePanels, AFailedSaveIsReportedAndTheTapeStays)
{
    ScratchDir dir;
    m_punch.PunchAtHead(0x42);
    m_punch.SetHead(50);
    MessageBoxSeam boxes({IDYES});
    // The folder does not exist, so writing fails.
    FileDialogSeam dialogs({QString::fromStdString(dir.File("no/such/dir/tape.ptp"))});
    Click(m_htp->m_btnCutSave);
    ASSERT_EQ(boxes.m_calls.size(), 2u);
    // The second box reports the failure with the file's name.
    EXPECT_EQ(boxes.m_calls[1].nType, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_TRUE(boxes.m_calls[1].text.contains(QStringLiteral("tape.ptp")));
    EXPECT_EQ(m_punch.FirstFrame(), 0);
    EXPECT_EQ(m_punch.Head(), 50);
    EXPECT_EQ(m_punch.m_tape.abFrames[0], 0x42);
}

TEST_F(TapePanels, CutOnTheLastFrameSaysSetNewTapeAndStartsABlankTape)
{
    ScratchDir dir;
    // First answered No, then Yes with a file to save to.
    for (auto [answer, file] : {std::pair<int, QString>{IDNO, QString()},
                                std::pair<int, QString>{IDYES, QString::fromStdString(dir.File("end.ptp"))}}) {
        m_teletype.SetHead(kLastTapeFrame);
        // The last frame is punched so the saved file's last byte can be checked.
        m_teletype.PunchAtHead(0x7F);
        MessageBoxSeam boxes({answer});
        FileDialogSeam dialogs;
        if (!file.isEmpty())
            dialogs.Queue(file);
        Click(m_mtr->m_btnCutSave);
        ASSERT_EQ(boxes.m_calls.size(), 2u);
        EXPECT_EQ(boxes.m_calls[1].text, QStringLiteral("Set New Tape"));
        EXPECT_EQ(boxes.m_calls[1].nType, MB_OK | MB_ICONINFORMATION);
        EXPECT_EQ(m_teletype.Head(), 0);
        // The new tape is blank and the head is back at 0.
        EXPECT_EQ(m_teletype.m_tape.abFrames[kLastTapeFrame], 0);
        EXPECT_EQ(m_mtr->ScrollBar()->maximum(), kLastTapeFrame);
        EXPECT_EQ(m_mtr->ScrollBar()->value(), 0);
        if (!file.isEmpty()) {
            const std::vector<BYTE> bytes = ScratchDir::Get(file.toStdString());
            // The whole tape is saved, ending with the 0x7F just punched.
            ASSERT_EQ(bytes.size(), static_cast<size_t>(kTapeFrames));
            EXPECT_EQ(bytes.back(), 0x7F);
        }
    }
}

TEST_F(TapePanels, OpenTapeMountsAFileOrReportsWhyNotAndKeepsTheOldTape)
{
    ScratchDir dir;
    const std::string good = dir.File("good.ptp");
    const std::string large = dir.File("large.ptp");
    ScratchDir::Put(good, {0x80, 0x01, 0x7F});
    // One frame more than a tape holds.
    ScratchDir::Put(large, std::vector<BYTE>(kTapeFrames + 1, 0x55));

    const struct {
        const char* name;
        std::string path;  // "" cancels the dialog
        const char* message;  // nullptr: none; "" any text
        UINT nType;
    } cases[] = {
        {"cancelled", "", nullptr, 0},
        {"too large", large, TapeFile::kFileTooLarge, MB_OK | MB_ICONHAND},
        {"missing", dir.File("missing.ptp"), "", MB_OK | MB_ICONEXCLAMATION},
        {"a folder", dir.Path().string(), "", MB_OK | MB_ICONEXCLAMATION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh reader's frame 7 holds 7, so the checks below see whether the old tape stayed.
        m_reader.SetHead(7);
        MessageBoxSeam boxes;
        FileDialogSeam dialogs({QString::fromStdString(c.path)});
        Click(m_ptr->m_btnOpenTape);
        ASSERT_EQ(dialogs.m_calls.size(), 1u);
        EXPECT_EQ(dialogs.m_calls[0].mode, FileDialogMode::Open);
        EXPECT_EQ(dialogs.m_calls[0].caption, QStringLiteral("Open Tape File"));
        EXPECT_TRUE(dialogs.m_calls[0].initialName.isEmpty());
        EXPECT_EQ(dialogs.m_calls[0].filters, QtFileFilters(QString::fromLatin1(CTapePanel::kTapeFilter)));
        ASSERT_EQ(boxes.m_calls.size(), c.message ? 1u : 0u);
        if (c.message) {
            if (*c.message) {
                EXPECT_EQ(boxes.m_calls[0].text, QString::fromLatin1(c.message));
            } else {
                EXPECT_FALSE(boxes.m_calls[0].text.isEmpty());
            }
            EXPECT_EQ(boxes.m_calls[0].nType, c.nType);
        }
        EXPECT_EQ(m_reader.m_tape.nLength, kTapeFrames);
        EXPECT_EQ(m_reader.m_tape.abFrames[7], 7);
        EXPECT_EQ(m_reader.Head(), 7);
        EXPECT_EQ(m_ptr->ScrollBar()->maximum(), kLastTapeFrame);
        EXPECT_EQ(m_ptr->ScrollBar()->value(), 7);
    }

    MessageBoxSeam boxes;
    FileDialogSeam dialogs({QString::fromStdString(good)});
    Click(m_ptr->m_btnOpenTape);
    EXPECT_TRUE(boxes.m_calls.empty());
    EXPECT_EQ(m_reader.m_tape.nLength, 3);
    EXPECT_EQ(m_reader.m_tape.abFrames[2], 0x7F);
    EXPECT_EQ(m_reader.Head(), 0);
    // The maximum is the last frame of the 3-frame tape.
    EXPECT_EQ(m_ptr->ScrollBar()->maximum(), 2);
    EXPECT_EQ(m_ptr->ScrollBar()->value(), 0);
}

TEST_F(TapePanels, RubOutPunchesEveryHoleUnderTheHeadWithTheKeyClick)
{
    m_teletype.PunchAtHead(0x41);
    m_teletype.SetHead(0);
    // Rub-out works with the unit off.
    ASSERT_FALSE(m_teletype.m_bOn);
    Click(m_mtr->m_btnRubOut);
    EXPECT_EQ(m_teletype.m_tape.abFrames[0], 0xFF);
    EXPECT_EQ(m_teletype.Head(), 0);
    // One key click was recorded, and the picture shows the new hole.
    EXPECT_EQ(m_sounds, std::vector<int>{IDR_WAVE_KEY});
    EXPECT_EQ(Picture(*m_mtr).Hole(7), kRed);

    g_machine.bSound = FALSE;
    m_teletype.SetHead(1);
    Click(m_mtr->m_btnRubOut);
    EXPECT_EQ(m_teletype.m_tape.abFrames[1], 0xFF);
    // With sound off no further click is recorded.
    EXPECT_EQ(m_sounds.size(), 1u);
    g_machine.bSound = TRUE;
}

TEST_F(TapePanels, TheOnBoxAndTheUnitFollowEachOther)
{
    QCheckBox* on = m_mtr->m_chkOn;
    Click(on);
    EXPECT_TRUE(on->isChecked());
    EXPECT_TRUE(m_teletype.m_bOn);
    m_teletype.SetOn(FALSE);
    EXPECT_FALSE(on->isChecked());
    Click(on);
    EXPECT_TRUE(m_teletype.m_bOn);
    BYTE frame = 0;
    EXPECT_TRUE(m_teletype.ReadFrame(&frame));
    // Reading moves the head to 1 and the bar follows.
    EXPECT_EQ(m_mtr->ScrollBar()->value(), 1);
}

TEST(TapePanelsInTheFrame, StandInTheirBarsAndFollowTheMachinesTransfers)
{
    g_machine.bSound = FALSE;
    CMainFrame frame;
    const struct {
        QDockWidget* bar;
        CTapePanel* panel;
        const char* name;
    } bars[] = {
        {frame.m_wndMTRBar, frame.m_dlgTape, "MTRPanel"},
        {frame.m_wndPTRBar, frame.m_dlgPTR, "PTRPanel"},
        {frame.m_wndHTPBar, frame.m_dlgHTP, "HTPPanel"},
    };
    for (const auto& b : bars) {
        EXPECT_EQ(b.bar->widget(), b.panel);
        EXPECT_EQ(b.panel->objectName(), QLatin1String(b.name));
    }
    // Each panel is bound to the frame's own device.
    EXPECT_EQ(&frame.m_dlgTape->Device(), &frame.m_ttyTape);
    EXPECT_EQ(&frame.m_dlgPTR->Device(), &frame.m_reader);
    EXPECT_EQ(&frame.m_dlgHTP->Device(), &frame.m_punch);

    // Each PunchFrame punches this buffer and moves the head on, so two punches put the bar on 2.
    g_machine.byHtpBuffer = 0x81;
    frame.m_pView->PunchFrame();
    frame.m_pView->PunchFrame();
    EXPECT_EQ(frame.m_dlgHTP->ScrollBar()->value(), 2);
    // The reader's frame 0 holds 0, and reading moves its head to 1.
    EXPECT_EQ(frame.m_pView->ReaderReadFrame(), 0);
    EXPECT_EQ(frame.m_dlgPTR->ScrollBar()->value(), 1);

    BYTE ch = 0;
    // With the unit off nothing is read and the head stays.
    EXPECT_FALSE(frame.m_pView->TeletypeTapeReadFrame(&ch));
    EXPECT_EQ(frame.m_dlgTape->ScrollBar()->value(), 0);
    frame.m_ttyTape.SetOn(TRUE);
    EXPECT_TRUE(frame.m_dlgTape->m_chkOn->isChecked());
    // Once the unit is turned on, the read succeeds and the head moves to 1.
    EXPECT_TRUE(frame.m_pView->TeletypeTapeReadFrame(&ch));
    EXPECT_EQ(frame.m_dlgTape->ScrollBar()->value(), 1);
    g_machine.bSound = TRUE;
}

} // namespace
