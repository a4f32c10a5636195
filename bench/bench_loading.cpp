// The main road's cost: the largest loadable tape (0x001-0xFFF, 8276 frames)
// read in through the bootstrap by the headless machine, from START at word 1
// to the halt on the action cell. Counters: instructions per load and
// instructions per second; the time per iteration is the wall time of one
// load. Making the tape is measured on its own.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "loading/IplBootstrap.h"
#include "loading/LoadableTape.h"
#include "tests/loading/FullRange.h"
#include "tests/loading/ModelHost.h"

namespace {

void BM_FullRangeLoad(benchmark::State& state)
{
    InitMachineState(g_machine);
    FillFullRangeMemory(g_machine, 4242);
    const std::vector<BYTE> frames = LoadableTape::Build(0x001, 0xFFF, 0x6F00);
    auto host = std::make_unique<ModelHost>();

    std::int64_t nInstructions = 0;
    std::int64_t nLoads = 0;
    for (auto _ : state) {
        InitMachineState(g_machine);
        host->m_reader.MountTape(frames.data(), static_cast<int>(frames.size()));
        IplBootstrap::Plant();
        if (!host->Run(1, 10'000'000) || g_machine.PC != 0x60) {
            state.SkipWithError("the load did not halt on the action cell");
            break;
        }
        nInstructions += host->m_nInstructions;
        ++nLoads;
    }
    if (nLoads > 0) {
        state.counters["instructions/load"] = static_cast<double>(nInstructions / nLoads);
        state.counters["frames/load"] = static_cast<double>(frames.size());
        state.counters["instructions/s"] =
            benchmark::Counter(static_cast<double>(nInstructions), benchmark::Counter::kIsRate);
    }
}
BENCHMARK(BM_FullRangeLoad)->Unit(benchmark::kMillisecond);

void BM_BuildFullRangeTape(benchmark::State& state)
{
    auto m = std::make_unique<MachineState>();
    InitMachineState(*m);
    FillFullRangeMemory(*m, 4242);
    for (auto _ : state) {
        std::vector<BYTE> frames = LoadableTape::Build(0x001, 0xFFF, 0x6F00, *m);
        benchmark::DoNotOptimize(frames.data());
    }
}
BENCHMARK(BM_BuildFullRangeTape)->Unit(benchmark::kMicrosecond);

}  // namespace
