// The eleven painters. Each owns a fixed group of cells and picks, from the
// machine state, one picture per cell:
//
//   painter             cells  shows
//   DrawStateLamps      0-6    the major state (one lamp, or none after reset)
//   DrawStatusLamps     7-19   last operation, I, M, CAR, IM, MPE, ADE, TRP, IOI
//   DrawMpLamps         20-21  MP1, MP0
//   DrawDataDisplay     22-37  the register the knob chooses
//   DrawRunLamp         38     RUN
//   DrawSwitchLamps     39-54  the data switches
//   DrawStopLamps       55-56  ICSP, SFSP
//   DrawDataSwitches    57-72  the switch faces
//   DrawControlButtons  73-80  the button faces
//   DrawKnob            81     the knob's position
//   DrawKeys            83, 82 the right and the left key switch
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
constexpr Pick kStateLamps[7] = {{0, OFF, BLUE}, {1, OFF, BLUE}, {2, OFF, BLUE}, {3, OFF, BLUE},
                                 {4, OFF, BLUE}, {5, OFF, BLUE}, {6, OFF, BLUE}};
// Operation bits 0-4, then I, M, CAR, IM, MPE, ADE, TRP, IOI.
constexpr Pick kStatusLamps[13] = {{11, OFF, ORANGE}, {10, OFF, ORANGE}, {9, OFF, ORANGE}, {8, OFF, ORANGE},
                                   {7, OFF, ORANGE},  {12, OFF, ORANGE}, {13, OFF, ORANGE}, {14, OFF, ORANGE},
                                   {15, OFF, BLUE},   {16, OFF, RED},     {17, OFF, RED},    {18, OFF, BLUE},
                                   {19, OFF, BLUE}};
constexpr Pick kMpLamps[2] = {{20, OFF, BLUE}, {21, OFF, BLUE}};
constexpr Pick kRunLamp[1] = {{38, OFF, BLUE}};
constexpr Pick kStopLamps[2] = {{55, OFF, ORANGE}, {56, OFF, ORANGE}};

// Bit b of the displayed word lights cell 37 - b; switch i lights cell 39 + i.
constexpr auto kDisplayLamps = [] {
    std::array<Pick, 16> picks{};
    for (int b = 0; b < 16; ++b)
        picks[b] = {static_cast<std::int8_t>(37 - b), OFF, ORANGE};
    return picks;
}();
constexpr auto kSwitchLamps = [] {
    std::array<Pick, 16> picks{};
    for (int i = 0; i < 16; ++i)
        picks[i] = {static_cast<std::int8_t>(39 + i), OFF, ORANGE};
    return picks;
}();
// The switches in groups of four: beige, white, beige, white.
constexpr auto kSwitchFaces = [] {
    std::array<Pick, 16> picks{};
    for (int i = 0; i < 16; ++i) {
        const bool beige = ((i >> 2) & 1) == 0;
        picks[i] = {static_cast<std::int8_t>(57 + i), beige ? V::IMG_BEIGE_RING : V::IMG_WHITE_RING,
                    beige ? V::IMG_BEIGE : V::IMG_WHITE};
    }
    return picks;
}();
// ICSP SFSP RDM WRM STOP GRES SETPC START: WRM and GRES beige, the rest white.
constexpr Pick kButtonFaces[8] = {
    {73, V::IMG_WHITE_RING, V::IMG_WHITE}, {74, V::IMG_WHITE_RING, V::IMG_WHITE},
    {75, V::IMG_WHITE_RING, V::IMG_WHITE}, {76, V::IMG_BEIGE_RING, V::IMG_BEIGE},
    {77, V::IMG_WHITE_RING, V::IMG_WHITE}, {78, V::IMG_BEIGE_RING, V::IMG_BEIGE},
    {79, V::IMG_WHITE_RING, V::IMG_WHITE}, {80, V::IMG_WHITE_RING, V::IMG_WHITE}};

std::uint32_t Bit(BOOL value, int at) { return std::uint32_t(value != 0) << at; }

// While GRES is held every lamp of the group is lit.
std::uint32_t LampTest(std::uint32_t bits, int count)
{
    return g_machine.bGresHeld ? (1u << count) - 1 : bits;
}

}  // namespace

void CZintalView::DrawBits(Painter p, std::uint32_t bits, const CellPick* picks, int count)
{
    const std::uint64_t last = m_anLastInputs[p];
    if (last == bits)
        return;
    m_anLastInputs[p] = bits;
    std::uint32_t changed = last == kNeverDrawn ? (1u << count) - 1 : static_cast<std::uint32_t>(last ^ bits);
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
            m_nSwitchBits |= Bit(m_abSwitchesSeen[i], i);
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
    DrawBits(P_STATE, LampTest(bits, 7), kStateLamps, 7);
}

void CZintalView::DrawStatusLamps()
{
    const MachineState& m = g_machine;
    const std::uint32_t bits = (m.wLastOp & 0x1Fu) | Bit(m.bLastQ, 5) | Bit(m.bLastP, 6) | Bit(m.CAR, 7) |
                               Bit(m.IM, 8) | Bit(m.MPE, 9) | Bit(m.ADE, 10) | Bit(m.TRP, 11) | Bit(m.byIoReady, 12);
    DrawBits(P_STATUS, LampTest(bits, 13), kStatusLamps, 13);
}

void CZintalView::DrawMpLamps()
{
    DrawBits(P_MP, LampTest(Bit(g_machine.MP1, 0) | Bit(g_machine.MP0, 1), 2), kMpLamps, 2);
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
    DrawBits(P_DISPLAY, LampTest(m.wDisplay, 16), kDisplayLamps.data(), 16);
}

void CZintalView::DrawRunLamp()
{
    DrawBits(P_RUN, LampTest(Bit(g_machine.RUN, 0), 1), kRunLamp, 1);
}

void CZintalView::DrawSwitchLamps()
{
    DrawBits(P_SWITCH_LAMPS, LampTest(SwitchBits(), 16), kSwitchLamps.data(), 16);
}

void CZintalView::DrawStopLamps()
{
    DrawBits(P_STOP, LampTest(Bit(g_machine.ICSP, 0) | Bit(g_machine.SFSP, 1), 2), kStopLamps, 2);
}

void CZintalView::DrawDataSwitches()
{
    DrawBits(P_SWITCHES, SwitchBits(), kSwitchFaces.data(), 16);
}

void CZintalView::DrawControlButtons()
{
    const MachineState& m = g_machine;
    const std::uint32_t bits = Bit(m.ICSP, 0) | Bit(m.SFSP, 1) | Bit(m.bRdmHeld, 2) | Bit(m.bWrmHeld, 3) |
                               Bit(m.bStopHeld, 4) | Bit(m.bGresHeld, 5) | Bit(m.bSetpcHeld, 6) |
                               Bit(m.bStartHeld, 7);
    DrawBits(P_BUTTONS, bits, kButtonFaces, 8);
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
    const QImage& img = *m_apImages[m_anShown[cell]];
    const CellRect& rc = m_rcControls[cell];
    const int w = qMin(img.width(), rc.Width());
    const int h = qMin(img.height(), rc.Height());
    const std::size_t bytes = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(m_surface.scanLine(rc.top + y) + rc.left * 4, img.constScanLine(y), bytes);
    const QPoint offset = -ScrollOffset();
    viewport()->update(rc.ToQRect().translated(offset));
}

void CZintalView::FlushCells()
{
    for (int word = 0; word < 2; ++word) {
        std::uint64_t bits = m_abPending[word];
        m_abPending[word] = 0;
        while (bits) {
            const int bit = __builtin_ctzll(bits);
            bits &= bits - 1;
            CopyCell(word * 64 + bit);
        }
    }
}
