#pragma once
// The machine's world without a window: the three tape devices as models,
// a printer that collects characters, and an instruction limit standing in
// for the operator's STOP, so no run can hang. Used by the headless load
// tests and the loading benchmark.
#include <cstdint>
#include <memory>
#include <string>

#include "devices/TapeDevice.h"
#include "machine/RunLoop.h"

class ModelHost : public MachineHost {
public:
    TapeReader m_reader;
    TapePunch m_punch;
    TeletypeTape m_tty;
    std::string m_strPrinted;
    std::int64_t m_nInstructions = 0;
    std::int64_t m_nLimit = 0;

    BYTE ReaderReadFrame() override { return m_reader.ReadFrame(); }
    void PunchFrame() override { m_punch.PunchFrame(); }
    BOOL TeletypeTapeReadFrame(BYTE* frame) override { return m_tty.ReadFrame(frame); }
    void PrintCharacter(BYTE ch) override
    {
        if (ch)
            m_strPrinted.push_back(static_cast<char>(ch));
    }
    void RepaintStatusLamps() override {}
    // Nobody types: a wait for a key ends as a STOP would end it.
    void WaitForMessage() override { g_machine.RUN = 0; }

    int PassesBeforeTurn() { return 1; }
    bool TurnWanted() { return false; }
    bool TakeTurn(int)
    {
        if (++m_nInstructions >= m_nLimit)
            g_machine.RUN = 0;
        return true;
    }

    // START at pc: runs until the machine stops by itself or nLimit
    // instructions have run. Returns true when it stopped by itself.
    bool Run(WORD pc, std::int64_t nLimit)
    {
        m_nInstructions = 0;
        m_nLimit = nLimit;
        g_machine.PC = pc;
        g_machine.RUN = 1;
        RunMachineLoop(*this);
        return m_nInstructions < nLimit;
    }
};
