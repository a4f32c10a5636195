// Speed of the machine run from the real front panel, offscreen: the view's
// run loop with its lamps live (the panel drawn and copied to the window
// whenever events are dispatched) against the bare core on the same program
// with a host that does nothing. Each iteration runs both, one right after
// the other, so that they meet the same load of a shared machine; of_core
// sets the fastest run of each against the other (a run the machine held
// off its processor is never the fastest), of_core_mean their totals.
// Reported besides: instructions per second, and the time the window went
// without an event dispatch, which bounds how late a STOP click can act:
// the longest, and how many exceeded 5 ms.
//
// A virtual machine can hold a process off its processor for tens of
// milliseconds. BM_ClockProbe only reads the clock in a loop and reports the
// longest such stall and how often one exceeded 5 ms, so that the view's
// figures can be read against what the machine itself did in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <memory>

#include "devices/CTTYEdit.h"
#include "devices/TapeDevice.h"
#include "machine/RunLoop.h"
#include "panel/CZintalView.h"

namespace {

constexpr WORD ISZ = 0x5000, B = 0x4000, QSS = 0x6F00;
constexpr WORD kInner = 0x20, kOuter = 0x21;
constexpr int kRounds = 150;
// Each round: 65535 passes of ISZ + B, the skipping ISZ, the outer ISZ and
// its branch back (or, in the last round, the halt).
constexpr std::int64_t kInstructionsPerRound = 2 * 65535 + 3;

// Two nested counters: the inner one round the whole 16 bits, the outer one
// up from -kRounds; halts when the outer one reaches 0.
void LoadProgram(int knob)
{
    const BOOL sound = g_machine.bSound;
    InitMachineState();
    g_machine.bSound = sound;
    const WORD program[] = {ISZ | kInner, B | 0, ISZ | kOuter, B | 0, QSS};
    std::copy(std::begin(program), std::end(program), g_machine.awMemory);
    g_machine.awMemory[kOuter] = static_cast<WORD>(-kRounds);
    g_machine.nKnob = knob;
}

struct Panel {
    TapeReader reader;
    TapePunch punch;
    TeletypeTape tape;
    CTTYEdit tty;
    CZintalView view{DeviceSet{&reader, &punch, &tape, &tty}};
    Panel()
    {
        view.resize(900, 500);
        view.show();
        QCoreApplication::processEvents();
    }
};

Panel& ThePanel()
{
    static Panel* panel = new Panel;   // lives until exit, as the frame's view does
    return *panel;
}

// The bare core on the same program: the ceiling the view is measured against.
struct NullHost final : MachineHost {
    BYTE ReaderReadFrame() override { return 0; }
    void PunchFrame() override {}
    BOOL TeletypeTapeReadFrame(BYTE* frame) override
    {
        *frame = 0;
        return 0;
    }
    void PrintCharacter(BYTE) override {}
    void RepaintStatusLamps() override {}
    void WaitForMessage() override { g_machine.RUN = 0; }
    bool DispatchWhenDue() { return false; }
};

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The knob decides how many lamps change per instruction: on PC one bit
// flickers, on MB most of the display follows the counter.
void BM_ViewRunLoop(benchmark::State& state)
{
    Panel& p = ThePanel();
    NullHost bare;
    const int knob = static_cast<int>(state.range(0));
    std::int64_t longestGapNs = 0, dispatches = 0, over5ms = 0;
    double viewSeconds = 0, coreSeconds = 0, viewBest = 1e9, coreBest = 1e9;
    for (auto _ : state) {
        LoadProgram(knob);
        g_machine.RUN = TRUE;
        Clock::time_point start = Clock::now();
        RunMachineLoop(bare);
        const double core = SecondsSince(start);
        coreSeconds += core;
        coreBest = std::min(coreBest, core);

        LoadProgram(knob);
        g_machine.RUN = TRUE;
        start = Clock::now();
        p.view.RunMachine();
        const double seconds = SecondsSince(start);
        viewSeconds += seconds;
        viewBest = std::min(viewBest, seconds);
        state.SetIterationTime(seconds);
        if (g_machine.PC != 4 || g_machine.awMemory[kOuter] != 0)
            state.SkipWithError("program did not run to its halt");
        longestGapNs = std::max(longestGapNs, p.view.Pump().LongestGapNs());
        dispatches += p.view.Pump().Dispatches();
        const auto& histogram = p.view.Pump().GapHistogram();
        for (std::size_t ms = 5; ms < histogram.size(); ++ms)
            over5ms += histogram[ms];
    }
    const double instructions = double(state.iterations()) * kRounds * kInstructionsPerRound;
    state.counters["instr/s"] = instructions / viewSeconds;
    state.counters["core_instr/s"] = instructions / coreSeconds;
    state.counters["of_core"] = coreBest / viewBest;
    state.counters["of_core_mean"] = coreSeconds / viewSeconds;
    state.counters["longest_gap_ms"] = double(longestGapNs) / 1e6;
    state.counters["dispatch/s"] = double(dispatches) / viewSeconds;
    state.counters["gaps_over_5ms/s"] = double(over5ms) / viewSeconds;
}
BENCHMARK(BM_ViewRunLoop)->Arg(0)->Arg(2)->ArgName("knob")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// The bare core alone, as before the view's figures were set beside it.
void BM_CoreAlone(benchmark::State& state)
{
    NullHost host;
    for (auto _ : state) {
        LoadProgram(0);
        g_machine.RUN = TRUE;
        RunMachineLoop(host);
        if (g_machine.PC != 4)
            state.SkipWithError("program did not run to its halt");
    }
    const double instructions = double(kRounds) * kInstructionsPerRound;
    state.counters["instr/s"] = benchmark::Counter(instructions, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CoreAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ClockProbe(benchmark::State& state)
{
    std::int64_t longestNs = 0, over5ms = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        Clock::time_point last = start;
        while (last - start < std::chrono::seconds(1)) {
            const Clock::time_point now = Clock::now();
            const std::int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now - last).count();
            longestNs = std::max(longestNs, ns);
            over5ms += ns > 5000000;
            last = now;
        }
    }
    state.counters["longest_stall_ms"] = double(longestNs) / 1e6;
    state.counters["stalls_over_5ms/s"] = benchmark::Counter(double(over5ms), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ClockProbe)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
