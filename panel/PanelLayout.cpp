// The cell table, built from the groups of PanelCells.h. A grid cell is the
// square of its row and column, moved by the panel origin and shrunk by a
// pixel all round, so the stored cell is 21 x 21, the size of its pictures,
// and a 7-pixel gap parts neighbouring columns. The knob and the key
// switches are moved by the origin and not shrunk.
#include "panel/CZintalView.h"
#include "panel/PanelCells.h"

void CZintalView::LayoutControls()
{
    const int ox = m_ptPanelOrigin.x(), oy = m_ptPanelOrigin.y();
    for (const GridGroup& group : kGridGroups) {
        int cell = group.first;
        for (int c = 0; c < kGridColumns; ++c) {
            if (!(group.columns & (1u << c)))
                continue;
            const int x = kGridLeft + kGridPitch * c + ox, y = group.y + oy;
            m_rcControls[cell++] = RECT{x + 1, y + 1, x + kGridSquare - 1, y + kGridSquare - 1};
        }
    }
    for (const LooseCell& loose : kLooseCells) {
        const RECT& r = loose.panel;
        m_rcControls[loose.cell] = RECT{r.left + ox, r.top + oy, r.right + ox, r.bottom + oy};
    }
}
