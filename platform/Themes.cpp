/*
 * Keeps a fixed table of named colour schemes and turns one into a QPalette, which Install applies
 * to the whole application and to tool tips. On the first install it also switches to the Fusion
 * style if another style is active. g_nCurrent records the installed index; -1 means Install has
 * not yet succeeded, which is also what limits the style switch to once. SwatchOf draws a small
 * icon of a theme's colours through Resources::DrawnIcon. PaletteOf and SwatchOf index with at(),
 * so a bad index throws, while Install ignores one.
 */
#include "platform/Themes.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <QToolTip>

#include "platform/Resources.h"

namespace {
// Stays -1 until the first in-range Install; out-of-range calls leave it unchanged.
int g_nCurrent = -1;
}

const std::vector<Themes::Theme>& Themes::All()
{
    // The default is a light blue frame with dark blue text, our own answer to
    // the blue office look the program was drawn for.
    static const std::vector<Theme> themes = {
        {"Zintal Blue", QColor(0xD3, 0xE1, 0xF3), QColor(0xE4, 0xEE, 0xFA), QColor(0x15, 0x42, 0x8B),
         QColor(0xFF, 0xFF, 0xFF), QColor(0x00, 0x00, 0x00), QColor(0x3D, 0x7B, 0xC9), QColor(0xFF, 0xFF, 0xFF)},
        {"Zintal Silver", QColor(0xE3, 0xE5, 0xEA), QColor(0xF0, 0xF1, 0xF4), QColor(0x30, 0x35, 0x40),
         QColor(0xFF, 0xFF, 0xFF), QColor(0x00, 0x00, 0x00), QColor(0x6B, 0x7A, 0x95), QColor(0xFF, 0xFF, 0xFF)},
        {"Zintal Olive", QColor(0xE2, 0xE8, 0xCF), QColor(0xEE, 0xF2, 0xE0), QColor(0x3A, 0x4A, 0x1E),
         QColor(0xFF, 0xFF, 0xFF), QColor(0x00, 0x00, 0x00), QColor(0x7D, 0x92, 0x3E), QColor(0xFF, 0xFF, 0xFF)},
        {"Zintal Graphite", QColor(0x3B, 0x3E, 0x44), QColor(0x48, 0x4C, 0x53), QColor(0xE6, 0xE8, 0xEB),
         QColor(0x25, 0x27, 0x2B), QColor(0xE6, 0xE8, 0xEB), QColor(0x4F, 0x8D, 0xD6), QColor(0xFF, 0xFF, 0xFF)},
        {"Classic Grey", QColor(0xD4, 0xD0, 0xC8), QColor(0xD4, 0xD0, 0xC8), QColor(0x00, 0x00, 0x00),
         QColor(0xFF, 0xFF, 0xFF), QColor(0x00, 0x00, 0x00), QColor(0x0A, 0x24, 0x6A), QColor(0xFF, 0xFF, 0xFF)},
    };
    // A function-local static, built on the first call, so the returned reference stays valid for
    // the run.
    return themes;
}

QPalette Themes::PaletteOf(int i)
{
    const Theme& t = All().at(static_cast<size_t>(i));
    QPalette p(t.button, t.window);  // derives light, mid and dark shades
    // Only the Active and Inactive groups get the theme's colours; Disabled keeps what the
    // constructor derived, apart from the entries set below.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::WindowText, t.text);
        p.setColor(g, QPalette::ButtonText, t.text);
        p.setColor(g, QPalette::Base, t.base);
        // The window colour lightened by the factor 106, that is 6% lighter.
        p.setColor(g, QPalette::AlternateBase, t.window.lighter(106));
        p.setColor(g, QPalette::Text, t.baseText);
        p.setColor(g, QPalette::Highlight, t.highlight);
        p.setColor(g, QPalette::HighlightedText, t.highlightedText);
        p.setColor(g, QPalette::ToolTipBase, t.base);
        p.setColor(g, QPalette::ToolTipText, t.baseText);
        p.setColor(g, QPalette::PlaceholderText, t.baseText.lighter());
        p.setColor(g, QPalette::Link, t.highlight);
    }
    // Disabled text halfway between the text and its background.
    const auto blend = [](QColor a, QColor b) {
        // Integer halves of each channel: Zintal Blue's text 0x15428B with its window 0xD3E1F3
        // gives (21+211)/2=116, (66+225)/2=145, (139+243)/2=191.
        return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
    };
    p.setColor(QPalette::Disabled, QPalette::WindowText, blend(t.text, t.window));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, blend(t.text, t.button));
    p.setColor(QPalette::Disabled, QPalette::Text, blend(t.baseText, t.base));
    p.setColor(QPalette::Disabled, QPalette::Base, t.window);
    p.setColor(QPalette::Disabled, QPalette::Highlight, t.window.darker(120));
    return p;
}

void Themes::Install(int i)
{
    if (i < 0 || i >= Count())
        return;
    // Runs only while no theme is installed and the style is not already Fusion, so later installs
    // change only the colours.
    if (g_nCurrent < 0 && QString::compare(QApplication::style()->name(), QLatin1String("fusion"),
                                           Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    g_nCurrent = i;
    const QPalette palette = PaletteOf(i);
    QApplication::setPalette(palette);
    // The tool tip palette is set as well, so tool tips follow the theme.
    QToolTip::setPalette(palette);
}

int Themes::Current() { return g_nCurrent; }

QIcon Themes::SwatchOf(int i, int size)
{
    const Theme& t = All().at(static_cast<size_t>(i));
    return Resources::DrawnIcon(QSize(size, size), [&t, size](QPainter& p) {
        // The 1.5 inset puts the one-pixel pen on pixel centres, keeping the whole frame inside
        // the icon.
        const QRectF r(1.5, 1.5, size - 3, size - 3);
        p.setPen(QPen(t.text, 1));
        p.setBrush(t.window);
        p.drawRoundedRect(r, 3, 3);
        // A title strip in the highlight colour over a button-coloured face.
        p.setPen(Qt::NoPen);
        p.setBrush(t.highlight);
        // Three bands of (size-6)/3 each, with a one-pixel gap after the strip; the last is one
        // shorter so all end at size-3. For size 16: strip 3–6.33, face 7.33–10.67, base 10.67–13.
        p.drawRect(QRectF(3, 3, size - 6, (size - 6) / 3.0));
        p.setBrush(t.button);
        p.drawRect(QRectF(3, 3 + (size - 6) / 3.0 + 1, size - 6, (size - 6) / 3.0));
        p.setBrush(t.base);
        p.drawRect(QRectF(3, 3 + 2 * (size - 6) / 3.0 + 1, size - 6, (size - 6) / 3.0 - 1));
    });
}
