// SPDX-License-Identifier: MIT
// The batch with the chosen path, with each path forced and with the plain
// walk, for Google Benchmark (priemgetallen-bench prints their ratios).
#include "bench/DivisionBatch.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Batch(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Batch<PassesTrialDivision>(std::uint32_t(state.range(0))));
}

void BM_BatchReference(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Batch<PassesTrialDivisionPlain>(std::uint32_t(state.range(0))));
}

// The batch on each path, forced, where the processor has it: the walk
// called as directly as the chosen path's, so the figures compare.
template <DivisionPath Path> void BM_BatchOn(benchmark::State& state)
{
    if (!DivisionPaths()[std::size_t(Path)].available) {
        state.SkipWithError("not on this processor");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Batch<PassesTrialDivisionOn<Path>>(std::uint32_t(state.range(0))));
}
void BM_BatchSse2(benchmark::State& state)
{
    BM_BatchOn<DivisionPath::Sse2>(state);
}
void BM_BatchAvx2(benchmark::State& state)
{
    BM_BatchOn<DivisionPath::Avx2>(state);
}
void BM_BatchAvx512(benchmark::State& state)
{
    BM_BatchOn<DivisionPath::Avx512>(state);
}
void BM_BatchDoubleOnly(benchmark::State& state)
{
    BM_BatchOn<DivisionPath::DoubleOnly>(state);
}

} // namespace

BENCHMARK(BM_Batch)->ArgName("start")->Arg(2)->Arg(1000)->Arg(1000000)->Arg(100000000)->Arg(999900000)->Unit(
    benchmark::kMicrosecond);
BENCHMARK(BM_BatchReference)
    ->ArgName("start")
    ->Arg(2)
    ->Arg(1000)
    ->Arg(1000000)
    ->Arg(100000000)
    ->Arg(999900000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BatchSse2)->ArgName("start")->Arg(1000000)->Arg(999900000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BatchAvx2)->ArgName("start")->Arg(1000000)->Arg(999900000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BatchAvx512)->ArgName("start")->Arg(1000000)->Arg(999900000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BatchDoubleOnly)->ArgName("start")->Arg(1000000)->Arg(999900000)->Unit(benchmark::kMicrosecond);
