#pragma once
// The look of the whole program: named themes, each Qt's Fusion style with a
// palette of its own, installed for the rest of the run (nothing is kept
// between runs). Installing a theme sets the application palette, so every
// widget, the custom-painted ones included, receives a palette-change event
// and repaints in the new colours. The program starts in kDefaultTheme.
#include <QColor>
#include <QIcon>
#include <QPalette>
#include <QString>
#include <vector>

class Themes {
public:
    struct Theme {
        const char* name;
        QColor window;     // frame, bars and dialogs
        QColor button;     // buttons and tool bar faces
        QColor text;       // text on window and buttons
        QColor base;       // edits and lists
        QColor baseText;   // text in edits and lists
        QColor highlight;  // selection and the highlighted menu item
        QColor highlightedText;
    };

    // The themes, in the order the theme switcher offers them.
    static const std::vector<Theme>& All();
    static int Count() { return static_cast<int>(All().size()); }

    // The index of the theme a plain start installs.
    static constexpr int kDefaultTheme = 0;

    // Installs theme i (out-of-range indexes are ignored); the first call
    // also installs the Fusion style.
    static void Install(int i);
    // The installed theme, or -1 before the first Install.
    static int Current();

    static QPalette PaletteOf(int i);
    // A swatch of the theme's colours for its switcher button and menu item.
    static QIcon SwatchOf(int i, int size);
};
