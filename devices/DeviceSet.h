#pragma once
// The device objects of the main frame, as the view reaches them for the
// machine's input/output and the printout. The frame owns them for the whole
// run; the view holds this set of pointers, and the console holds only the
// teletype tape, given to it on its own.
class TapeReader;
class TapePunch;
class TeletypeTape;
class CTTYEdit;

struct DeviceSet {
    TapeReader* m_pReader = nullptr;
    TapePunch* m_pPunch = nullptr;
    TeletypeTape* m_pTtyTape = nullptr;
    CTTYEdit* m_wndTTYEdit = nullptr;
};
