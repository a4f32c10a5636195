#pragma once
// A fresh machine for every test: the tests share g_machine, so each one
// begins from the start values, with the machine between instructions.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "machine/Executor.h"
#include "machine/RunLoop.h"
#include "tests/machine/FakeHost.h"

class MachineTest : public ::testing::Test {
protected:
    MachineState& m = g_machine;
    FakeHost host;

    void SetUp() override
    {
        InitMachineState();
        m.nMajorState = MS_FET;
    }

    void Poke(std::initializer_list<std::pair<WORD, WORD>> words)
    {
        for (const auto& [address, value] : words)
            m.awMemory[address] = value;
    }

    // Places a program at `at` and sets PC there.
    void Load(WORD at, std::initializer_list<WORD> program)
    {
        m.PC = at;
        for (WORD w : program)
            m.awMemory[at++] = w;
    }

    // One executor call on the word at PC, as the run loop makes it.
    int Step() { return ExecuteInstruction(m.awMemory[m.PC], host); }

    // One executor call and the run loop's PC update.
    int StepAndAdvance()
    {
        const int r = Step();
        if (r == EXEC_NEXT)
            m.PC = static_cast<WORD>(m.PC + 1);
        return r;
    }

    // The START button: RUN set, the run loop until it stops.
    template <class Host = FakeHost>
    void Start(Host* h = nullptr)
    {
        m.RUN = 1;
        if (h)
            RunMachineLoop(*h);
        else
            RunMachineLoop(host);
    }
};
