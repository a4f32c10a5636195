// Speed of the machine run from the real front panel, offscreen: the view's
// run loop with its lamps live (the panel drawn and copied to the window
// whenever events are dispatched) against the bare core on the same program
// with a host that does nothing.
//
// BM_ViewRunLoop runs one long program: each iteration runs both, one right
// after the other, so that they meet the same load of a shared machine;
// of_core sets the fastest run of each against the other (a run the machine
// held off its processor is never the fastest), of_core_mean their totals.
// Reported besides: instructions per second, and the time the window went
// without an event dispatch, which bounds how late a STOP click can act:
// the longest, and how many exceeded 5 ms.
//
// BM_ViewPlacements asks whether that speed holds wherever a program sits.
// A processor takes a load whose address shares its low twelve bits with a
// recent store to wait for that store, so a word the run loop stores on
// every pass would slow the program whose code or counters share those bits
// with it. Memory repeats its low twelve address bits every 2048 words, so a
// small nest placed at every word from 0x000 to 0x7FF meets every such
// alias. Each placement runs the bare core and the view in short runs,
// taking turns, best of three runs each; the 16 worst placements run again,
// best of five more (and so on while a placement that has not run again
// comes among the 16 worst: on a shared machine a run can meet a busy
// moment); the counters give the worst placement's of_core after that
// (worst_of_core, at worst_at) and the median (median_of_core), and, to read
// them against, the worst of each placement's best pair of runs
// (worst_of_core_paired). A short run serves the window once, so the view's
// share of a long run is in BM_ViewRunLoop.
//
// A virtual machine can hold a process off its processor for tens of
// milliseconds. BM_ClockProbe only reads the clock in a loop and reports the
// longest such stall and how often one exceeded 5 ms, so that the view's
// figures can be read against what the machine itself did in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <vector>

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
    int PassesBeforeTurn() { return std::numeric_limits<int>::max(); }
    bool TurnWanted() { return false; }
    bool TakeTurn(int) { return false; }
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

// The nest of the placement sweep: the inner counter wraps round all 16
// bits, the outer one counts kNestRounds; about a million instructions, a
// few milliseconds.
constexpr int kNestRounds = 8;
constexpr int kPlacements = 0x800;
constexpr int kWorstAgain = 16;
constexpr int kMaxAgainRounds = 8;

// Where the nest's words go for the placement `at`. A memory-reference word
// reaches only its own 512-word page, so the nest stays in at's page: its
// five code words at `at` when they fit before the page's end, the two
// counters right after them, wrapping to the page's start; otherwise the
// counters at `at` (wrapping likewise) and the code at the page's start,
// after the counters when they wrapped there.
struct Nest {
    WORD code, inner, outer;
};

Nest NestAt(WORD at)
{
    const int page = at & ~0x1FF, offset = at & 0x1FF;
    const auto inPage = [page](int o) { return static_cast<WORD>(page | (o & 0x1FF)); };
    if (offset + 5 <= 0x200)
        return {at, inPage(offset + 5), inPage(offset + 6)};
    return {inPage(offset == 0x1FF ? 1 : 0), at, inPage(offset + 1)};
}

void LoadNest(const Nest& n, int knob)
{
    const BOOL sound = g_machine.bSound;
    InitMachineState();
    g_machine.bSound = sound;
    constexpr WORD kThisPage = 0x200;
    const auto here = [](WORD a) { return static_cast<WORD>(kThisPage | (a & 0x1FF)); };
    const WORD program[] = {static_cast<WORD>(ISZ | here(n.inner)), static_cast<WORD>(B | here(n.code)),
                            static_cast<WORD>(ISZ | here(n.outer)), static_cast<WORD>(B | here(n.code)), QSS};
    for (int i = 0; i < 5; ++i)
        g_machine.awMemory[n.code + i] = program[i];
    g_machine.awMemory[n.outer] = static_cast<WORD>(-kNestRounds);
    g_machine.PC = n.code;
    g_machine.nKnob = knob;
}

// A placement's of_core is the fastest core run over the fastest view run.
// A shared machine can also run everything at half speed for seconds on
// end, which can set a quiet core run against a view whose runs all met
// such a stretch; so each view run is also set against the core run just
// before it, and the best such pair is kept besides, to read the first
// figure against.
struct Placement {
    WORD at = 0;
    double view = 1e9, core = 1e9;   // the fastest run of each, in seconds
    double paired = 0;               // the best pair's core time over view time
    double OfCore() const { return core / view; }
};

void SortByOfCore(std::vector<Placement>& placements)
{
    std::sort(placements.begin(), placements.end(),
              [](const Placement& a, const Placement& b) { return a.OfCore() < b.OfCore(); });
}

// Runs the placement once more on each side, the bare core first, keeping
// the fastest run of each and the best pair.
bool MeasurePlacement(Panel& p, Placement& pl, int knob)
{
    NullHost bare;
    const Nest n = NestAt(pl.at);
    LoadNest(n, knob);
    g_machine.RUN = TRUE;
    Clock::time_point start = Clock::now();
    RunMachineLoop(bare);
    const double core = SecondsSince(start);

    LoadNest(n, knob);
    g_machine.RUN = TRUE;
    start = Clock::now();
    p.view.RunMachine();
    const double view = SecondsSince(start);
    pl.core = std::min(pl.core, core);
    pl.view = std::min(pl.view, view);
    pl.paired = std::max(pl.paired, core / view);
    return g_machine.PC == n.code + 4 && g_machine.awMemory[n.outer] == 0;
}

void BM_ViewPlacements(benchmark::State& state)
{
    Panel& p = ThePanel();
    const int knob = static_cast<int>(state.range(0));
    std::vector<Placement> placements(kPlacements);
    for (auto _ : state) {
        // Three sweeps rather than three runs in a row: the machine may be
        // slowed for a good part of a second, and that should cost a
        // placement one of its runs, not all of them.
        for (int sweep = 0; sweep < 3; ++sweep) {
            for (int at = 0; at < kPlacements; ++at) {
                placements[at].at = static_cast<WORD>(at);
                if (!MeasurePlacement(p, placements[at], knob)) {
                    state.SkipWithError("the nest did not run to its halt");
                    return;
                }
            }
        }
        // The 16 worst placements run again, best of five more, likewise
        // taking turns; again while a placement that has not run again
        // comes among the 16 worst.
        std::vector<bool> ranAgain(kPlacements);
        for (int round = 0; round < kMaxAgainRounds; ++round) {
            SortByOfCore(placements);
            std::vector<Placement*> again;
            for (int i = 0; i < kWorstAgain; ++i) {
                if (!ranAgain[placements[i].at]) {
                    ranAgain[placements[i].at] = true;
                    again.push_back(&placements[i]);
                }
            }
            if (again.empty())
                break;
            for (int run = 0; run < 5; ++run)
                for (Placement* pl : again)
                    MeasurePlacement(p, *pl, knob);
        }
        state.counters["ran_again"] = double(std::count(ranAgain.begin(), ranAgain.end(), true));
    }
    SortByOfCore(placements);
    const Placement& worst = placements.front();
    const Placement& median = placements[kPlacements / 2];
    const double instructions = double(kNestRounds) * kInstructionsPerRound;
    state.counters["worst_of_core"] = worst.OfCore();
    state.counters["worst_at"] = worst.at;
    state.counters["median_of_core"] = median.OfCore();
    // The same two placements' best pairs, and the worst best pair anywhere.
    state.counters["worst_of_core_paired"] =
        std::min_element(placements.begin(), placements.end(), [](const Placement& a, const Placement& b) {
            return a.paired < b.paired;
        })->paired;
    state.counters["worst_instr/s"] = instructions / worst.view;
    state.counters["worst_core_instr/s"] = instructions / worst.core;
    state.counters["median_instr/s"] = instructions / median.view;
    state.counters["median_core_instr/s"] = instructions / median.core;
}
BENCHMARK(BM_ViewPlacements)->Arg(0)->Arg(2)->ArgName("knob")->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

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
