// SPDX-License-Identifier: MIT
#include "platform/qt/windowing/DisplayOpening.h"

#include "platform/Application.h"

#include <QApplication>
#include <QScreen>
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
        file_ = memfd_create("held-stderr", MFD_CLOEXEC);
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
const StartTexts* startTexts = nullptr;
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

// The display as the environment names it, for the line that refuses it.
QString DisplayNamed()
{
    QStringList named;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (!qEnvironmentVariableIsEmpty(variable))
            named << QString::fromLatin1(variable) + QLatin1Char('=') + qEnvironmentVariable(variable);
    if (named.isEmpty())
        named << QStringLiteral("QT_QPA_PLATFORM=") + qEnvironmentVariable("QT_QPA_PLATFORM");
    return named.join(QLatin1String(", "));
}

[[noreturn]] void PrintAndExit(QString text)
{
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::fflush(stderr);
    std::_Exit(1);
}

[[noreturn]] void ReportAndExit(const QString& fatal)
{
    const QString written = QString::fromLocal8Bit(heldStderr->Release());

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

    QString text = QString::fromStdString(startTexts->prefix) +
        QStringLiteral("cannot open the display (%1)").arg(DisplayNamed());
    if (!reason.isEmpty())
        text += QStringLiteral(": ") + reason;
    if (noWaylandPlugin && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        !startTexts->noWaylandPlugin.empty())
        text += QStringLiteral("; ") + QString::fromStdString(startTexts->noWaylandPlugin);
    PrintAndExit(text);
}

// A screen of 8 bits a pixel or fewer (a palette of 256 colours, grey
// levels): the toolkit has no painter for it, so the window stays black, and
// typing crashes inside it; from 15 bits on it draws as on 24. Refused like
// a display that cannot be opened, before anything the toolkit said about it
// is let through.
void RefuseTooFewColours(HeldStderr& written)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || screen->depth() >= 15)
        return;
    written.Release();
    PrintAndExit(QString::fromStdString(startTexts->prefix) +
        QStringLiteral("cannot use the display (%1): its screen has %2 bits a pixel; 16 or 24 bits are needed")
            .arg(DisplayNamed())
            .arg(screen->depth()));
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

std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv, const StartTexts& texts)
{
    startTexts = &texts;
    HeldStderr written;
    QList<HeldMessage> messages;
    heldStderr = &written;
    heldMessages = &messages;
    const QtMessageHandler previous = qInstallMessageHandler(Hold);
    // No session management: the program keeps no state to save or bring
    // back, so a session manager has nothing to give it, while taking part
    // lets one end it (the session library exits on a broken or wrong
    // answer) or hold up start-up forever (an address nobody answers on). At
    // logout the window still closes, through the window manager or as the
    // X connection ends. SESSION_MANAGER stays set for what the program
    // starts (the browser for the link).
    QCoreApplication::setAttribute(Qt::AA_DisableSessionManager);
    auto application = std::make_unique<QApplication>(argc, argv);
    RefuseTooFewColours(written);
    qInstallMessageHandler(previous);
    heldStderr = nullptr;
    heldMessages = nullptr;
    startTexts = nullptr;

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
