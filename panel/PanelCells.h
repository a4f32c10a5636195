#pragma once
// The panel cells: their numbers, their groups and where each group stands.
// This is the one coordinate contract between the artwork, the painters and
// the mouse: the layout builds every rectangle from the groups below, the
// painters pick their cells by these names and the mouse tests them.
//
// Cells are numbered in reading order, lamps first, then the switches,
// buttons, knob and keys:
//
//   row y   columns                       group
//    69     18-24                         state lamps FET .. DSC
//   115     0-6, 8, 9, 11-14              OP x5, I, M, CAR, IM, MPE, ADE, TRP, IOI
//   115     18, 19                        MP1, MP0
//   161     0-15                          DATA DISPLAY, bit 15 first
//   161     18                            RUN
//   299     0-15                          the lamps over the data switches
//   299     18, 19                        the lamps over ICSP and SFSP
//   327     0-15                          DATA SW, leftmost first
//   327     18-25                         ICSP SFSP RDM WRM STOP GRES SETPC START
//   off the grid                          the knob, the left and right key switch
#include <bit>
#include <cstdint>

#include "panel/Rect.h"

enum PanelCell : int {
    CELL_FET,
    CELL_IND,
    CELL_EX1,
    CELL_EX2,
    CELL_MAN,
    CELL_INT,
    CELL_DSC,
    CELL_OP4,   // the operation field, its bit 4 first
    CELL_OP3,
    CELL_OP2,
    CELL_OP1,
    CELL_OP0,
    CELL_I,
    CELL_M,
    CELL_CAR,
    CELL_IM,
    CELL_MPE,
    CELL_ADE,
    CELL_TRP,
    CELL_IOI,
    CELL_MP1,
    CELL_MP0,
    CELL_DISPLAY15,   // DATA DISPLAY, bit 15 leftmost
    CELL_DISPLAY0 = CELL_DISPLAY15 + 15,
    CELL_RUN,
    CELL_SWITCH_LAMP0,   // over DATA SW, leftmost first
    CELL_ICSP_LAMP = CELL_SWITCH_LAMP0 + 16,
    CELL_SFSP_LAMP,
    CELL_SWITCH0,   // DATA SW, leftmost first
    CELL_ICSP = CELL_SWITCH0 + 16,
    CELL_SFSP,
    CELL_RDM,
    CELL_WRM,
    CELL_STOP,
    CELL_GRES,
    CELL_SETPC,
    CELL_START,
    CELL_KNOB,
    CELL_LEFT_KEY,
    CELL_RIGHT_KEY,
    CELL_COUNT
};

// The grid: 26 columns 28 pixels apart from panel x 46; each cell takes the
// 23 x 23 square of its row and column.
inline constexpr int kGridColumns = 26;
inline constexpr int kGridLeft = 46;
inline constexpr int kGridPitch = 28;
inline constexpr int kGridSquare = 23;

constexpr std::uint32_t GridColumns(int first, int last)
{
    std::uint32_t bits = 0;
    for (int c = first; c <= last; ++c)
        bits |= 1u << c;
    return bits;
}

// A run of cells on one grid row, numbered from the left.
struct GridGroup {
    int first;               // its first cell
    int y;                   // panel y of its row
    std::uint32_t columns;   // bit c set: one of its cells stands in column c

    constexpr int Count() const { return std::popcount(columns); }
    constexpr int End() const { return first + Count(); }
};

inline constexpr GridGroup kStateLampCells{CELL_FET, 69, GridColumns(18, 24)};
inline constexpr GridGroup kStatusLampCells{CELL_OP4, 115,
                                            GridColumns(0, 6) | GridColumns(8, 9) | GridColumns(11, 14)};
inline constexpr GridGroup kMpLampCells{CELL_MP1, 115, GridColumns(18, 19)};
inline constexpr GridGroup kDisplayLampCells{CELL_DISPLAY15, 161, GridColumns(0, 15)};
inline constexpr GridGroup kRunLampCells{CELL_RUN, 161, GridColumns(18, 18)};
inline constexpr GridGroup kSwitchLampCells{CELL_SWITCH_LAMP0, 299, GridColumns(0, 15)};
inline constexpr GridGroup kStopLampCells{CELL_ICSP_LAMP, 299, GridColumns(18, 19)};
inline constexpr GridGroup kDataSwitchCells{CELL_SWITCH0, 327, GridColumns(0, 15)};
inline constexpr GridGroup kButtonCells{CELL_ICSP, 327, GridColumns(18, 25)};

// In cell order, which is also reading order.
inline constexpr GridGroup kGridGroups[] = {
    kStateLampCells, kStatusLampCells, kMpLampCells,     kDisplayLampCells, kRunLampCells,
    kSwitchLampCells, kStopLampCells,  kDataSwitchCells, kButtonCells,
};

// A cell off the grid: its panel rectangle, taken whole.
struct LooseCell {
    int cell;
    RECT panel;
};

inline constexpr LooseCell kLooseCells[] = {
    {CELL_KNOB, {662, 150, 708, 196}},
    {CELL_LEFT_KEY, {46, 368, 80, 402}},
    {CELL_RIGHT_KEY, {735, 368, 769, 402}},
};

// Each group takes up where the one before it ends, so the names above and
// the groups' sizes tell the same numbering; and no group leaves the grid.
constexpr bool CellsFollowOn()
{
    int next = 0;
    for (const GridGroup& g : kGridGroups) {
        if (g.first != next || g.columns >> kGridColumns)
            return false;
        next = g.End();
    }
    for (const LooseCell& c : kLooseCells)
        if (c.cell != next++)
            return false;
    return next == CELL_COUNT;
}
static_assert(CellsFollowOn());
