#pragma once
// The front panel of the Zintal and the home of its run loop.
//
// The panel is the artwork with 84 cells over it (57 lamps, 16 data
// switches, 8 control buttons, the display-select knob and two key
// switches). The view keeps one picture of the whole panel in logical
// coordinates, m_surface. The painters bring the cells up to date with
// g_machine: each picks an image per cell and, when the cell already shows
// that image, does nothing more; a changed cell is marked, and FlushCells
// copies the marked ones into the surface and asks the screen to repaint
// their places. Mouse handlers flush at once, and so does a key typed while
// the machine is stopped; one typed while it runs waits in the key queue,
// and the run painters show its arrival the next time the window is served
// after it has reached the machine. paintEvent copies the visible part of
// the surface.
//
// The machine runs inside the START click, in this thread: RunMachine
// executes instructions until RUN clears and serves the window every couple
// of milliseconds, so every other click, command and key is handled between
// two instructions. Serving the window is: the run painters bring the cells
// up to date and the changed ones are flushed, pending events are
// dispatched, and the machine is handed at most one typed key. So the lamps
// show the machine as it stands at each dispatch, and between two
// dispatches the loop is the bare core: a lamp that changes a million times
// a second is looked at only as often as anyone can see it.
//
// Keys typed while the machine runs wait in a TypedKeyQueue and reach the
// machine one per dispatch, in order: a batch of events never runs two keys
// into the one-character teletype buffer with no instruction between them.
// Those still queued are handed over when the machine stops, and before a
// GRES acts.
#include <QAbstractScrollArea>
#include <QCursor>
#include <QImage>
#include <cstdint>
#include <span>

#include "devices/DeviceSet.h"
#include "machine/MachineHost.h"
#include "machine/MachineState.h"
#include "machine/TypedKeyQueue.h"
#include "panel/CellRect.h"
#include "panel/ConsolePrintLayout.h"
#include "panel/PanelCells.h"
#include "platform/CmdTarget.h"
#include "platform/MessagePump.h"
#include "platform/WaveResource.h"
#include "res/Artwork.h"

class QPainter;
struct CPrintInfo;

class CZintalView : public QAbstractScrollArea, public MachineHost, public CmdTarget {
    Q_OBJECT
public:
    static constexpr int kCells = CELL_COUNT;

    explicit CZintalView(const DeviceSet& devices, QWidget* parent = nullptr);
    ~CZintalView() override;

    // The cell table, built once by the constructor.
    void LayoutControls();
    // Sets the scroll sizes from the artwork's size.
    void OnInitialUpdate();

    // The painters, each for its own cells (see the table in PanelPainters).
    void DrawStateLamps();
    void DrawStatusLamps();
    void DrawMpLamps();
    void DrawDataDisplay();
    void DrawRunLamp();
    void DrawSwitchLamps();
    void DrawStopLamps();
    void DrawDataSwitches();
    void DrawControlButtons();
    void DrawKnob();
    void DrawKeys();
    // The first nine, in that order: what the run loop shows of the running
    // machine. The knob and the keys change only under the mouse, whose
    // handlers draw them.
    void DrawRunCells()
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
    }
    // All eleven, in that order.
    void DrawAllCells();
    // All eleven, flushed at once: after the mouse, a command or anything
    // else outside the run loop changed the machine.
    void RedrawCells()
    {
        DrawAllCells();
        FlushCells();
    }
    // Copies the cells the painters changed into the surface and marks their
    // places on the screen for repainting. The painters leave that to their
    // callers, so that the run loop copies only when the window is served.
    void FlushCells();

    // Runs the machine while RUN is set; returns at once when it is clear.
    void RunMachine();
    // A key typed on the console: the click sounds at once; the key reaches
    // the machine at once when it is stopped (replacing a key not yet
    // taken), or at a dispatch of its own while it runs.
    void OnTtyKey(BYTE ch);
    // Keys typed while the machine runs that it has not been handed yet.
    std::size_t KeysWaiting() const { return m_keys.Waiting(); }

    // The mouse, in the view's logical coordinates.
    void OnLButtonDown(QPoint pt);
    void OnLButtonUp(QPoint pt);
    void OnMouseMove(QPoint pt);

    // The Sound command.
    void OnSound();
    void OnUpdateSound(CCmdUI& cmdUI);

    // Memory images, the bootstrap and loadable tapes (ViewLoading.cpp).
    // Always enabled, also while the machine runs.
    void OnOpenMemoryImage();
    void OnSaveMemoryImage();
    void OnClearMemory();
    void OnSetIpl();
    void OnMakeLoadableTape();

    // Printing the console's text (ViewPrinting.cpp).
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();
    // A job's layout from the printer's paper (stopping a running machine
    // first); FALSE ends the job. Then one page of numbered console lines.
    BOOL OnPreparePrinting(CPrintInfo& info);
    void OnPrint(QPainter& dc, CPrintInfo& info);

    // CmdTarget
    bool OnCommand(UINT id) override;
    bool OnUpdateCommand(CCmdUI& cmdUI) override;

    // MachineHost
    BYTE ReaderReadFrame() override;
    void PunchFrame() override;
    BOOL TeletypeTapeReadFrame(BYTE* frame) override;
    void PrintCharacter(BYTE ch) override;
    void RepaintStatusLamps() override;
    void WaitForMessage() override;

    // The run loop's turns (RunLoop.h). The loop counts the pump's calls
    // per check itself, and comes at once after a device transfer (which
    // nudges the pump). When the pump is due, the window is served and the
    // answer is true, since the painters and the events may have changed
    // the machine.
    int PassesBeforeTurn() const { return m_pump.CallsPerCheck(); }
    bool TurnWanted() const { return m_pump.Nudged(); }
    bool TakeTurn(int passes)
    {
        if (!m_pump.CheckClock(passes))
            return false;
        ServeWindow(false);
        return true;
    }

    // For tests and the benchmark.
    const RECT& ControlRect(int cell) const { return m_rcControls[cell]; }
    // The whole panel in logical coordinates, as far as it has been flushed.
    const QImage& Surface() const { return m_surface; }
    // The image a cell's picture comes from: the artwork table's first
    // rows, each by its name there.
    enum PanelImage : std::int8_t {
        IMG_NONE = -1,
        IMG_LAMP_OFF = ART_LAMP_OFF,
        IMG_LAMP_ORANGE = ART_LAMP_ORANGE,
        IMG_LAMP_RED = ART_LAMP_RED,
        IMG_LAMP_BLUE = ART_LAMP_BLUE,
        IMG_BEIGE_RING = ART_BEIGE_RING,
        IMG_BEIGE = ART_BEIGE,
        IMG_WHITE_RING = ART_WHITE_RING,
        IMG_WHITE = ART_WHITE,
        IMG_KNOB_PC = ART_KNOB_PC,   // .. IMG_KNOB_PC + 4 for EC
        IMG_KEY_VERTICAL = ART_KEY_VERTICAL,
        IMG_KEY_HORIZONTAL = ART_KEY_HORIZONTAL,
        IMG_COUNT = kCellPictures
    };
    const QImage& Image(PanelImage img) const { return m_abmpImages[img]; }
    const MessagePump& Pump() const { return m_pump; }
    static const QColor kMarginColour;
    struct CellPick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    QSize viewportSizeHint() const override;

private:
    // Asks that the cell show the image; copies nothing yet.
    void SetCell(int cell, PanelImage img)
    {
        if (m_anShown[cell] != img) {
            m_anShown[cell] = img;
            m_pendingCells[cell >> 6] |= std::uint64_t(1) << (cell & 63);
        }
    }
    // The run painters, by the word of bits they last drew: a cell is looked
    // at again only when its bit changed.
    enum Painter { P_STATE, P_STATUS, P_MP, P_DISPLAY, P_RUN, P_SWITCH_LAMPS, P_STOP, P_SWITCHES, P_BUTTONS, P_COUNT };
    static constexpr std::uint64_t kNeverDrawn = ~std::uint64_t(0);
    void DrawBits(Painter p, std::uint32_t bits, std::span<const CellPick> picks);
    // The data switches packed, switch i in bit i.
    std::uint32_t SwitchBits();
    void CopyCell(int cell);
    void UpdateScrollBars();
    QPoint ScrollOffset() const;
    QPoint LogicalPoint(const QPointF& viewportPos) const;
    // While the machine runs: draws and flushes the changed cells,
    // dispatches (waiting for an event when asked to and no key is queued)
    // and lets the key queue hand the machine its next key.
    void ServeWindow(bool wait);

    DeviceSet m_devices;
    QSize m_sizePanel;
    QPoint m_ptPanelOrigin{20, 20};
    RECT m_rcControls[kCells];

    QImage m_bmpPanel;
    QImage m_abmpImages[IMG_COUNT];   // by PanelImage

    QCursor m_hCursorTurnLeft;
    QCursor m_hCursorTurnRight;
    QCursor m_hCursorArrow;

    WaveResource m_waveKey;
    WaveResource m_waveOn;
    WaveResource m_waveOff;

    QImage m_surface;                        // the panel in logical coordinates
    std::int8_t m_anShown[kCells];           // image each cell shows or will show
    std::uint64_t m_pendingCells[2] = {};    // a bit per cell not yet copied into the surface
    std::uint64_t m_anLastInputs[P_COUNT];   // kNeverDrawn until a painter's first call
    BOOL m_abSwitchesSeen[16] = {};
    std::uint32_t m_nSwitchBits = 0;
    MessagePump m_pump;
    // A left button held down on the view. Each press takes the mouse itself
    // until its release, and the knob's capture is left in place meanwhile:
    // giving the mouse back during a press (or just after it went down,
    // which is where a move off the knob can land) would end the press's
    // hold, and a release beyond the window would never reach the view.
    bool m_bLeftButtonHeld = false;
    TypedKeyQueue m_keys;

    // In twips, set by OnPreparePrinting for the OnPrint calls of its job.
    RECT m_rcPrint;
    int m_nLinesPerPage = 1;
};
