// Speed of the machine core: the shared run loop with a host that does
// nothing, on three small programs that each loop N times and halt.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <initializer_list>

#include "machine/Executor.h"
#include "machine/RunLoop.h"

namespace {

// A host whose devices answer at once and whose per-pass work is empty.
struct NullHost final : MachineHost {
    BYTE ReaderReadFrame() override { return 0; }
    void PunchFrame() override {}
    BOOL TeletypeTapeReadFrame(BYTE* frame) override
    {
        *frame = 0;
        return 1;
    }
    void PrintCharacter(BYTE) override { ++printed; }
    void RepaintStatusLamps() override {}
    void WaitForMessage() override { g_machine.RUN = 0; }
    void DispatchOnePending() {}
    void RepaintAfterInstruction() {}
    std::uint64_t printed = 0;
};

// The same, counting the passes of the run loop.
struct CountingHost final : MachineHost {
    BYTE ReaderReadFrame() override { return 0; }
    void PunchFrame() override {}
    BOOL TeletypeTapeReadFrame(BYTE* frame) override
    {
        *frame = 0;
        return 1;
    }
    void PrintCharacter(BYTE) override {}
    void RepaintStatusLamps() override {}
    void WaitForMessage() override { g_machine.RUN = 0; }
    void DispatchOnePending() { ++passes; }
    void RepaintAfterInstruction() {}
    std::uint64_t passes = 0;
};

constexpr WORD kStart = 0x210;
constexpr WORD kData = 0x100;     // the operand
constexpr WORD kAddend = 0x101;
constexpr WORD kResult = 0x102;
constexpr WORD kCounter = 0x103;  // counts up from -N; ISZ skips out of the loop at 0
constexpr WORD kPointer = 0x104;  // holds the operand's address
constexpr int kLoops = 50000;

void Load(std::initializer_list<WORD> program)
{
    InitMachineState();
    WORD a = kStart;
    for (WORD w : program)
        g_machine.awMemory[a++] = w;
    g_machine.awMemory[kData] = 0x1234;
    g_machine.awMemory[kAddend] = 0x0101;
    g_machine.awMemory[kPointer] = kData;
}

void Rerun()
{
    g_machine.awMemory[kCounter] = static_cast<WORD>(0x10000 - kLoops);
    g_machine.PC = kStart;
    g_machine.RUN = 1;
}

// Runs the loaded program once under a counting host: its instruction count.
std::uint64_t CountInstructions()
{
    CountingHost host;
    Rerun();
    RunMachineLoop(host);
    return host.passes;
}

void RunProgram(benchmark::State& state, std::initializer_list<WORD> program)
{
    Load(program);
    const std::uint64_t perRun = CountInstructions();
    NullHost host;
    std::uint64_t total = 0;
    for (auto _ : state) {
        Rerun();
        RunMachineLoop(host);
        total += perRun;
        benchmark::DoNotOptimize(g_machine.AC);
    }
    if (g_machine.awMemory[kCounter] != 0 || g_machine.awMemory[g_machine.PC] != 0x6F00)
        state.SkipWithError("the program did not run to its halt");
    state.counters["instructions/s"] = benchmark::Counter(static_cast<double>(total),
                                                          benchmark::Counter::kIsRate);
    state.counters["instructions/run"] = static_cast<double>(perRun);
}

// LDA, ADD, a skip on AC = 0 that is not taken, STA, ISZ, B.
void BM_MemoryReferenceLoop(benchmark::State& state)
{
    RunProgram(state, {
        0x0800 | (kData & 0x1FF),     // LDA data
        0x1000 | (kAddend & 0x1FF),   // ADD addend
        0x6842,                       // skip if AC = 0
        0x3800 | (kResult & 0x1FF),   // STA result
        0x5000 | (kCounter & 0x1FF),  // ISZ counter
        0x4000 | kStart,              // B start
        0x6F00,                       // halt
    });
}
BENCHMARK(BM_MemoryReferenceLoop);

// The same with an indirect load through a pointer word.
void BM_IndirectLoop(benchmark::State& state)
{
    RunProgram(state, {
        0x0C00 | (kPointer & 0x1FF),  // LDA (pointer)
        0x1000 | (kAddend & 0x1FF),   // ADD addend
        0x5000 | (kCounter & 0x1FF),  // ISZ counter
        0x4000 | kStart,              // B start
        0x6F00,
    });
}
BENCHMARK(BM_IndirectLoop);

// Each of the four shifts with a count of a few places.
void BM_ShiftLoop(benchmark::State& state)
{
    RunProgram(state, {
        0x0800 | (kData & 0x1FF),     // LDA data
        0x8803,                       // LSL 3
        0x8002,                       // LSR 2
        0x9005,                       // ASR 5
        0x9804,                       // ASL 4
        0x9807,                       // ASL 7
        0x5000 | (kCounter & 0x1FF),  // ISZ counter
        0x4000 | kStart,              // B start
        0x6F00,
    });
}
BENCHMARK(BM_ShiftLoop);

// Prints a character, then waits for the output flag with a skip loop; the
// 50-instruction delay makes the skip loop most of the work.
void BM_TeletypePrintLoop(benchmark::State& state)
{
    RunProgram(state, {
        0x0800 | (kData & 0x1FF),     // 010 LDA data
        0x7086,                       // 011 print
        0x7081,                       // 012 skip when the printer is ready
        0x4000 | (kStart + 2),        // 013 B 012
        0x5000 | (kCounter & 0x1FF),  // 014 ISZ counter
        0x4000 | kStart,              // 015 B start
        0x6F00,                       // 016 halt
    });
}
BENCHMARK(BM_TeletypePrintLoop);

}  // namespace
