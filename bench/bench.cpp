// SPDX-License-Identifier: MIT
// Speed of a batch of primes (DivisionBenchmarks.cpp) and of drawing it,
// each beside a plain reference measured in the same run; the ratios are
// printed at the end.
#include "bench/DivisionBatch.h"
#include "bench/Startup.h"
#include "platform/Application.h"
#include "platform/SysUtils.h"
#include "platform/qt/drawing/CanvasImpl.h"
#include "primes/Batch.h"
#include "primes/Grid.h"
#include "tests/ExpectedGrid.h"
#include "tests/Oracle.h"
#include "window/Unit1.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// The whole of ShowPrimes: the batch and its drawing into the grid.
void BM_ShowPrimes(benchmark::State& state)
{
    for (auto _ : state) {
        // Set again in each pass, so that every one begins at the same number whatever ShowPrimes
        // leaves here.
        StartNumber = std::uint32_t(state.range(0));
        ShowPrimes();
    }
}

void BM_Draw(benchmark::State& state)
{
    // Worked out before the loop, so that only clearing and drawing are timed, not the search for
    // primes.
    const std::vector<std::uint32_t> primes = Oracle::PrimesFrom(2, 200);
    for (auto _ : state) {
        ClearGrid();
        for (int i = 0; i < 200; ++i)
            DrawPrime(primes[std::size_t(i)], std::uint8_t(i));
        Form1->PaintBox1->Canvas->Internals().Release();
    }
}

// The same picture drawn the plain way: one measured drawText a number.
void BM_DrawReference(benchmark::State& state)
{
    const std::vector<std::uint32_t> primes = Oracle::PrimesFrom(2, 200);
    // Image, font and primes are made once; the painter is made anew in each pass and is part of
    // the time.
    QImage image(ExpectedGrid::Width, ExpectedGrid::Height, QImage::Format_RGB32);
    const QFont font = ExpectedGrid::Font();
    for (auto _ : state) {
        QPainter painter(&image);
        ExpectedGrid::Paint(painter, font, primes);
    }
}

// From a click on "volgende" to the grid area drawn on the window's surface.
void BM_ClickToDrawn(benchmark::State& state)
{
    auto* form = static_cast<TForm1*>(Form1);
    for (auto _ : state) {
        // Untimed: puts the start number back and handles events left by the previous pass, so
        // that they are not charged to this click.
        state.PauseTiming();
        StartNumber = std::uint32_t(state.range(0));
        QCoreApplication::processEvents();
        state.ResumeTiming();
        form->BitBtn2->Click();
        // Handles what the click left waiting, so that a queued repaint falls inside the timed
        // part.
        QCoreApplication::processEvents();
    }
}

// Collects each benchmark's time per iteration for the ratios: with
// repetitions, the median of them.
class Reporter : public benchmark::ConsoleReporter {
public:
    // Seconds per iteration of each repetition so far, by benchmark name.
    std::map<std::string, std::vector<double>> runs;
    // The one figure per name that the ratios use; main adds its fixed budgets here.
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& reported) override
    {
        ConsoleReporter::ReportRuns(reported);
        for (const Run& run : reported)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                // The key is the function name and its arguments, such as BM_Batch/start:2, which
                // is how main looks it up; nothing about repetitions or the aggregate goes in.
                seconds[run.run_name.function_name +
                    (run.run_name.args.empty() ? "" : "/" + run.run_name.args)] =
                    run.real_accumulated_time / double(run.iterations);
            } else if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred) {
                const std::string name =
                    run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
                std::vector<double>& times = runs[name];
                times.push_back(run.real_accumulated_time / double(run.iterations));
                // Sorts a copy, so that `runs` keeps the order of arrival. The median is renewed
                // with each run: after 3 and 1 it is 3 (the upper of two), and after a further 2
                // it is 2.
                std::vector<double> sorted = times;
                std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
                seconds[name] = sorted[sorted.size() / 2];
            }
    }
};

} // namespace

// The unit changes only the console's figures; Reporter works from the accumulated seconds.
BENCHMARK(BM_ShowPrimes)->ArgName("start")->Arg(2)->Arg(999900000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Draw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClickToDrawn)->ArgName("start")->Arg(2)->Arg(999895697)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // Qt reads this when the application object is made, so it has to be set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // An array and not a pointer to a literal, because mkdtemp writes the name it made over
        // the X's. The start-up report goes into this folder.
        static char runtime[] = "/tmp/priemgetallen-bench-XXXXXX";
        if (mkdtemp(runtime))
            qputenv("XDG_RUNTIME_DIR", runtime);
    }
    // 10 is the length of "--startup=", so "--startup=fair" passes on "fair". A child returns
    // here, before any benchmark is set up.
    if (argc == 2 && std::strncmp(argv[1], "--startup=", 10) == 0)
        return StartupChild(argc, argv, argv[1] + 10);
    if (argc == 2 && std::strcmp(argv[1], "--check-rounding") == 0)
        return CheckRounding();

    TApplication application(argc, argv);
    Application->Initialize();
    Application->CreateForm<TForm1>(Form1);
    // Run() is not called here, so the form is shown by hand; the drawing and click benchmarks
    // work on it through Form1.
    Form1->Show();
    QCoreApplication::processEvents();

    // Start-up is measured after the benchmarks, unless a filter leaves it out.
    bool startup = true;
    // Read before benchmark::Initialize, which takes the flags it knows out of argv. With several
    // filters the last one decides: BM_Draw leaves start-up out, Startup keeps it in.
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_filter=", 19) == 0)
            startup = std::strstr(argv[i], "Startup") != nullptr;
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Budgets entered as if they had been measured, so that `ratio` can set a benchmark against
    // them: 500 us against 1 ms prints 0.50.
    reporter.seconds["1 ms budget"] = 1e-3;
    reporter.seconds["0.3 ms budget"] = 0.3e-3;
    auto ratio = [&](const std::string& fast, const std::string& plain) {
        // A benchmark that was filtered out or skipped has no entry, and its line is left out.
        // count() asks without inserting, where operator[] would add a zero.
        if (reporter.seconds.count(fast) && reporter.seconds.count(plain))
            std::printf("%-28s %8.1f us  %-34s %8.1f us  ratio %.2f\n", fast.c_str(),
                reporter.seconds[fast] * 1e6, plain.c_str(), reporter.seconds[plain] * 1e6,
                reporter.seconds[fast] / reporter.seconds[plain]);
    };
    std::printf("\nRatios (this run):\n");
    for (std::uint32_t start : Starts)
        ratio("BM_Batch/start:" + std::to_string(start), "BM_BatchReference/start:" + std::to_string(start));
    for (const char* path : {"BM_BatchSse2", "BM_BatchAvx2", "BM_BatchAvx512", "BM_BatchDoubleOnly"})
        for (std::uint32_t start : PathStarts)
            ratio(std::string(path) + "/start:" + std::to_string(start),
                "BM_BatchReference/start:" + std::to_string(start));
    ratio("BM_Draw", "BM_DrawReference");
    ratio("BM_ClickToDrawn/start:999895697", "1 ms budget");
    ratio("BM_ClickToDrawn/start:2", "0.3 ms budget");
    if (startup)
        StartupComparison(30);
    return 0;
}
