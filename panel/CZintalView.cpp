#include "panel/CZintalView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cstring>

#include "devices/CTTYEdit.h"
#include "devices/TapeDevice.h"
#include "machine/RunLoop.h"
#include "platform/Resources.h"
#include "platform/WavePlayer.h"
#include "res/resource.h"

const QColor CZintalView::kMarginColour(230, 240, 255);

CZintalView::CZintalView(const DeviceSet& devices, QWidget* parent)
    : QAbstractScrollArea(parent), m_devices(devices)
{
    setObjectName(QStringLiteral("CZintalView"));
    setFrameShape(QFrame::NoFrame);
    // Every pixel is painted from the surface or the margin colour: nothing
    // is erased first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);

    m_bmpPanel = Resources::LoadBitmap(kArtwork[ART_PANEL].id);
    m_sizePanel = m_bmpPanel.size();
    for (int img = 0; img < IMG_COUNT; ++img)
        m_abmpImages[img] = Resources::LoadBitmap(kArtwork[img].id);

    InitMachineState();
    LayoutControls();

    m_waveKey.Load(IDR_WAVE_KEY);
    m_waveOn.Load(IDR_WAVE_ON);
    m_waveOff.Load(IDR_WAVE_OFF);

    m_hCursorTurnLeft = Resources::LoadCursor(IDC_KNOB_LEFT);
    m_hCursorTurnRight = Resources::LoadCursor(IDC_KNOB_RIGHT);
    m_hCursorArrow = QCursor(Qt::ArrowCursor);

    // The surface holds the panel with its margins; the cells show nothing
    // of their own until the painters first run.
    m_surface = QImage(m_ptPanelOrigin.x() + m_sizePanel.width(),
                       m_ptPanelOrigin.y() + m_sizePanel.height(), QImage::Format_RGB32);
    m_surface.fill(kMarginColour);
    {
        QPainter p(&m_surface);
        p.drawImage(m_ptPanelOrigin, m_bmpPanel);
    }
    std::memset(m_anShown, IMG_NONE, sizeof m_anShown);
    std::fill(std::begin(m_anLastInputs), std::end(m_anLastInputs), kNeverDrawn);
    RedrawCells();

    OnInitialUpdate();
}

CZintalView::~CZintalView() = default;

void CZintalView::OnInitialUpdate()
{
    UpdateScrollBars();
}

QSize CZintalView::viewportSizeHint() const
{
    return m_surface.size();
}

// The scroll sizes are the artwork's own, not its extent with the origin:
// a window narrower than the artwork scrolls over 815 x 419 logical pixels.
// A page is a tenth of that and a line a tenth of a page.
void CZintalView::UpdateScrollBars()
{
    const QSize total = m_sizePanel;
    const QSize page(total.width() / 10, total.height() / 10);
    const QSize vp = viewport()->size();
    horizontalScrollBar()->setRange(0, qMax(0, total.width() - vp.width()));
    horizontalScrollBar()->setPageStep(page.width());
    horizontalScrollBar()->setSingleStep(page.width() / 10);
    verticalScrollBar()->setRange(0, qMax(0, total.height() - vp.height()));
    verticalScrollBar()->setPageStep(page.height());
    verticalScrollBar()->setSingleStep(page.height() / 10);
}

void CZintalView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void CZintalView::scrollContentsBy(int, int)
{
    viewport()->update();
}

QPoint CZintalView::ScrollOffset() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QPoint CZintalView::LogicalPoint(const QPointF& viewportPos) const
{
    return viewportPos.toPoint() + ScrollOffset();
}

void CZintalView::paintEvent(QPaintEvent* event)
{
    // The cells first show the machine as it is now.
    RedrawCells();

    QPainter p(viewport());
    const QPoint offset = ScrollOffset();
    const QRect surface = m_surface.rect().translated(-offset);
    for (const QRect& r : event->region()) {
        const QRect inside = r & surface;
        if (!inside.isEmpty())
            p.drawImage(inside.topLeft(), m_surface, inside.translated(offset));
        // Beyond the surface, the margin colour.
        for (const QRect& m : QRegion(r).subtracted(QRegion(inside)))
            p.fillRect(m, kMarginColour);
    }
}

void CZintalView::RunMachine()
{
    m_keys.RunStarted();
    m_pump.Begin();
    RunMachineLoop(*this);
    m_keys.RunEnded();
    DrawRunCells();
    FlushCells();
}

void CZintalView::ServeWindow(bool wait)
{
    DrawRunCells();
    FlushCells();
    if (wait && m_keys.WaitMaySleep())
        m_pump.WaitForEvents();
    else
        m_pump.Dispatch();
    m_keys.Dispatched(wait);
}

void CZintalView::OnTtyKey(BYTE ch)
{
    WavePlayer::PlayClick(m_waveKey, g_machine.bSound);
    m_keys.Type(ch);
    if (m_keys.Running())
        return;
    DrawStatusLamps();
    FlushCells();
}

void CZintalView::OnSound()
{
    g_machine.bSound = !g_machine.bSound;
}

void CZintalView::OnUpdateSound(CCmdUI& cmdUI)
{
    cmdUI.SetCheck(g_machine.bSound ? 1 : 0);
}

bool CZintalView::OnCommand(UINT id)
{
    switch (id) {
    case ID_SOUND: OnSound(); return true;
    case ID_FILE_NEW:
    case ID_CLEAR_MEMORY: OnClearMemory(); return true;
    case ID_FILE_OPEN:
    case ID_OPEN_MEMORY_IMAGE: OnOpenMemoryImage(); return true;
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case ID_SAVE_MEMORY_IMAGE: OnSaveMemoryImage(); return true;
    case ID_SET_IPL: OnSetIpl(); return true;
    case ID_MAKE_LOADABLE_TAPE: OnMakeLoadableTape(); return true;
    case ID_FILE_PRINT: OnFilePrint(); return true;
    case ID_FILE_PRINT_DIRECT: OnFilePrintDirect(); return true;
    case ID_FILE_PRINT_PREVIEW: OnFilePrintPreview(); return true;
    default: return false;
    }
}

bool CZintalView::OnUpdateCommand(CCmdUI& cmdUI)
{
    switch (cmdUI.m_nID) {
    case ID_SOUND:
        OnUpdateSound(cmdUI);
        return true;
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case ID_OPEN_MEMORY_IMAGE:
    case ID_SAVE_MEMORY_IMAGE:
    case ID_CLEAR_MEMORY:
    case ID_SET_IPL:
    case ID_MAKE_LOADABLE_TAPE:
        // Always enabled, also while the machine runs.
        cmdUI.Enable(true);
        return true;
    default:
        return false;
    }
}

// The machine's devices are the frame's; a set without one of them (a test
// that needs only some) reads blank tape and prints nowhere. A transfer may
// redraw a tape or the console, far slower than an instruction, so each one
// nudges the pump: the run loop asks TurnWanted at the end of the same pass
// and the pump looks at its clock then, whatever the loop's count says.
BYTE CZintalView::ReaderReadFrame()
{
    m_pump.Nudge();
    return m_devices.m_pReader ? m_devices.m_pReader->ReadFrame() : 0;
}

void CZintalView::PunchFrame()
{
    m_pump.Nudge();
    if (m_devices.m_pPunch)
        m_devices.m_pPunch->PunchFrame();
}

BOOL CZintalView::TeletypeTapeReadFrame(BYTE* frame)
{
    m_pump.Nudge();
    if (m_devices.m_pTtyTape)
        return m_devices.m_pTtyTape->ReadFrame(frame);
    *frame = 0;
    return FALSE;
}

void CZintalView::PrintCharacter(BYTE ch)
{
    m_pump.Nudge();
    if (m_devices.m_wndTTYEdit)
        m_devices.m_wndTTYEdit->PrintCharacter(ch);
}

// Called just before the teletype wait. Each pass of the wait serves the
// window, which draws these lamps with the rest (and without a wait the next
// dispatch or the loop's end does): nothing to do here.
void CZintalView::RepaintStatusLamps() {}

void CZintalView::WaitForMessage()
{
    ServeWindow(true);
}
