// The cell table: where every lamp, switch, button, the knob and the key
// switches stand. It is the one coordinate contract between the artwork, the
// painters and the mouse.
//
// Lamps, switches and buttons sit on a grid of 26 columns, 28 pixels apart
// from panel x 46, in five rows. Each takes the 23 x 23 square of its row and
// column, moved by the panel origin and shrunk by a pixel all round, so the
// stored cell is 21 x 21, the size of its pictures:
//
//   row y   columns                       cells
//    69     18-24                         0-6    state lamps FET .. DSC
//   115     0-6, 8, 9, 11-14, 18, 19      7-21   OP x5, I, M, CAR, IM, MPE, ADE, TRP, IOI, MP1, MP0
//   161     0-15, 18                      22-38  DATA DISPLAY x16, RUN
//   299     0-15, 18, 19                  39-56  lamps over the switches, over ICSP and SFSP
//   327     0-15, 18-25                   57-80  DATA SW x16, ICSP SFSP RDM WRM STOP GRES SETPC START
//
// Then the knob (81) and the left (82) and right (83) key switches, moved by
// the origin and not shrunk.
#include "panel/CZintalView.h"

namespace {

struct GridRow {
    int y;
    std::uint32_t columns;   // bit c set: the row uses column c
};

constexpr std::uint32_t Columns(int first, int last)
{
    std::uint32_t bits = 0;
    for (int c = first; c <= last; ++c)
        bits |= 1u << c;
    return bits;
}

constexpr GridRow kRows[] = {
    {69, Columns(18, 24)},
    {115, Columns(0, 6) | Columns(8, 9) | Columns(11, 14) | Columns(18, 19)},
    {161, Columns(0, 15) | Columns(18, 18)},
    {299, Columns(0, 15) | Columns(18, 19)},
    {327, Columns(0, 15) | Columns(18, 25)},
};

constexpr CellRect kKnob{662, 150, 708, 196};
constexpr CellRect kLeftKey{46, 368, 80, 402};
constexpr CellRect kRightKey{735, 368, 769, 402};

}  // namespace

void CZintalView::LayoutControls()
{
    const int ox = m_ptPanelOrigin.x(), oy = m_ptPanelOrigin.y();
    int cell = 0;
    for (const GridRow& row : kRows)
        for (int c = 0; c < 26; ++c) {
            if (!(row.columns & (1u << c)))
                continue;
            const int x = 46 + 28 * c + ox, y = row.y + oy;
            m_rcControls[cell++] = CellRect{x + 1, y + 1, x + 23 - 1, y + 23 - 1};
        }
    auto moved = [ox, oy](const CellRect& r) {
        return CellRect{r.left + ox, r.top + oy, r.right + ox, r.bottom + oy};
    };
    m_rcControls[cell++] = moved(kKnob);
    m_rcControls[cell++] = moved(kLeftKey);
    m_rcControls[cell++] = moved(kRightKey);
    Q_ASSERT(cell == kCells);
}
