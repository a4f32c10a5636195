#pragma once
// The device objects of the main frame as the machine's input/output and the
// console reach them. The frame owns them for the whole run; the view and the
// console hold this set of pointers.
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
