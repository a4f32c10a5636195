// The operator's hand on the panel. A press acts at once: a data switch
// toggles, a latch flips, a momentary button does its work and is drawn
// pressed until the next release, START runs the machine inside this very
// press, the lock key flips, the knob turns one position per click in its
// outer zones. The left key switch, turned, blocks the eight control buttons
// and nothing else. A double-click's second press is not a press: it does
// nothing, so a quick double-click acts once.
#include <QMouseEvent>

#include "panel/CZintalView.h"
#include "panel/PanelCells.h"
#include "platform/WavePlayer.h"

namespace {

enum class KnobZone { Left, Middle, Right };

// The knob's width in three zones: 5/12 of it on each side turns it.
KnobZone ZoneOf(const RECT& knob, int x)
{
    const int zone = 5 * knob.Width() / 12;
    if (x < knob.left + zone)
        return KnobZone::Left;
    if (x > knob.right - zone)
        return KnobZone::Right;
    return KnobZone::Middle;
}

// A word read by the panel: memory from 4096 on is never written and reads
// 0, and there is no memory at all from 32768 on.
WORD PanelRead(WORD pc)
{
    return pc < kMemoryStorage ? g_machine.awMemory[pc] : 0;
}

}  // namespace

void CZintalView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    m_bLeftButtonHeld = true;
    if (viewport()->isVisible() && QWidget::mouseGrabber() != viewport())
        viewport()->grabMouse();
    OnLButtonDown(LogicalPoint(event->position()));
}

// The press holds the mouse until the release, so the release reaches the
// view wherever the button is let go, also beyond the window: a momentary
// button is never left drawn pressed, nor GRES's lamp test left on, by a
// release elsewhere.
void CZintalView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    m_bLeftButtonHeld = false;
    const QPoint pt = LogicalPoint(event->position());
    OnLButtonUp(pt);
    // The press's hold ends here, and so does the knob's capture if the
    // mouse has left the knob meanwhile.
    if (!m_rcControls[CELL_KNOB].Contains(pt.x(), pt.y()) && QWidget::mouseGrabber() == viewport())
        viewport()->releaseMouse();
}

void CZintalView::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void CZintalView::mouseMoveEvent(QMouseEvent* event)
{
    m_bLeftButtonHeld = event->buttons() & Qt::LeftButton;
    OnMouseMove(LogicalPoint(event->position()));
}

void CZintalView::OnLButtonDown(QPoint pt)
{
    MachineState& m = g_machine;

    for (int i = 0; i < 16; ++i) {
        if (m_rcControls[CELL_SWITCH0 + i].Contains(pt.x(), pt.y())) {
            m.abDataSwitch[i] = !m.abDataSwitch[i];
            WavePlayer::PlayClick(m.abDataSwitch[i] ? m_waveOn : m_waveOff, m.bSound);
            break;
        }
    }
    m.wSwitchRegister = 0;
    for (int i = 0; i < 16; ++i)
        if (m.abDataSwitch[i])
            m.wSwitchRegister |= static_cast<WORD>(0x8000u >> i);

    auto button = [&](int cell) { return !m.bPanelLocked && m_rcControls[cell].Contains(pt.x(), pt.y()); };
    if (button(CELL_ICSP)) {
        m.ICSP = !m.ICSP;
        WavePlayer::PlayClick(m.ICSP ? m_waveOn : m_waveOff, m.bSound);
    } else if (button(CELL_SFSP)) {
        m.SFSP = !m.SFSP;
        WavePlayer::PlayClick(m.SFSP ? m_waveOn : m_waveOff, m.bSound);
    } else if (button(CELL_RDM)) {
        m.bRdmHeld = TRUE;
        m.MA = m.PC;
        m.MB = PanelRead(m.PC);
        m.PC = static_cast<WORD>(m.PC + 1);
        WavePlayer::PlayClick(m_waveOn, m.bSound);
    } else if (button(CELL_WRM)) {
        m.bWrmHeld = TRUE;
        if (m.PC < kMemoryWords)
            m.awMemory[m.PC] = m.wSwitchRegister;
        else
            m.ADE = TRUE;
        m.MB = PanelRead(m.PC);
        m.MA = m.PC;
        m.PC = static_cast<WORD>(m.PC + 1);
        WavePlayer::PlayClick(m_waveOn, m.bSound);
    } else if (button(CELL_STOP)) {
        m.bStopHeld = TRUE;
        m.RUN = FALSE;
        WavePlayer::PlayClick(m_waveOn, m.bSound);
    } else if (button(CELL_GRES)) {
        m.bGresHeld = TRUE;
        // Keys typed before the click reach the machine before the reset,
        // as they would have after a pause.
        m_keys.BeforeReset();
        GeneralReset(m);
        WavePlayer::PlayClick(m_waveOn, m.bSound);
    } else if (button(CELL_SETPC)) {
        m.bSetpcHeld = TRUE;
        m.PC = m.wSwitchRegister;
        WavePlayer::PlayClick(m_waveOn, m.bSound);
    } else if (button(CELL_START)) {
        m.bStartHeld = TRUE;
        WavePlayer::PlayClick(m_waveOn, m.bSound);
        // A START while the machine runs only shows the button pressed.
        if (!m.RUN) {
            m.RUN = TRUE;
            RunMachine();
        }
    } else if (m_rcControls[CELL_LEFT_KEY].Contains(pt.x(), pt.y())) {
        m.bPanelLocked = !m.bPanelLocked;
        WavePlayer::PlayClick(m_waveKey, m.bSound);
    } else if (m_rcControls[CELL_KNOB].Contains(pt.x(), pt.y())) {
        // A click toward a stop still shows the turning cursor, silently.
        switch (ZoneOf(m_rcControls[CELL_KNOB], pt.x())) {
        case KnobZone::Left:
            viewport()->setCursor(m_hCursorTurnLeft);
            if (m.nKnob - 1 < 0) {
                m.nKnob = 0;
            } else {
                --m.nKnob;
                WavePlayer::PlayClick(m_waveKey, m.bSound);
            }
            break;
        case KnobZone::Right:
            viewport()->setCursor(m_hCursorTurnRight);
            if (m.nKnob + 1 > 4) {
                m.nKnob = 4;
            } else {
                ++m.nKnob;
                WavePlayer::PlayClick(m_waveKey, m.bSound);
            }
            break;
        case KnobZone::Middle:
            break;
        }
        // Held until the mouse leaves the knob.
        if (viewport()->isVisible())
            viewport()->grabMouse();
    }

    RedrawCells();
}

void CZintalView::OnLButtonUp(QPoint pt)
{
    MachineState& m = g_machine;
    m.bRdmHeld = m.bWrmHeld = m.bStopHeld = m.bGresHeld = m.bSetpcHeld = m.bStartHeld = FALSE;
    const RECT& knob = m_rcControls[CELL_KNOB];
    if (knob.Contains(pt.x(), pt.y())) {
        const KnobZone zone = ZoneOf(knob, pt.x());
        if (zone == KnobZone::Left)
            viewport()->setCursor(m_hCursorTurnLeft);
        else if (zone == KnobZone::Right)
            viewport()->setCursor(m_hCursorTurnRight);
    }
    RedrawCells();
}

void CZintalView::OnMouseMove(QPoint pt)
{
    const RECT& knob = m_rcControls[CELL_KNOB];
    if (knob.Contains(pt.x(), pt.y())) {
        switch (ZoneOf(knob, pt.x())) {
        case KnobZone::Left: viewport()->setCursor(m_hCursorTurnLeft); break;
        case KnobZone::Right: viewport()->setCursor(m_hCursorTurnRight); break;
        case KnobZone::Middle: viewport()->setCursor(m_hCursorArrow); break;
        }
    } else {
        if (QWidget::mouseGrabber() == viewport() && !m_bLeftButtonHeld)
            viewport()->releaseMouse();
        viewport()->setCursor(m_hCursorArrow);
    }
}
