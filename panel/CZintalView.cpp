// Placeholder until the panel lands.
#include "panel/CZintalView.h"

#include <QCoreApplication>

#include "devices/CTTYEdit.h"
#include "devices/TapeDevice.h"
#include "machine/RunLoop.h"

CZintalView::CZintalView(const DeviceSet& devices, QWidget* parent)
    : QAbstractScrollArea(parent), m_devices(devices)
{
    InitMachineState();
}

void CZintalView::OnTtyKey(BYTE ch) { ReceiveTypedKey(ch); }
BYTE CZintalView::ReaderReadFrame() { return m_devices.m_dlgPTR->ReadFrame(); }
void CZintalView::PunchFrame() { m_devices.m_dlgHTP->PunchFrame(); }
BOOL CZintalView::TeletypeTapeReadFrame(BYTE* frame) { return m_devices.m_dlgTape->ReadFrame(frame); }
void CZintalView::PrintCharacter(BYTE ch) { m_devices.m_wndTTYEdit->PrintCharacter(ch); }
void CZintalView::RepaintStatusLamps() {}
void CZintalView::WaitForMessage()
{
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
