// SPDX-License-Identifier: MIT
#include "Startup.h"

#include "Unit1.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::map<std::string, long> peakKilobytes;

// Where a child writes its peak memory. (The rusage of a spawned child would
// count the parent's memory from before the exec.)
std::string PeakFile()
{
    return std::string(qgetenv("XDG_RUNTIME_DIR").constData()) + "/startup-peak";
}

long ReadPeak()
{
    long kilobytes = 0;
    if (FILE* f = std::fopen(PeakFile().c_str(), "r")) {
        if (std::fscanf(f, "%ld", &kilobytes) != 1)
            kilobytes = 0;
        std::fclose(f);
    }
    return kilobytes;
}

// The child's own high-water mark of resident memory, from /proc.
void WritePeak()
{
    long kilobytes = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1)
                break;
        std::fclose(status);
    }
    if (FILE* f = std::fopen(PeakFile().c_str(), "w")) {
        std::fprintf(f, "%ld\n", kilobytes);
        std::fclose(f);
    }
}

// Quits once the watched widget has finished its first paint.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return false;
    }
};

} // namespace

void StartupRun(benchmark::State& state, const char* mode)
{
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        state.SkipWithError("no /proc/self/exe");
        return;
    }
    self[length] = '\0';
    std::string argument = std::string("--startup=") + mode;
    char* argv[] = {self, argument.data(), nullptr};
    long peak = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pid_t child = 0;
        if (posix_spawn(&child, self, nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start");
            return;
        }
        int status = 0;
        waitpid(child, &status, 0);
        const auto end = std::chrono::steady_clock::now();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("child failed");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        peak = std::max(peak, ReadPeak());
    }
    peakKilobytes[mode] = peak;
    state.counters["peak_kB"] = double(peak);
}

int StartupChild(int argc, char** argv, const char* mode)
{
    FirstPaint firstPaint;
    if (std::strcmp(mode, "minimal") == 0) {
        QApplication app(argc, argv);
        QWidget window;
        QPushButton button(QStringLiteral("volgende"), &window);
        window.installEventFilter(&firstPaint);
        window.show();
        const int status = QApplication::exec();
        WritePeak();
        return status;
    }
    TApplication application(argc, argv);
    Application->Initialize();
    Application->CreateForm<TForm1>(Form1);
    Form1->PaintBox1->Widget()->installEventFilter(&firstPaint);
    const int status = Application->Run();
    WritePeak();
    return status;
}

void StartupMemoryRatio()
{
    const long program = peakKilobytes["program"], minimal = peakKilobytes["minimal"];
    if (program > 0 && minimal > 0)
        std::printf("%-28s %8ld kB  %-34s %8ld kB  ratio %.2f\n", "peak memory, program", program,
            "peak memory, minimal window", minimal, double(program) / double(minimal));
}
