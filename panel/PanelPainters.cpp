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
#include <cstring>

#include "machine/Executor.h"
#include "panel/CZintalView.h"

void CZintalView::DrawStateLamps()
{
    MachineState& m = g_machine;
    // abStateLamp runs from DSC (0) up to FET (6): state s lights entry 7 - s.
    std::memset(m.abStateLamp, 0, sizeof m.abStateLamp);
    if (m.nMajorState >= MS_FET && m.nMajorState <= MS_DSC)
        m.abStateLamp[7 - m.nMajorState] = TRUE;
    for (int i = 0; i < 7; ++i)
        Lamp(i, m.abStateLamp[6 - i], IMG_LAMP_BLUE);
}

void CZintalView::DrawStatusLamps()
{
    const MachineState& m = g_machine;
    for (int bit = 4; bit >= 0; --bit)
        Lamp(11 - bit, m.wLastOp & (1u << bit), IMG_LAMP_ORANGE);
    Lamp(12, m.bLastQ, IMG_LAMP_ORANGE);
    Lamp(13, m.bLastP, IMG_LAMP_ORANGE);
    Lamp(14, m.CAR, IMG_LAMP_ORANGE);
    Lamp(15, m.IM, IMG_LAMP_BLUE);
    Lamp(16, m.MPE, IMG_LAMP_RED);
    Lamp(17, m.ADE, IMG_LAMP_RED);
    Lamp(18, m.TRP, IMG_LAMP_BLUE);
    Lamp(19, m.byIoReady, IMG_LAMP_BLUE);
}

void CZintalView::DrawMpLamps()
{
    Lamp(20, g_machine.MP1, IMG_LAMP_BLUE);
    Lamp(21, g_machine.MP0, IMG_LAMP_BLUE);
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
    const unsigned word = m.wDisplay;
    for (int i = 0; i < 16; ++i)
        Lamp(22 + i, word & (0x8000u >> i), IMG_LAMP_ORANGE);
}

void CZintalView::DrawRunLamp()
{
    Lamp(38, g_machine.RUN, IMG_LAMP_BLUE);
}

void CZintalView::DrawSwitchLamps()
{
    for (int i = 0; i < 16; ++i)
        Lamp(39 + i, g_machine.abDataSwitch[i], IMG_LAMP_ORANGE);
}

void CZintalView::DrawStopLamps()
{
    Lamp(55, g_machine.ICSP, IMG_LAMP_ORANGE);
    Lamp(56, g_machine.SFSP, IMG_LAMP_ORANGE);
}

void CZintalView::DrawDataSwitches()
{
    // Beige and white in groups of four: beige, white, beige, white.
    for (int i = 0; i < 16; ++i) {
        const bool beige = ((i >> 2) & 1) == 0;
        const bool on = g_machine.abDataSwitch[i] != 0;
        SetCell(57 + i, beige ? (on ? IMG_BEIGE : IMG_BEIGE_RING) : (on ? IMG_WHITE : IMG_WHITE_RING));
    }
}

void CZintalView::DrawControlButtons()
{
    const MachineState& m = g_machine;
    auto white = [](BOOL on) { return on ? IMG_WHITE : IMG_WHITE_RING; };
    auto beige = [](BOOL on) { return on ? IMG_BEIGE : IMG_BEIGE_RING; };
    SetCell(73, white(m.ICSP));
    SetCell(74, white(m.SFSP));
    SetCell(75, white(m.bRdmHeld));
    SetCell(76, beige(m.bWrmHeld));
    SetCell(77, white(m.bStopHeld));
    SetCell(78, beige(m.bGresHeld));
    SetCell(79, white(m.bSetpcHeld));
    SetCell(80, white(m.bStartHeld));
}

void CZintalView::DrawKnob()
{
    const int knob = g_machine.nKnob < 0 ? 0 : g_machine.nKnob > 4 ? 4 : g_machine.nKnob;
    SetCell(81, static_cast<PanelImage>(IMG_KNOB_PC + knob));
}

void CZintalView::DrawKeys()
{
    SetCell(83, g_machine.bRightKey ? IMG_KEY_HORIZONTAL : IMG_KEY_VERTICAL);
    SetCell(82, g_machine.bPanelLocked ? IMG_KEY_HORIZONTAL : IMG_KEY_VERTICAL);
}

void CZintalView::DrawAllCells()
{
    DrawStateLamps();
    DrawStatusLamps();
    DrawMpLamps();
    DrawDataDisplay();
    DrawRunLamp();
    DrawSwitchLamps();
    DrawStopLamps();
    DrawDataSwitches();
    DrawControlButtons();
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
