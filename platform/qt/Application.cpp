// SPDX-License-Identifier: MIT
#include "platform/Application.h"
#include "platform/common/ApplicationPeer.h"

#include "platform/qt/QtConvert.h"
#include "platform/qt/windowing/DisplayOpening.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

struct Toolkit {
    std::unique_ptr<QApplication> application;
};

void ToolkitEnd::operator()(Toolkit* toolkit) const
{
    delete toolkit;
}

Toolkit* ApplicationPeer::Start(int& argc, char** argv, const StartTexts& texts)
{
    if (QCoreApplication::instance())
        return nullptr;
    const bool platformChosen = qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (!platformChosen && !x11 && !wayland) {
        std::fprintf(stderr,
            "%sno display to show the window on "
            "(neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
            texts.prefix.c_str());
        std::exit(1);
    }
    // A Wayland client cannot place its own window, and this one is centred
    // on the screen: take X11 (XWayland) where the desktop offers it.
    if (!platformChosen && x11 && wayland)
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    return new Toolkit {OpenDisplay(argc, argv, texts)};
}

void ApplicationPeer::Initialize(Toolkit*)
{
    // The toolkit's own texts (the number box's context menu, the buttons of
    // message boxes) in Dutch, as the program's are, whatever the locale.
    static QTranslator toolkit;
    if (toolkit.load(QLocale(QLocale::Dutch, QLocale::Netherlands), QStringLiteral("qtbase"),
            QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&toolkit);
    QApplication::setWindowIcon(
        QIcon(QPixmap::fromImage(BuiltInPicture(QStringLiteral(":/priemgetallen/icon.png")))));
}

// Closing the last window ends Qt's loop by itself.
void ApplicationPeer::MainFormShowing(TForm&) {}

int ApplicationPeer::Loop(Toolkit*)
{
    return QApplication::exec();
}
