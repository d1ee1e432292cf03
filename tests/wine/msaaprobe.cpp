// SPDX-License-Identifier: MIT
// msaaprobe TITLE: reads the accessibility tree (MSAA) of the top window
// titled TITLE as a screen reader would, from another process, and prints
// what it finds, one line an object, fields separated by tabs:
//   outer <place>       (first: the window, frame and all)
//   object <source> <depth> <role> <name> <value> <place>
//   cell <index> <name> (each cell of a table, in order)
// A <place> is one field, "left top width height" in screen pixels.
// <source> says how the object was reached: "tree" through the objects'
// own children from the window's client object, "window" through a child
// window the tree did not reach.
// Texts are UTF-8; a missing name or value is an empty field. Exit status 0,
// 2 when there is no such window, 3 when its client object is not to be had.
#include <windows.h>

#include <ole2.h>
#include <oleacc.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

std::string Utf8(const wchar_t* text, int length)
{
    if (!text || length <= 0)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    // A tab or a line end inside a text would break the line's fields.
    for (char& c : out)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return out;
}

// Takes the string a getter hands over, whatever it answered.
std::string Take(HRESULT result, BSTR text)
{
    std::string out = SUCCEEDED(result) && text ? Utf8(text, int(SysStringLen(text))) : std::string();
    SysFreeString(text);
    return out;
}

VARIANT Child(long id)
{
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

long Role(IAccessible* object, long id)
{
    VARIANT role;
    VariantInit(&role);
    long number = -1;
    if (SUCCEEDED(object->get_accRole(Child(id), &role)) && role.vt == VT_I4)
        number = role.lVal;
    VariantClear(&role);
    return number;
}

class Probe {
public:
    void Visit(IAccessible* object, const char* source, int depth)
    {
        const long role = Print(object, CHILDID_SELF, source, depth);
        HWND window = nullptr;
        // A window's own object (its frame) or one that cannot say what it
        // is leaves the window to be read through its client object.
        if (role > 0 && role != ROLE_SYSTEM_WINDOW && SUCCEEDED(WindowFromAccessibleObject(object, &window)))
            reached_.insert(window);
        if (role == ROLE_SYSTEM_TABLE) {
            Cells(object);
            return;
        }
        // Depth-limited: a tree that loops (a child answering with its
        // parent) must not keep the probe going.
        long count = 0;
        if (depth >= 8 || FAILED(object->get_accChildCount(&count)) || count <= 0)
            return;
        std::vector<VARIANT> children(static_cast<std::size_t>(count));
        long got = 0;
        if (FAILED(AccessibleChildren(object, 0, count, children.data(), &got)))
            return;
        for (long i = 0; i < got; ++i) {
            VARIANT& child = children[std::size_t(i)];
            if (child.vt == VT_DISPATCH && child.pdispVal) {
                IAccessible* inner = nullptr;
                if (SUCCEEDED(child.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&inner)))) {
                    Visit(inner, source, depth + 1);
                    inner->Release();
                }
            } else if (child.vt == VT_I4) {
                Print(object, child.lVal, source, depth + 1);
            }
            VariantClear(&child);
        }
    }

    bool Reached(HWND window) const { return reached_.count(window) != 0; }

    long Print(IAccessible* object, long id, const char* source, int depth)
    {
        BSTR name = nullptr;
        BSTR value = nullptr;
        const HRESULT named = object->get_accName(Child(id), &name);
        const HRESULT valued = object->get_accValue(Child(id), &value);
        long left = 0, top = 0, width = 0, height = 0;
        if (FAILED(object->accLocation(&left, &top, &width, &height, Child(id))))
            left = top = width = height = 0;
        const long role = Role(object, id);
        std::printf("object\t%s\t%d\t%ld\t%s\t%s\t%ld %ld %ld %ld\n", source, depth, role,
            Take(named, name).c_str(), Take(valued, value).c_str(), left, top, width, height);
        return role;
    }

private:
    // A table's cells are simple elements numbered from 1 in reading order.
    static void Cells(IAccessible* table)
    {
        long count = 0;
        if (FAILED(table->get_accChildCount(&count)))
            return;
        for (long i = 1; i <= count; ++i) {
            BSTR name = nullptr;
            const HRESULT named = table->get_accName(Child(i), &name);
            std::printf("cell\t%ld\t%s\n", i, Take(named, name).c_str());
        }
    }

    std::set<HWND> reached_;
};

BOOL CALLBACK Collect(HWND window, LPARAM list)
{
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: msaaprobe TITLE\n");
        return 1;
    }
    // Locations in the screen's own pixels, as the window under test uses.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    const HWND top = FindWindowW(nullptr, argv[1]);
    if (!top) {
        std::fprintf(stderr, "no window titled %s\n", Utf8(argv[1], int(wcslen(argv[1]))).c_str());
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int status = 0;
    {
        Probe probe;
        // The window's outer rectangle, frame and all, from the system:
        // Wine's window objects do not say where they are.
        RECT outer {};
        GetWindowRect(top, &outer);
        std::printf("outer\t%ld %ld %ld %ld\n", outer.left, outer.top, outer.right - outer.left,
            outer.bottom - outer.top);
        IAccessible* client = nullptr;
        if (FAILED(AccessibleObjectFromWindow(
                top, DWORD(OBJID_CLIENT), __uuidof(IAccessible), reinterpret_cast<void**>(&client)))) {
            std::fprintf(stderr, "no client object for the window\n");
            status = 3;
        } else {
            probe.Visit(client, "tree", 0);
            client->Release();
            std::vector<HWND> windows;
            EnumChildWindows(top, Collect, reinterpret_cast<LPARAM>(&windows));
            for (HWND window : windows) {
                IAccessible* object = nullptr;
                if (probe.Reached(window)
                    || FAILED(AccessibleObjectFromWindow(
                        window, DWORD(OBJID_CLIENT), __uuidof(IAccessible), reinterpret_cast<void**>(&object))))
                    continue;
                probe.Visit(object, "window", 1);
                object->Release();
            }
        }
    }
    std::fflush(stdout);
    CoUninitialize();
    return status;
}
