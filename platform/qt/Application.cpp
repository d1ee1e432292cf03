// SPDX-License-Identifier: MIT
#include "platform/Application.h"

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

TApplication* Application = nullptr;

struct Toolkit {
    std::unique_ptr<QApplication> application;
};

TApplication::TApplication(int& argc, char** argv, const StartTexts& texts)
{
    Application = this;
    if (QCoreApplication::instance())
        return;
    // Nothing given after the program's name changes it: the toolkit, which
    // would take its own options from there (a window title, a style
    // sheet), sees the name alone.
    argv_[0] = argc > 0 ? argv[0] : nullptr;
    argc_ = argv_[0] ? 1 : 0;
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
    toolkit_ = std::make_unique<Toolkit>(OpenDisplay(argc_, argv_, texts));
}

TApplication::~TApplication()
{
    forms_.clear();
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize()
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

int TApplication::Run()
{
    if (TForm* form = MainForm())
        form->Show();
    return QApplication::exec();
}
