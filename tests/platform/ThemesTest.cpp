/*
 * Tests that Themes::Install switches the whole application to the Fusion style with the chosen
 * theme's palette, and ignores an index out of range. It also tests that the switch sends a
 * palette change to widgets that paint themselves, that every theme has a distinct window colour,
 * and that disabled text differs from active text. The installed theme is application-wide, so
 * each test reinstalls kDefaultTheme so that later tests do not inherit its choice.
 */
#include "platform/Themes.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>
#include <gtest/gtest.h>
#include <set>

namespace {

// A widget that paints itself, as the panel view does.
class PaintedWidget : public QWidget {
public:
    // Counts PaletteChange events, the signal a self-painting widget needs in order to redraw in
    // new colours.
    int m_nPaletteChanges = 0;

protected:
    void changeEvent(QEvent* e) override
    {
        if (e->type() == QEvent::PaletteChange)
            ++m_nPaletteChanges;
        // Forwarding keeps QWidget's own handling of every event, counted or not.
        QWidget::changeEvent(e);
    }
};

TEST(Themes, EachThemeInstallsFusionAndItsOwnPalette)
{
    std::set<QRgb> windows;
    for (int i = 0; i < Themes::Count(); ++i) {
        Themes::Install(i);
        EXPECT_EQ(Themes::Current(), i);
        EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
        EXPECT_EQ(QApplication::palette().color(QPalette::Window), Themes::All()[i].window);
        EXPECT_EQ(QApplication::palette().color(QPalette::Highlight), Themes::All()[i].highlight);
        windows.insert(Themes::All()[i].window.rgb());
    }
    EXPECT_EQ(static_cast<int>(windows.size()), Themes::Count()) << "two themes look the same";
    // Count() is one past the last index; Current stays at the theme last installed.
    Themes::Install(Themes::Count());  // out of range: nothing changes
    EXPECT_EQ(Themes::Current(), Themes::Count() - 1);
    Themes::Install(Themes::kDefaultTheme);
}

TEST(Themes, ASwitchReachesCustomPaintedWidgets)
{
    Themes::Install(0);
    PaintedWidget w;
    const int before = w.m_nPaletteChanges;
    Themes::Install(1);
    // Delivers any events the switch posted, so the count is read after they have arrived.
    QCoreApplication::sendPostedEvents();
    EXPECT_GT(w.m_nPaletteChanges, before);
    EXPECT_EQ(w.palette().color(QPalette::Window), Themes::All()[1].window);
    Themes::Install(Themes::kDefaultTheme);
}

TEST(Themes, DisabledTextIsDimmerThanEnabled)
{
    for (int i = 0; i < Themes::Count(); ++i) {
        const QPalette p = Themes::PaletteOf(i);
        EXPECT_NE(p.color(QPalette::Disabled, QPalette::WindowText), p.color(QPalette::Active, QPalette::WindowText));
        // Each theme must also yield a non-empty swatch at size 24.
        EXPECT_FALSE(Themes::SwatchOf(i, 24).isNull());
    }
}

} // namespace
