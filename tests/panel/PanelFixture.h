#pragma once
// A shown front panel with real devices and a console, its clicks recorded
// instead of played. Clicks land on the viewport at a cell's centre, the way
// the operator's mouse would.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "devices/CTTYEdit.h"
#include "devices/TapeDevice.h"
#include "panel/CZintalView.h"
#include "panel/PanelCells.h"
#include "platform/WavePlayer.h"

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WavePlayer::SetRecorder([this](int id) { m_sounds.push_back(id); });
        m_reader = std::make_unique<TapeReader>();
        m_punch = std::make_unique<TapePunch>();
        m_tape = std::make_unique<TeletypeTape>();
        m_tty = std::make_unique<CTTYEdit>();
        m_view = std::make_unique<CZintalView>(
            DeviceSet{m_reader.get(), m_punch.get(), m_tape.get(), m_tty.get()});
        // Wired as the main frame wires them.
        m_tty->SetTeletypeTape(m_tape.get());
        m_tty->SetKeyTarget([view = m_view.get()](BYTE ch) { view->OnTtyKey(ch); });
        m_view->resize(900, 500);
        m_view->show();
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        m_witness.reset();
        m_view.reset();
        WavePlayer::SetRecorder(nullptr);
    }

    QWidget* Viewport() const { return m_view->viewport(); }

    // A logical point in viewport coordinates.
    QPoint ToViewport(QPoint logical) const
    {
        return logical - QPoint(m_view->horizontalScrollBar()->value(), m_view->verticalScrollBar()->value());
    }
    QPoint Centre(int cell) const
    {
        const RECT& r = m_view->ControlRect(cell);
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    void ClickAt(QPoint logical) { QTest::mouseClick(Viewport(), Qt::LeftButton, {}, ToViewport(logical)); }
    void Click(int cell) { ClickAt(Centre(cell)); }
    void Press(int cell) { QTest::mousePress(Viewport(), Qt::LeftButton, {}, ToViewport(Centre(cell))); }
    void Release(int cell) { QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, ToViewport(Centre(cell))); }
    void MoveTo(QPoint logical)
    {
        const QPoint p = ToViewport(logical);
        QMouseEvent move(QEvent::MouseMove, p, Viewport()->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(Viewport(), &move);
    }

    // Sets the data switches to the word, clicking those that differ.
    void SetSwitches(WORD word)
    {
        for (int i = 0; i < 16; ++i) {
            const bool want = (word & (0x8000u >> i)) != 0;
            if ((g_machine.abDataSwitch[i] != 0) != want)
                Click(CELL_SWITCH0 + i);
        }
    }

    // The picture a cell shows on the surface, compared with an image.
    bool CellShows(int cell, const QImage& img) const
    {
        const RECT& r = m_view->ControlRect(cell);
        return m_view->Surface().copy(r.left, r.top, img.width(), img.height()) == img;
    }
    bool CellShows(int cell, CZintalView::PanelImage img) const { return CellShows(cell, m_view->Image(img)); }

    // True when every lamp, switch, button, the knob and the keys show the
    // machine as it stands: the view's surface is what a second panel,
    // drawn afresh from g_machine, shows.
    bool PanelShowsTheMachine()
    {
        if (!m_witness) {
            const MachineState saved = g_machine;   // a new view starts a new machine
            m_witness = std::make_unique<CZintalView>(DeviceSet{});
            g_machine = saved;
        }
        m_witness->RedrawCells();
        return m_view->Surface() == m_witness->Surface();
    }

    // Stops a machine that a faulty build would leave running, so that a
    // test fails instead of hanging.
    void ArmWatchdog(int ms = 5000)
    {
        QTimer::singleShot(ms, m_view.get(), [this] {
            m_bWatchdogFired = true;
            g_machine.RUN = 0;
        });
    }

    std::vector<int> m_sounds;
    bool m_bWatchdogFired = false;
    std::unique_ptr<TapeReader> m_reader;
    std::unique_ptr<TapePunch> m_punch;
    std::unique_ptr<TeletypeTape> m_tape;
    std::unique_ptr<CTTYEdit> m_tty;
    std::unique_ptr<CZintalView> m_view;
    std::unique_ptr<CZintalView> m_witness;
};
