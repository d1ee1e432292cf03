// SPDX-License-Identifier: MIT
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QUrl>

#include <cstring>

// Passes an http or https address to the desktop's URL handler and refuses any other request
// before that call.
int ShellExecuteA(
    TForm*, const char* operation, const char* file, const char* parameters, const char* directory, int)
{
    // By the Windows convention, only results above 32 mean success.
    constexpr int failed = 2;
    constexpr int done = 33;
    if (!operation || std::strcmp(operation, "open") != 0 || !file || (parameters && *parameters) ||
        (directory && *directory))
        return failed;
    const QUrl url(QString::fromUtf8(file), QUrl::StrictMode);
    // QUrl lower-cases the scheme, so HTTP: passes; a bare readme.txt has none and fails.
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return failed;
    return QDesktopServices::openUrl(url) ? done : failed;
}
