#pragma once
// What the three tape panels share: the tape picture drawn past the head,
// the scroll bar that is the head, the mouse wheel over the picture, the
// resizable layout of a dialog template, and the "Save Tape ?" question with
// its save dialog for "New Tape" and "Cut ( Save )". The tape and the head
// live in the device model; the panel only shows them and hands the user's
// gestures over.
//
// The picture is a vertical strip of frames 12 pixels apart, frame numbers
// growing downwards, the head row near the middle in red with its number,
// its byte in hex and as a character. A model change only marks the picture
// dirty: a running program reads or punches many frames between two
// dispatches of the event loop, and each dispatch paints the latest head.
#include <QFont>
#include <QWidget>
#include <vector>

#include "devices/TapeDevice.h"
#include "platform/DialogUnits.h"

class QPainter;
class QPushButton;
class QScrollBar;

class CTapePanel : public QWidget {
    Q_OBJECT
public:
    // Dialog units of the templates' 8-point font at 96 dpi: four units
    // are six pixels across, eight units thirteen pixels down.
    static constexpr int kBaseUnitX = 6;
    static constexpr int kBaseUnitY = 13;
    // The templates' rectangles (x, y, width, height in dialog units) in
    // pixels come from these.
    static DialogUnits Units() { return DialogUnits(kBaseUnitX, kBaseUnitY); }

    static constexpr int kRowPitch = 12;
    static constexpr char kTapeFilter[] = "Tape file (ptp)|*.ptp|Text file (txt)|*.txt||";
    // The caption of every dialog that saves a tape to a file.
    static constexpr char kSaveTapeCaption[] = "Save Tape File";

    ~CTapePanel() override;

    // The template's size.
    QSize sizeHint() const override;
    // The template's width and buttons, and a picture of a few rows.
    QSize minimumSizeHint() const override;
    static constexpr int kMinPictureRows = 4;
    // The picture's rows and its one-pixel frame.
    static constexpr int kMinPictureHeight = kMinPictureRows * kRowPitch + 2;

    TapeDevice& Device() const { return m_device; }
    QWidget* Display() const { return m_wndDisplay; }
    QScrollBar* ScrollBar() const { return m_wndScroll; }

    // Draws the picture with frame nHead under the head, in the display's
    // own coordinates (its one-pixel black frame excluded).
    void DrawTape(QPainter& painter, int nHead) const;
    // The head the picture shows: the scroll bar's tracking position while
    // the user holds it, else the device's head.
    int DisplayedHead() const;
    // Marks the picture for repainting at the next dispatch.
    void RedrawDisplay();

    // A message of the scroll bar: a step, a page or the thumb (remembered
    // for the end of the gesture, the picture follows the tracking
    // position), or SB_ENDSCROLL, which settles the head.
    void OnVScroll(int nSBCode);
    // The wheel with the pointer at globalPos: turns the tape only over the
    // display (its frame included). Returns whether the head moved.
    bool OnMouseWheel(int zDelta, QPoint globalPos);

    // The head texts' font: the typewriter face (ConsoleFont) in a
    // 16-pixel cell.
    QFont m_font;

protected:
    // Where a control stays as the panel's size changes: the display
    // stretches both ways, the scroll bar keeps its width at the right edge,
    // buttons and boxes keep their size at the bottom left.
    enum class Anchor { Stretch, RightEdge, BottomLeft };

    // sizeDlu is the template's size. The panel class adds its controls
    // in template order (which is the tab order), then calls
    // OnTapeChanged() to bind the scroll bar to the head.
    CTapePanel(TapeDevice& device, const char* name, QSize sizeDlu, QWidget* parent);

    // The display and the scroll bar at their template rectangles.
    void AddDisplay(int nId, QRect rcDlu);
    void AddScrollBar(int nId, QRect rcDlu);
    // A push button (or any control) at its template rectangle.
    QPushButton* AddButton(int nId, const char* name, const char* text, QRect rcDlu);
    void AddControl(QWidget* w, int nId, const char* name, QRect rcDlu, Anchor anchor);

    // "New Tape" and "Cut ( Save )" of the punch and the teletype tape.
    void OnNewTape();
    void OnCutSave();
    // Asks for a path and writes the run there; a failed write is reported
    // and counts as no save. True when a file was written.
    [[nodiscard]] bool SaveTapeFile(int nFirst, int nCount);

    // The device changed: the scroll bar follows the tape and the head, and
    // the picture is marked dirty.
    virtual void OnTapeChanged();

    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    static TapeSaveAnswer AskSaveTape();

    struct Placed {
        QWidget* w;
        QRect rc;
        Anchor anchor;
    };
    void LayOut();
    void BeginTracking();
    void EndTracking();

    TapeDevice& m_device;
    QSize m_sizeTemplate;
    std::vector<Placed> m_placed;
    QWidget* m_wndDisplay = nullptr;
    QScrollBar* m_wndScroll = nullptr;
    bool m_bTracking = false;
};
