// SPDX-License-Identifier: MIT
#include "bench/Startup.h"

#include "platform/Application.h"
#include "platform/qt/QtWidget.h"
#include "tests/ExpectedGrid.h"
#include "tests/Oracle.h"
#include "window/Unit1.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Measures start-up by spawning this same executable with --startup= and a mode, then reading what
// the child leaves in a report file. StartupComparison is the parent: it starts Xvfb, builds the
// children's environment and runs the three modes in rounds through RunChild. StartupChild is the
// other end: it opens a window, FirstPaint notes the time and quits the loop, and Finish writes
// the report. Every run uses the same report file, so the children must run one at a time.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

long long Now()
{
    // The parent subtracts its own reading from the child's, which works because on Linux the
    // steady clock is common to all processes.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Where a child writes when its first paint ended and its peak memory. (The
// rusage of a spawned child would count the parent's memory from before the
// exec.)
std::string ReportFile()
{
    // Parent and child each build this path from XDG_RUNTIME_DIR, which the child inherits, so
    // both name the same file.
    return std::string(qgetenv("XDG_RUNTIME_DIR").constData()) + "/startup-report";
}

// The child's own high-water mark of resident memory, from /proc.
long PeakKilobytes()
{
    // Stays 0 when the file or its VmHWM line cannot be read.
    long kilobytes = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1)
                break;
        std::fclose(status);
    }
    return kilobytes;
}

// 0 means not painted yet. Finish writes it as it stands, and RunChild then rejects the run, as 0
// is not after its start.
long long paintedAt = 0;

// Notes the time once the watched widget's first paint is over, and quits.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A filter sees the event before the widget handles it, so the time is taken in a zero
        // timer, which fires once the paint is done and control is back in the event loop.
        if (event->type() == QEvent::Paint && !paintedAt)
            QTimer::singleShot(0, qApp, [] {
                paintedAt = Now();
                QCoreApplication::quit();
            });
        // False passes the event on to the widget; true would swallow the very paint being timed.
        return false;
    }
};

int Finish(int status)
{
    if (FILE* f = std::fopen(ReportFile().c_str(), "w")) {
        std::fprintf(f, "%lld %ld\n", paintedAt, PeakKilobytes());
        std::fclose(f);
    }
    return status;
}

// What the program's window shows, drawn plainly.
class FairWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Button));
        auto font = [](const char* family, int pixels, bool bold) {
            QFont f(QString::fromLatin1(family));
            f.setPixelSize(pixels);
            f.setBold(bold);
            return f;
        };
        painter.setFont(font("Liberation Sans", 15, true));
        painter.setPen(Qt::red);
        painter.drawText(QRect(8, 477, 105, 33), Qt::AlignCenter, QStringLiteral("herstarten"));
        painter.setPen(QColor(0, 128, 0));
        painter.drawText(QRect(8, 144, 105, 33), Qt::AlignCenter, QStringLiteral("volgende"));
        painter.setFont(font("Liberation Sans", 13, true));
        painter.setPen(Qt::blue);
        painter.drawText(QPoint(8, 68), QStringLiteral("www.example.com"));
        painter.setPen(Qt::black);
        painter.drawText(QPoint(12, 130), QStringLiteral("2"));
        painter.setFont(font("Liberation Sans", 11, false));
        painter.drawText(QPoint(8, 106), QStringLiteral("startnummer"));
        // Shifts the origin, so that what ExpectedGrid paints at 0,0 lands at 143,10 in the
        // window.
        painter.translate(143, 10);
        ExpectedGrid::Paint(painter, font("Liberation Mono", 16, false), Oracle::PrimesFrom(2, 200));
    }
};

// An X server of the comparison's own, on a free display; its name, or
// empty when there is none to start.
std::string StartXvfb(pid_t& server)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {};
    // With -displayfd, Xvfb picks a free display itself and writes its number to this descriptor
    // when it is ready for clients, so the read below also waits for the server.
    const std::string fd = std::to_string(pipeFds[1]);
    const char* argv[] = {
        "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int failed = posix_spawnp(&server, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must be closed before reading: if Xvfb ended without
    // writing, the read would otherwise never meet the end of the pipe.
    close(pipeFds[1]);
    std::string number;
    char c;
    while (!failed && read(pipeFds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipeFds[0]);
    if (failed || number.empty())
        return {};
    // A server that wrote 99 gives ":99", the form DISPLAY takes.
    return ":" + number;
}

struct Sample {
    double milliseconds;
    long kilobytes;
};

bool RunChild(const char* self, const char* mode, char** env, Sample& sample)
{
    std::string argument = std::string("--startup=") + mode;
    char* argv[] = {const_cast<char*>(self), argument.data(), nullptr};
    // Removes the previous run's report, so that a child that dies before writing one is not
    // credited with old figures.
    std::remove(ReportFile().c_str());
    // Taken before the spawn, so that making the process and loading its libraries count as
    // start-up.
    const long long start = Now();
    pid_t child = 0;
    if (posix_spawn(&child, self, nullptr, nullptr, argv, env) != 0)
        return false;
    int status = 0;
    waitpid(child, &status, 0);
    long long painted = 0;
    long kilobytes = 0;
    FILE* f = std::fopen(ReportFile().c_str(), "r");
    const bool read = f && std::fscanf(f, "%lld %ld", &painted, &kilobytes) == 2;
    if (f)
        std::fclose(f);
    // A sample counts only if the child exited by itself with status 0, both numbers were read and
    // the paint came after the start.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !read || painted <= start)
        return false;
    // Nanoseconds to milliseconds: 85,000,000 becomes 85.0.
    sample = {double(painted - start) / 1e6, kilobytes};
    return true;
}

double Median(std::vector<double> values)
{
    // Without values the median is 0. An even count gives the upper of the middle two: of 30
    // values, the sixteenth.
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

void StartupComparison(int rounds)
{
    char self[4096];
    // readlink writes no terminating zero, so one byte is kept back for it.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return;
    self[length] = '\0';
    pid_t server = 0;
    const std::string display = StartXvfb(server);
    if (display.empty()) {
        std::printf("\nStart-up not measured: no Xvfb to start.\n");
        return;
    }
    std::vector<std::string> variables;
    // Copies every variable but these three, so that DISPLAY and QT_QPA_PLATFORM do not stand in
    // the list twice once they are added below.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) && std::strncmp(*e, "WAYLAND_DISPLAY=", 16) &&
            std::strncmp(*e, "QT_QPA_PLATFORM=", 16))
            variables.emplace_back(*e);
    variables.push_back("DISPLAY=" + display);
    variables.push_back("QT_QPA_PLATFORM=xcb");
    // These pointers lead into the strings of `variables`, so they are gathered only after the
    // last one is added; a later push_back could move the strings.
    std::vector<char*> env;
    for (std::string& v : variables)
        env.push_back(v.data());
    env.push_back(nullptr);

    const std::array<const char*, 3> modes = {"program", "minimal", "fair"};
    std::array<std::vector<double>, 3> times, memory;
    std::vector<double> programToMinimal, programToFair, fairToMinimal, memoryToMinimal, memoryToFair;
    Sample warm;
    for (const char* mode : modes) // fonts and libraries into the page cache
        RunChild(self, mode, env.data(), warm);
    for (int round = 0; round < rounds; ++round) {
        std::array<Sample, 3> samples;
        bool ok = true;
        // Each round in another order, so that none always runs first.
        for (int k = 0; k < 3 && ok; ++k) {
            // Round 1 runs 1, 2, 0: minimal, fair, program. Samples are stored by mode, not by
            // turn, so the ratios below need not know the order.
            const int i = (round + k) % 3;
            ok = RunChild(self, modes[i], env.data(), samples[i]);
        }
        // A failed round is dropped whole, which keeps all the vectors equally long; the rounds
        // before it are still printed.
        if (!ok) {
            std::printf("\nStart-up: a child failed in round %d.\n", round);
            break;
        }
        for (int i = 0; i < 3; ++i) {
            times[i].push_back(samples[i].milliseconds);
            memory[i].push_back(double(samples[i].kilobytes));
        }
        // Each ratio is taken within one round, so a slow spell that covers the round largely
        // cancels out: 120 ms against 80 ms gives 1.50.
        programToMinimal.push_back(samples[0].milliseconds / samples[1].milliseconds);
        programToFair.push_back(samples[0].milliseconds / samples[2].milliseconds);
        fairToMinimal.push_back(samples[2].milliseconds / samples[1].milliseconds);
        memoryToMinimal.push_back(double(samples[0].kilobytes) / double(samples[1].kilobytes));
        memoryToFair.push_back(double(samples[0].kilobytes) / double(samples[2].kilobytes));
    }
    // Reached after a failed round too, as the loop breaks instead of returning; waitpid then
    // reaps the server.
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    if (times[0].empty())
        return;
    std::printf(
        "\nStart to the end of the first paint, under Xvfb, %zu rounds (medians):\n", times[0].size());
    for (int i = 0; i < 3; ++i)
        std::printf("  %-8s %7.1f ms  peak memory %6.0f kB\n", modes[i], Median(times[i]), Median(memory[i]));
    std::printf("  time,   program / minimal  ratio %.2f\n", Median(programToMinimal));
    std::printf("  time,   program / fair     ratio %.2f\n", Median(programToFair));
    std::printf("  time,   fair / minimal     ratio %.2f\n", Median(fairToMinimal));
    std::printf("  memory, program / minimal  ratio %.2f\n", Median(memoryToMinimal));
    std::printf("  memory, program / fair     ratio %.2f\n", Median(memoryToFair));
}

int StartupChild(int argc, char** argv, const char* mode)
{
    // Declared before the application and the windows, so that it outlives the widgets it is
    // installed on.
    FirstPaint firstPaint;
    if (std::strcmp(mode, "minimal") == 0 || std::strcmp(mode, "fair") == 0) {
        QApplication app(argc, argv);
        if (std::strcmp(mode, "minimal") == 0) {
            QWidget window;
            QPushButton button(QStringLiteral("volgende"), &window);
            // Installed before show(), so that the first paint cannot pass unseen.
            window.installEventFilter(&firstPaint);
            window.show();
            return Finish(QApplication::exec());
        }
        FairWindow window;
        window.setFixedSize(961, 530);
        window.installEventFilter(&firstPaint);
        window.show();
        return Finish(QApplication::exec());
    }
    TApplication application(argc, argv);
    Application->Initialize();
    Application->CreateForm<TForm1>(Form1);
    // A filter sees only the events of the object it is installed on, so this one goes on
    // PaintBox1's widget, not the form's. It must be in place before Run, which shows the form.
    QtWidget(Form1->PaintBox1)->installEventFilter(&firstPaint);
    return Finish(Application->Run());
}
