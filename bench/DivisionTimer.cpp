// SPDX-License-Identifier: MIT
// priemgetallen-division: the batch with the chosen path and with each path
// forced, each beside the plain walk timed in the same run, as a table of
// ratios. No toolkit and no benchmark library, so that it runs wherever the
// program does (on Windows too, where no Google Benchmark is to hand).
// --check-rounding: the exhaustive check of each path's rounding step.
#include "bench/DivisionBatch.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Timed {
    std::string name;
    std::uint32_t start;
    std::uint32_t (*batch)(std::uint32_t);
    std::vector<double> samples; // seconds a batch
    int iterations = 1;
};

// The start read anew each time, so that no batch can be hoisted out of
// the loop that times it.
volatile std::uint32_t startNumber;
volatile std::uint32_t sink;

double SecondsEach(const Timed& timed, int iterations)
{
    startNumber = timed.start;
    const auto began = Clock::now();
    for (int i = 0; i < iterations; ++i)
        sink = timed.batch(startNumber);
    return std::chrono::duration<double>(Clock::now() - began).count() / iterations;
}

// As many batches as take about `seconds`.
int Calibrate(const Timed& timed, double seconds)
{
    int iterations = 1;
    while (SecondsEach(timed, iterations) * iterations < seconds / 4 && iterations < (1 << 24))
        iterations *= 2;
    return std::max(1, int(iterations * seconds / (SecondsEach(timed, iterations) * iterations)));
}

double Median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

template <DivisionPath Path> void AddPath(std::vector<Timed>& timed, const char* name, std::uint32_t start)
{
    if (DivisionPaths()[std::size_t(Path)].available)
        timed.push_back({std::string(name) + "/start:" + std::to_string(start), start,
            Batch<PassesTrialDivisionOn<Path>>, {}});
    else
        std::printf("%s: not on this processor\n", name);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--check-rounding") == 0)
        return CheckRounding();
    int rounds = 9;
    if (argc == 3 && std::strcmp(argv[1], "--rounds") == 0)
        rounds = std::max(1, std::atoi(argv[2]));

    std::vector<Timed> timed;
    for (std::uint32_t start : Starts) {
        const std::string at = "/start:" + std::to_string(start);
        timed.push_back({"BM_Batch" + at, start, Batch<PassesTrialDivision>, {}});
        timed.push_back({"BM_BatchReference" + at, start, Batch<PassesTrialDivisionPlain>, {}});
    }
    for (std::uint32_t start : PathStarts) {
        AddPath<DivisionPath::Sse2>(timed, "BM_BatchSse2", start);
        AddPath<DivisionPath::Avx2>(timed, "BM_BatchAvx2", start);
        AddPath<DivisionPath::Avx512>(timed, "BM_BatchAvx512", start);
        AddPath<DivisionPath::DoubleOnly>(timed, "BM_BatchDoubleOnly", start);
        AddPath<DivisionPath::Simd128>(timed, "BM_BatchSimd128", start);
    }
    std::printf("chosen path: %s; %d rounds, the median of each\n", ChosenDivisionPath().name, rounds);
    for (Timed& t : timed)
        t.iterations = Calibrate(t, 0.02);
    // Round by round, every benchmark once: a slower spell of the machine
    // falls on all of them alike.
    for (int round = 0; round < rounds; ++round)
        for (Timed& t : timed)
            t.samples.push_back(SecondsEach(t, t.iterations));

    auto seconds = [&](const std::string& name) {
        for (const Timed& t : timed)
            if (t.name == name)
                return Median(t.samples);
        return -1.0;
    };
    auto ratio = [&](const std::string& fast, const std::string& plain) {
        const double f = seconds(fast), p = seconds(plain);
        if (f > 0 && p > 0)
            std::printf("%-34s %8.1f us  %-34s %8.1f us  ratio %.2f\n", fast.c_str(), f * 1e6, plain.c_str(),
                p * 1e6, f / p);
    };
    std::printf("\nRatios (this run):\n");
    for (std::uint32_t start : Starts)
        ratio("BM_Batch/start:" + std::to_string(start), "BM_BatchReference/start:" + std::to_string(start));
    for (const char* path :
        {"BM_BatchSse2", "BM_BatchAvx2", "BM_BatchAvx512", "BM_BatchDoubleOnly", "BM_BatchSimd128"})
        for (std::uint32_t start : PathStarts)
            ratio(std::string(path) + "/start:" + std::to_string(start),
                "BM_BatchReference/start:" + std::to_string(start));
    return 0;
}
