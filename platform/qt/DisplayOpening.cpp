// SPDX-License-Identifier: MIT
#include "DisplayOpening.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Standard error, redirected into a file of memory while the display is
// being opened: Xlib writes its complaints there directly.
class HeldStderr {
public:
    HeldStderr()
    {
        std::fflush(stderr);
        file_ = memfd_create("priemgetallen-stderr", MFD_CLOEXEC);
        saved_ = file_ >= 0 ? dup(STDERR_FILENO) : -1;
        if (saved_ < 0 || dup2(file_, STDERR_FILENO) < 0)
            Close();
    }
    ~HeldStderr() { Release(); }
    HeldStderr(const HeldStderr&) = delete;
    HeldStderr& operator=(const HeldStderr&) = delete;

    // Puts standard error back and returns what was written meanwhile.
    std::string Release()
    {
        std::string text;
        if (saved_ < 0)
            return text;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        char buffer[4096];
        for (off_t at = 0;;) {
            const ssize_t n = pread(file_, buffer, sizeof buffer, at);
            if (n <= 0)
                break;
            text.append(buffer, std::size_t(n));
            at += n;
        }
        Close();
        return text;
    }

private:
    void Close()
    {
        if (saved_ >= 0)
            close(saved_);
        if (file_ >= 0)
            close(file_);
        saved_ = file_ = -1;
    }
    int file_ = -1;
    int saved_ = -1;
};

struct HeldMessage {
    QtMsgType type;
    QString category;
    QString text;
    QString formatted;
};

HeldStderr* heldStderr = nullptr;
QList<HeldMessage>* heldMessages = nullptr;

// Messages that only say that the display could not be opened, which our
// line says itself.
bool SaysNothingMore(const QString& message)
{
    for (const char* generic :
        {"Could not load the Qt platform plugin", "Could not find the Qt platform plugin",
            "could not connect to display", "This application failed to start", "Available platform plugins",
            "no Qt platform plugin could be initialized"})
        if (message.contains(QLatin1String(generic)))
            return true;
    return message.trimmed().isEmpty();
}

[[noreturn]] void ReportAndExit(const QString& fatal)
{
    const QString written = QString::fromLocal8Bit(heldStderr->Release());
    QStringList named;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (!qEnvironmentVariableIsEmpty(variable))
            named << QString::fromLatin1(variable) + QLatin1Char('=') + qEnvironmentVariable(variable);
    if (named.isEmpty())
        named << QStringLiteral("QT_QPA_PLATFORM=") + qEnvironmentVariable("QT_QPA_PLATFORM");

    // Why, where Xlib or the toolkit said more than that it failed.
    QString reason;
    bool noWaylandPlugin = false;
    QStringList said = written.split(QLatin1Char('\n'));
    for (const HeldMessage& message : *heldMessages) {
        if (message.type != QtDebugMsg && message.type != QtInfoMsg)
            said << message.text;
        noWaylandPlugin = noWaylandPlugin ||
            message.text.contains(QLatin1String("Could not find the Qt platform plugin \"wayland\""));
    }
    said << fatal;
    for (const QString& line : said)
        if (reason.isEmpty() && !SaysNothingMore(line))
            reason = line.trimmed();

    QString text =
        QStringLiteral("priemgetallen: cannot open the display (%1)").arg(named.join(QLatin1String(", ")));
    if (!reason.isEmpty())
        text += QStringLiteral(": ") + reason;
    if (noWaylandPlugin && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        text += QStringLiteral("; for Wayland without XWayland, install qt6-wayland");
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::fflush(stderr);
    std::_Exit(1);
}

// While the display is being opened: every message is held back; the fatal
// one, which means that no display could be opened, ends the program.
void Hold(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg)
        ReportAndExit(message);
    heldMessages->append(HeldMessage {type, QString::fromLatin1(context.category ? context.category : ""),
        message, qFormatLogMessage(type, context, message)});
}

} // namespace

std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv)
{
    HeldStderr written;
    QList<HeldMessage> messages;
    heldStderr = &written;
    heldMessages = &messages;
    const QtMessageHandler previous = qInstallMessageHandler(Hold);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    heldStderr = nullptr;
    heldMessages = nullptr;

    // The display opened: what was said on the way stands, but for the
    // platform's notes on the plugins it tried.
    const std::string text = written.Release();
    if (!text.empty())
        std::fwrite(text.data(), 1, text.size(), stderr);
    for (const HeldMessage& message : messages)
        if (!message.category.startsWith(QLatin1String("qt.qpa")))
            std::fprintf(stderr, "%s\n", qPrintable(message.formatted));
    return application;
}
