/*
 * Draws capital labels from a fixed table of seven-row glyph bitmaps. Find looks each character
 * up, Width takes a glyph's width from its first row, and TextWidth and DrawText both advance by
 * that width plus one blank column, so a measured width matches the drawn one. DrawTextCentred
 * measures first and then draws from the shifted left edge.
 */
#include "PixelFont.h"

#include <cstring>
#include <stdexcept>

namespace {

// Each row string must be the same length, since Width reads only the first row.
struct Glyph {
    char ch;
    const char* rows[PixelFont::kHeight];
};

// '#' is ink. Most capitals are four columns wide; those whose strokes meet in
// the middle (M, W, X, Y) need five, and I and T make do with three.
const Glyph kGlyphs[] = {
    {'A', {".##.", "#..#", "#..#", "####", "#..#", "#..#", "#..#"}},
    {'B', {"###.", "#..#", "#..#", "###.", "#..#", "#..#", "###."}},
    {'C', {".##.", "#..#", "#...", "#...", "#...", "#..#", ".##."}},
    {'D', {"###.", "#..#", "#..#", "#..#", "#..#", "#..#", "###."}},
    {'E', {"####", "#...", "#...", "###.", "#...", "#...", "####"}},
    {'F', {"####", "#...", "#...", "###.", "#...", "#...", "#..."}},
    {'G', {".##.", "#..#", "#...", "#.##", "#..#", "#..#", ".###"}},
    {'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
    {'L', {"#...", "#...", "#...", "#...", "#...", "#...", "####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#..#", "##.#", "##.#", "#.##", "#.##", "#..#", "#..#"}},
    {'O', {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."}},
    {'P', {"###.", "#..#", "#..#", "###.", "#...", "#...", "#..."}},
    {'R', {"###.", "#..#", "#..#", "###.", "#.#.", "#..#", "#..#"}},
    {'S', {".###", "#...", "#...", ".##.", "...#", "...#", "###."}},
    {'T', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#..#", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'0', {".##.", "#..#", "#.##", "##.#", "#..#", "#..#", ".##."}},
    {'1', {".#.", "##.", ".#.", ".#.", ".#.", ".#.", "###"}},
    {'2', {".##.", "#..#", "...#", "..#.", ".#..", "#...", "####"}},
    {' ', {"...", "...", "...", "...", "...", "...", "..."}},
};

// Linear search by Latin-1 code; any character with no row here, lowercase included, throws rather
// than drawing nothing.
const Glyph& Find(QChar c)
{
    for (const Glyph& g : kGlyphs)
        if (g.ch == c.toLatin1())
            return g;
    throw std::runtime_error(std::string("no glyph for ") + c.toLatin1());
}

int Width(const Glyph& g) { return static_cast<int>(std::strlen(g.rows[0])); }

}  // namespace

namespace PixelFont {

int TextWidth(const QString& text)
{
    int w = 0;
    for (QChar c : text)
        w += Width(Find(c)) + 1;
    // Every letter adds one gap column, so the last one is taken back: "OP" is 5 + 5 - 1 = 9
    // pixels.
    return text.isEmpty() ? 0 : w - 1;
}

void DrawText(QImage& img, int x, int y, const QString& text, QColor colour)
{
    for (QChar c : text) {
        const Glyph& g = Find(c);
        // Only '#' cells are painted; '.' cells leave whatever the image already holds.
        for (int row = 0; row < kHeight; ++row)
            for (int col = 0; g.rows[row][col]; ++col)
                if (g.rows[row][col] == '#')
                    img.setPixelColor(x + col, y + row, colour);
        x += Width(g) + 1;
    }
}

void DrawTextCentred(QImage& img, int centreX, int y, const QString& text, QColor colour)
{
    // For "OP", 9 wide, the start is centreX - 4, so the text spans centreX - 4 to centreX + 4.
    DrawText(img, centreX - TextWidth(text) / 2, y, text, colour);
}

}  // namespace PixelFont
