#pragma once
// A host for the machine tests: tapes as byte vectors, a console as a
// string, counters of every call, and hooks for the teletype wait and the
// run loop's pass. It never blocks: a wait with no hook stops the machine,
// and the pass limit stops a run that does not halt.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "machine/MachineHost.h"
#include "machine/MachineState.h"
#include "machine/RunLoop.h"

struct FakeHost : MachineHost {
    // Reader: the frame under the head; the head stays on the last frame.
    std::vector<BYTE> readerTape{0};
    std::size_t readerHead = 0;
    // Punch: every frame punched; the tape is full after punchCapacity.
    std::vector<BYTE> punched;
    std::size_t punchCapacity = 1000;
    // Teletype tape unit: frames handed over while on.
    bool ttyTapeOn = false;
    std::vector<BYTE> ttyTape;
    std::size_t ttyHead = 0;
    // Console: its text, with a limit as the edit control has one.
    std::string console;
    std::size_t consoleLimit = 30000;
    std::vector<BYTE> printCalls;

    int readerReads = 0;
    int statusRepaints = 0;
    int waits = 0;
    std::function<void(int)> onWait;   // given the count of waits so far
    int passes = 0;
    int passLimit = 1000000;
    std::function<void(int)> onPass;   // given the count of passes so far

    BYTE ReaderReadFrame() override
    {
        ++readerReads;
        const BYTE frame = readerTape[readerHead];
        const bool last = readerHead + 1 >= readerTape.size();
        g_machine.bPtrEndOfTape = last ? 1 : 0;
        g_machine.bPtrStatus2 = 0;
        if (!last)
            ++readerHead;
        return frame;
    }
    void PunchFrame() override
    {
        punched.push_back(g_machine.byHtpBuffer);
        g_machine.bHtpTapeFull = punched.size() >= punchCapacity ? 1 : 0;
    }
    BOOL TeletypeTapeReadFrame(BYTE* frame) override
    {
        if (!ttyTapeOn || ttyHead >= ttyTape.size()) {
            *frame = 0;
            return ttyTapeOn ? 1 : 0;
        }
        *frame = ttyTape[ttyHead++];
        return 1;
    }
    void PrintCharacter(BYTE ch) override
    {
        printCalls.push_back(ch);
        if (ch != 0 && console.size() < consoleLimit)
            console.push_back(static_cast<char>(ch));
    }
    void RepaintStatusLamps() override { ++statusRepaints; }
    void WaitForMessage() override
    {
        ++waits;
        if (onWait)
            onWait(waits);
        else
            g_machine.RUN = 0;
    }
    // A turn after every pass, said to have touched the machine each time.
    int PassesBeforeTurn() { return 1; }
    bool TurnWanted() { return false; }
    bool TakeTurn(int)
    {
        ++passes;
        if (onPass)
            onPass(passes);
        if (passes >= passLimit)
            g_machine.RUN = 0;
        return true;
    }
};

// The same host, telling the run loop whether a pass may have touched the
// machine: whenever a pass hook is set or the pass limit is reached.
struct ReportingHost : FakeHost {
    bool TakeTurn(int n)
    {
        FakeHost::TakeTurn(n);
        return static_cast<bool>(onPass) || passes >= passLimit;
    }
};
