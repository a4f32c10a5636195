// Speed of the machine core: the shared run loop with a host that does
// nothing, on small programs that each loop N times and halt. Each program
// runs under two null hosts: one that never takes a turn, and one that takes
// a turn after every pass and says nothing of it, after which the loop
// looks at the machine again on every pass.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <initializer_list>
#include <limits>

#include "machine/Executor.h"
#include "machine/RunLoop.h"

namespace {

// A host whose devices answer at once and whose per-pass work is empty.
struct NullDevices : MachineHost {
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
    std::uint64_t printed = 0;
};

// Never takes a turn.
struct NullHost final : NullDevices {
    int PassesBeforeTurn() { return std::numeric_limits<int>::max(); }
    bool TurnWanted() { return false; }
    bool TakeTurn(int) { return false; }
};

// A turn after every pass that says nothing: the loop looks at the machine
// again each time.
struct SilentNullHost final : NullDevices {
    int PassesBeforeTurn() { return 1; }
    bool TurnWanted() { return false; }
    bool TakeTurn(int) { return true; }
};

// Counts the passes of the run loop.
struct CountingHost final : NullDevices {
    int PassesBeforeTurn() { return 1; }
    bool TurnWanted() { return false; }
    bool TakeTurn(int)
    {
        ++passes;
        return true;
    }
    std::uint64_t passes = 0;
};

constexpr WORD kStart = 0x210;
constexpr WORD kData = 0x100;     // the operand
constexpr WORD kAddend = 0x101;
constexpr WORD kResult = 0x102;
constexpr WORD kCounter = 0x103;  // counts up from -N; ISZ skips out of the loop at 0
constexpr WORD kPointer = 0x104;  // holds the operand's address
constexpr WORD kHalt = 0x6F00;
constexpr int kLoops = 50000;

constexpr WORD Lda(WORD a) { return 0x0800 | (a & 0x1FF); }
constexpr WORD LdaIndirect(WORD a) { return 0x0C00 | (a & 0x1FF); }
constexpr WORD Add(WORD a) { return 0x1000 | (a & 0x1FF); }
constexpr WORD Sta(WORD a) { return 0x3800 | (a & 0x1FF); }
constexpr WORD Isz(WORD a) { return 0x5000 | (a & 0x1FF); }
constexpr WORD BranchHere(WORD a) { return 0x4200 | (a & 0x1FF); }   // B within the page of kStart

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

template <class Host>
void RunProgram(benchmark::State& state, std::initializer_list<WORD> program)
{
    Load(program);
    const std::uint64_t perRun = CountInstructions();
    Host host;
    std::uint64_t total = 0;
    for (auto _ : state) {
        Rerun();
        RunMachineLoop(host);
        total += perRun;
        benchmark::DoNotOptimize(g_machine.AC);
    }
    if (g_machine.awMemory[kCounter] != 0 || g_machine.awMemory[g_machine.PC] != kHalt)
        state.SkipWithError("the program did not run to its halt");
    state.counters["instructions/s"] = benchmark::Counter(static_cast<double>(total),
                                                          benchmark::Counter::kIsRate);
    state.counters["instructions/run"] = static_cast<double>(perRun);
}

// (a) LDA, ADD, a skip on AC = 0 that is not taken, STA, ISZ, B.
const std::initializer_list<WORD> kMemoryReferenceLoop = {
    Lda(kData), Add(kAddend), 0x6842, Sta(kResult), Isz(kCounter), BranchHere(kStart), kHalt,
};

// The same with an indirect load through a pointer word.
const std::initializer_list<WORD> kIndirectLoop = {
    LdaIndirect(kPointer), Add(kAddend), Isz(kCounter), BranchHere(kStart), kHalt,
};

// (b) Each of the four shifts with a count of a few places.
const std::initializer_list<WORD> kShiftLoop = {
    Lda(kData), 0x8803 /* LSL 3 */, 0x8002 /* LSR 2 */, 0x9005 /* ASR 5 */, 0x9804 /* ASL 4 */,
    0x9807 /* ASL 7 */, Isz(kCounter), BranchHere(kStart), kHalt,
};

// (c) Prints a character, then waits for the printer's flag with a skip
// loop; the 50-instruction delay makes the skip loop most of the work.
const std::initializer_list<WORD> kTeletypePrintLoop = {
    Lda(kData),                 // 210
    0x7086,                     // 211 print
    0x7081,                     // 212 skip when the printer is ready
    BranchHere(kStart + 2),     // 213 B 212
    Isz(kCounter),              // 214
    BranchHere(kStart),         // 215
    kHalt,                      // 216
};

void BM_MemoryReferenceLoop(benchmark::State& state) { RunProgram<NullHost>(state, kMemoryReferenceLoop); }
void BM_MemoryReferenceLoopSilentHost(benchmark::State& state)
{
    RunProgram<SilentNullHost>(state, kMemoryReferenceLoop);
}
void BM_IndirectLoop(benchmark::State& state) { RunProgram<NullHost>(state, kIndirectLoop); }
void BM_ShiftLoop(benchmark::State& state) { RunProgram<NullHost>(state, kShiftLoop); }
void BM_ShiftLoopSilentHost(benchmark::State& state) { RunProgram<SilentNullHost>(state, kShiftLoop); }
void BM_TeletypePrintLoop(benchmark::State& state) { RunProgram<NullHost>(state, kTeletypePrintLoop); }
void BM_TeletypePrintLoopSilentHost(benchmark::State& state)
{
    RunProgram<SilentNullHost>(state, kTeletypePrintLoop);
}

// Two counting loops, one inside the other, placed at the word the argument
// names: the inner ISZ/B pair wraps its counter through all 65536 values
// four times. The same code at word 0x000 and at 0x100 must run alike: no
// word of memory may be slow to fetch.
constexpr WORD kNestInner = 0x1F0;
constexpr WORD kNestOuter = 0x1F1;

void BM_IszBranchNest(benchmark::State& state)
{
    const auto at = static_cast<WORD>(state.range(0));
    InitMachineState();
    const WORD nest[] = {Isz(kNestInner), static_cast<WORD>(0x4000 | at), Isz(kNestOuter),
                         static_cast<WORD>(0x4000 | at), kHalt};
    for (WORD i = 0; i < 5; ++i)
        g_machine.awMemory[at + i] = nest[i];
    NullHost host;
    std::uint64_t total = 0;
    for (auto _ : state) {
        g_machine.awMemory[kNestInner] = 0;
        g_machine.awMemory[kNestOuter] = static_cast<WORD>(0x10000 - 4);
        g_machine.PC = at;
        g_machine.RUN = 1;
        RunMachineLoop(host);
        total += 4 * (65536 * 2 + 2);
    }
    if (g_machine.PC != at + 4 || g_machine.awMemory[kNestOuter] != 0)
        state.SkipWithError("the nest did not run to its halt");
    state.counters["instructions/s"] = benchmark::Counter(static_cast<double>(total),
                                                          benchmark::Counter::kIsRate);
}

BENCHMARK(BM_MemoryReferenceLoop);
BENCHMARK(BM_MemoryReferenceLoopSilentHost);
BENCHMARK(BM_IndirectLoop);
BENCHMARK(BM_ShiftLoop);
BENCHMARK(BM_ShiftLoopSilentHost);
BENCHMARK(BM_TeletypePrintLoop);
BENCHMARK(BM_TeletypePrintLoopSilentHost);
BENCHMARK(BM_IszBranchNest)->Arg(0x000)->Arg(0x100);

}  // namespace
