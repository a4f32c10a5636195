// The eleven painters. Each owns a fixed group of cells and picks, from the
// machine state, one picture per cell:
//
//   painter             cells                          shows
//   DrawStateLamps      kStateLampCells                the major state (one lamp, or none after reset)
//   DrawStatusLamps     kStatusLampCells               last operation, I, M, CAR, IM, MPE, ADE, TRP, IOI
//   DrawMpLamps         kMpLampCells                   MP1, MP0
//   DrawDataDisplay     kDisplayLampCells              the register the knob chooses
//   DrawRunLamp         kRunLampCells                  RUN
//   DrawSwitchLamps     kSwitchLampCells               the data switches
//   DrawStopLamps       kStopLampCells                 ICSP, SFSP
//   DrawDataSwitches    kDataSwitchCells               the switch faces
//   DrawControlButtons  kButtonCells                   the button faces
//   DrawKnob            CELL_KNOB                      the knob's position
//   DrawKeys            CELL_RIGHT_KEY, CELL_LEFT_KEY  the right and the left key switch
//
// A lamp is lit in its own colour when its value is nonzero or while GRES is
// held (the lamp test); a switch or button shows its plain face when on,
// latched or held, its ringed face otherwise.
//
// The run loop calls the first nine whenever it serves the window, so each
// packs the values it reads into one word, a bit per cell, and compares it
// with the word of its last call: only the cells whose bit changed are
// looked at, and none when nothing changed.
#include <array>
#include <cstring>
#include <span>

#include "machine/Executor.h"
#include "panel/CZintalView.h"
#include "panel/PanelCells.h"

// One cell of a painter: what it shows for a clear and for a set bit.
struct CZintalView::CellPick {
    std::int8_t cell;
    PanelImage off;
    PanelImage on;
};

namespace {

using V = CZintalView;
using Pick = CZintalView::CellPick;

constexpr V::PanelImage OFF = V::IMG_LAMP_OFF, ORANGE = V::IMG_LAMP_ORANGE, RED = V::IMG_LAMP_RED,
                        BLUE = V::IMG_LAMP_BLUE;

// State s (1 FET .. 7 DSC) in bit s - 1.
constexpr Pick kStateLamps[] = {{CELL_FET, OFF, BLUE}, {CELL_IND, OFF, BLUE}, {CELL_EX1, OFF, BLUE},
                                {CELL_EX2, OFF, BLUE}, {CELL_MAN, OFF, BLUE}, {CELL_INT, OFF, BLUE},
                                {CELL_DSC, OFF, BLUE}};
// Operation bits 0-4, then I, M, CAR, IM, MPE, ADE, TRP, IOI.
constexpr Pick kStatusLamps[] = {{CELL_OP0, OFF, ORANGE}, {CELL_OP1, OFF, ORANGE}, {CELL_OP2, OFF, ORANGE},
                                 {CELL_OP3, OFF, ORANGE}, {CELL_OP4, OFF, ORANGE}, {CELL_I, OFF, ORANGE},
                                 {CELL_M, OFF, ORANGE},   {CELL_CAR, OFF, ORANGE}, {CELL_IM, OFF, BLUE},
                                 {CELL_MPE, OFF, RED},    {CELL_ADE, OFF, RED},    {CELL_TRP, OFF, BLUE},
                                 {CELL_IOI, OFF, BLUE}};
constexpr Pick kMpLamps[] = {{CELL_MP1, OFF, BLUE}, {CELL_MP0, OFF, BLUE}};
constexpr Pick kRunLamp[] = {{CELL_RUN, OFF, BLUE}};
constexpr Pick kStopLamps[] = {{CELL_ICSP_LAMP, OFF, ORANGE}, {CELL_SFSP_LAMP, OFF, ORANGE}};

// Bit b of the displayed word lights the b-th lamp from the right; switch i
// lights the i-th lamp from the left.
constexpr auto kDisplayLamps = [] {
    std::array<Pick, kDisplayLampCells.Count()> picks{};
    for (int b = 0; b < kDisplayLampCells.Count(); ++b)
        picks[b] = {static_cast<std::int8_t>(CELL_DISPLAY0 - b), OFF, ORANGE};
    return picks;
}();
constexpr auto kSwitchLamps = [] {
    std::array<Pick, kSwitchLampCells.Count()> picks{};
    for (int i = 0; i < kSwitchLampCells.Count(); ++i)
        picks[i] = {static_cast<std::int8_t>(CELL_SWITCH_LAMP0 + i), OFF, ORANGE};
    return picks;
}();
// The switches in groups of four: beige, white, beige, white.
constexpr auto kSwitchFaces = [] {
    std::array<Pick, kDataSwitchCells.Count()> picks{};
    for (int i = 0; i < kDataSwitchCells.Count(); ++i) {
        const bool beige = ((i >> 2) & 1) == 0;
        picks[i] = {static_cast<std::int8_t>(CELL_SWITCH0 + i), beige ? V::IMG_BEIGE_RING : V::IMG_WHITE_RING,
                    beige ? V::IMG_BEIGE : V::IMG_WHITE};
    }
    return picks;
}();
// WRM and GRES beige, the rest white.
constexpr Pick kButtonFaces[] = {
    {CELL_ICSP, V::IMG_WHITE_RING, V::IMG_WHITE}, {CELL_SFSP, V::IMG_WHITE_RING, V::IMG_WHITE},
    {CELL_RDM, V::IMG_WHITE_RING, V::IMG_WHITE},  {CELL_WRM, V::IMG_BEIGE_RING, V::IMG_BEIGE},
    {CELL_STOP, V::IMG_WHITE_RING, V::IMG_WHITE}, {CELL_GRES, V::IMG_BEIGE_RING, V::IMG_BEIGE},
    {CELL_SETPC, V::IMG_WHITE_RING, V::IMG_WHITE}, {CELL_START, V::IMG_WHITE_RING, V::IMG_WHITE}};

// A painter's picks name every cell of its group once and no other cell.
template <class Picks>
constexpr bool PicksEachCellOnce(const Picks& picks, GridGroup group)
{
    std::uint32_t seen = 0;
    for (const Pick& p : picks) {
        const int i = p.cell - group.first;
        if (i < 0 || i >= group.Count() || (seen >> i) & 1)
            return false;
        seen |= 1u << i;
    }
    return std::size(picks) == std::size_t(group.Count());
}
static_assert(PicksEachCellOnce(kStateLamps, kStateLampCells));
static_assert(PicksEachCellOnce(kStatusLamps, kStatusLampCells));
static_assert(PicksEachCellOnce(kMpLamps, kMpLampCells));
static_assert(PicksEachCellOnce(kDisplayLamps, kDisplayLampCells));
static_assert(PicksEachCellOnce(kRunLamp, kRunLampCells));
static_assert(PicksEachCellOnce(kSwitchLamps, kSwitchLampCells));
static_assert(PicksEachCellOnce(kStopLamps, kStopLampCells));
static_assert(PicksEachCellOnce(kSwitchFaces, kDataSwitchCells));
static_assert(PicksEachCellOnce(kButtonFaces, kButtonCells));

// A flag packed into a word of lamp inputs: one at bit `at` when set.
std::uint32_t FlagBit(BOOL value, int at) { return std::uint32_t(value != 0) << at; }

// While GRES is held every lamp of the group is lit.
std::uint32_t LampTest(std::uint32_t bits, std::span<const Pick> lamps)
{
    return g_machine.bGresHeld ? (1u << lamps.size()) - 1 : bits;
}

}  // namespace

void CZintalView::DrawBits(Painter p, std::uint32_t bits, std::span<const CellPick> picks)
{
    const std::uint64_t last = m_anLastInputs[p];
    if (last == bits)
        return;
    m_anLastInputs[p] = bits;
    std::uint32_t changed = last == kNeverDrawn ? (1u << picks.size()) - 1 : static_cast<std::uint32_t>(last ^ bits);
    while (changed) {
        const int b = __builtin_ctz(changed);
        changed &= changed - 1;
        SetCell(picks[b].cell, (bits >> b) & 1 ? picks[b].on : picks[b].off);
    }
}

std::uint32_t CZintalView::SwitchBits()
{
    // Packed again only when a switch moved since the last look.
    if (std::memcmp(m_abSwitchesSeen, g_machine.abDataSwitch, sizeof m_abSwitchesSeen) != 0) {
        std::memcpy(m_abSwitchesSeen, g_machine.abDataSwitch, sizeof m_abSwitchesSeen);
        m_nSwitchBits = 0;
        for (int i = 0; i < 16; ++i)
            m_nSwitchBits |= FlagBit(m_abSwitchesSeen[i], i);
    }
    return m_nSwitchBits;
}

void CZintalView::DrawStateLamps()
{
    MachineState& m = g_machine;
    // abStateLamp runs from DSC (0) up to FET (6): state s lights entry 7 - s.
    std::memset(m.abStateLamp, 0, sizeof m.abStateLamp);
    std::uint32_t bits = 0;
    if (m.nMajorState >= MS_FET && m.nMajorState <= MS_DSC) {
        m.abStateLamp[7 - m.nMajorState] = TRUE;
        bits = 1u << (m.nMajorState - 1);
    }
    DrawBits(P_STATE, LampTest(bits, kStateLamps), kStateLamps);
}

void CZintalView::DrawStatusLamps()
{
    const MachineState& m = g_machine;
    const std::uint32_t bits = (m.wLastOp & 0x1Fu) | FlagBit(m.bLastQ, 5) | FlagBit(m.bLastP, 6) |
                               FlagBit(m.CAR, 7) | FlagBit(m.IM, 8) | FlagBit(m.MPE, 9) | FlagBit(m.ADE, 10) |
                               FlagBit(m.TRP, 11) | FlagBit(m.byIoReady, 12);
    DrawBits(P_STATUS, LampTest(bits, kStatusLamps), kStatusLamps);
}

void CZintalView::DrawMpLamps()
{
    DrawBits(P_MP, LampTest(FlagBit(g_machine.MP1, 0) | FlagBit(g_machine.MP0, 1), kMpLamps), kMpLamps);
}

void CZintalView::DrawDataDisplay()
{
    MachineState& m = g_machine;
    switch (m.nKnob) {
    case 0: m.wDisplay = m.PC; break;
    case 1: m.wDisplay = m.MA; break;
    case 2: m.wDisplay = m.MB; break;
    case 3: m.wDisplay = m.AC; break;
    case 4: m.wDisplay = m.EC; break;
    default: break;
    }
    DrawBits(P_DISPLAY, LampTest(m.wDisplay, kDisplayLamps), kDisplayLamps);
}

void CZintalView::DrawRunLamp()
{
    DrawBits(P_RUN, LampTest(FlagBit(g_machine.RUN, 0), kRunLamp), kRunLamp);
}

void CZintalView::DrawSwitchLamps()
{
    DrawBits(P_SWITCH_LAMPS, LampTest(SwitchBits(), kSwitchLamps), kSwitchLamps);
}

void CZintalView::DrawStopLamps()
{
    DrawBits(P_STOP, LampTest(FlagBit(g_machine.ICSP, 0) | FlagBit(g_machine.SFSP, 1), kStopLamps), kStopLamps);
}

void CZintalView::DrawDataSwitches()
{
    DrawBits(P_SWITCHES, SwitchBits(), kSwitchFaces);
}

void CZintalView::DrawControlButtons()
{
    const MachineState& m = g_machine;
    const std::uint32_t bits = FlagBit(m.ICSP, 0) | FlagBit(m.SFSP, 1) | FlagBit(m.bRdmHeld, 2) |
                               FlagBit(m.bWrmHeld, 3) | FlagBit(m.bStopHeld, 4) | FlagBit(m.bGresHeld, 5) |
                               FlagBit(m.bSetpcHeld, 6) | FlagBit(m.bStartHeld, 7);
    DrawBits(P_BUTTONS, bits, kButtonFaces);
}

void CZintalView::DrawKnob()
{
    const int knob = g_machine.nKnob < 0 ? 0 : g_machine.nKnob > 4 ? 4 : g_machine.nKnob;
    SetCell(CELL_KNOB, static_cast<PanelImage>(IMG_KNOB_PC + knob));
}

void CZintalView::DrawKeys()
{
    SetCell(CELL_RIGHT_KEY, g_machine.bRightKey ? IMG_KEY_HORIZONTAL : IMG_KEY_VERTICAL);
    SetCell(CELL_LEFT_KEY, g_machine.bPanelLocked ? IMG_KEY_HORIZONTAL : IMG_KEY_VERTICAL);
}

void CZintalView::DrawAllCells()
{
    DrawRunCells();
    DrawKnob();
    DrawKeys();
}

void CZintalView::CopyCell(int cell)
{
    const QImage& img = m_abmpImages[m_anShown[cell]];
    const RECT& rc = m_rcControls[cell];
    const int w = qMin(img.width(), rc.Width());
    const int h = qMin(img.height(), rc.Height());
    const std::size_t bytes = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(m_surface.scanLine(rc.top + y) + rc.left * 4, img.constScanLine(y), bytes);
    const QPoint offset = -ScrollOffset();
    viewport()->update(ToQRect(rc).translated(offset));
}

void CZintalView::FlushCells()
{
    for (int word = 0; word < 2; ++word) {
        std::uint64_t bits = m_pendingCells[word];
        m_pendingCells[word] = 0;
        while (bits) {
            const int bit = __builtin_ctzll(bits);
            bits &= bits - 1;
            CopyCell(word * 64 + bit);
        }
    }
}
