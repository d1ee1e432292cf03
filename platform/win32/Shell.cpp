// SPDX-License-Identifier: MIT
#include "platform/Shell.h"

#include "platform/win32/Win32.h"

#include <cstring>
#include <shellapi.h>
#include <string_view>

namespace {

// An http or https address with a host, and nothing a shell could read as
// something else: no spaces, quotes or control characters.
bool WebAddress(std::string_view url)
{
    std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos)
        return false;
    std::string scheme(url.substr(0, schemeEnd));
    for (char& c : scheme)
        c = char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    if (scheme != "http" && scheme != "https")
        return false;
    const std::string_view rest = url.substr(schemeEnd + 3);
    if (rest.empty() || rest.front() == '/')
        return false;
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '"' || c == '<' || c == '>')
            return false;
    return true;
}

} // namespace

int ShellExecuteA(TForm* owner, const char* operation, const char* file, const char* parameters,
    const char* directory, int showCommand)
{
    constexpr int failed = 2; // the system's "file not found"
    if (!operation || std::strcmp(operation, "open") != 0 || !file || (parameters && *parameters) ||
        (directory && *directory) || !WebAddress(file))
        return failed;
    // The address opens the desktop's own way, in the user's browser.
    const HINSTANCE result = ShellExecuteW(
        owner ? Hwnd(owner) : nullptr, L"open", Widen(file).c_str(), nullptr, nullptr, showCommand);
    return int(reinterpret_cast<INT_PTR>(result));
}
