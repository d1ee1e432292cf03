// SPDX-License-Identifier: MIT
// msaaprobe TITLE: reads the accessibility tree (MSAA) of the top window
// titled TITLE as a screen reader would, from another process, and prints
// what it finds, one line an object, fields separated by tabs:
//   outer <place>       (first: the window, frame and all)
//   state <iconic|normal>
//   object <source> <depth> <role> <name> <value> <place>
//   cell <index> <name> (each cell of a table, in order)
// A <place> is one field, "left top width height" in screen pixels.
// <source> says how the object was reached: "tree" through the objects'
// own children from the window's client object, "window" through a child
// window the tree did not reach.
// Texts are UTF-8; a missing name or value is an empty field. Exit status 0,
// 2 when there is no such window, 3 when its client object is not to be had.
//
// msaaprobe --steps TITLE STEP...: acts on the window as a screen reader
// does and watches what the grid (the table) tells meanwhile, through an
// out-of-context event hook. A STEP is one of
//   press:NAME   the default action of the button named NAME
//   type:TEXT    TEXT into the number box (WM_SETTEXT), then a release of
//                End in it, the key release the program takes the number at
//   repaint      the whole window repainted (RedrawWindow)
//   close        every message of the program closed with its OK button
// and prints one line a step:
//   step <STEP> <ms> <hresult> <events> <description> <messages>
// <ms> how long the default action took to answer (0 for other steps),
// <hresult> its answer in hex; <events> the grid's description changes
// during the step; <description> the grid's description after it;
// <messages> how many message boxes of the program are open after it.
// A default action not answered within 1.5 s is answered by closing the
// message it waits on, so the probe never waits on one; its <ms> says so.
// One never answered even then ends the probe with status 4.
//
// msaaprobe --restore TITLE: restores the minimised window as a click on
// its task bar button does (WM_SYSCOMMAND, SC_RESTORE) and waits until it
// is no longer minimised: status 0, else 5.
#include <windows.h>

#include <ole2.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <thread>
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

// The program's steps: what the grid tells while the probe acts.
class Steps {
public:
    explicit Steps(HWND top)
        : top_(top)
    {
        GetWindowThreadProcessId(top, &process_);
        std::vector<HWND> windows;
        EnumChildWindows(top, Collect, reinterpret_cast<LPARAM>(&windows));
        for (HWND window : windows) {
            IAccessible* object = nullptr;
            if (!grid_ &&
                SUCCEEDED(AccessibleObjectFromWindow(
                    window, DWORD(OBJID_CLIENT), __uuidof(IAccessible), reinterpret_cast<void**>(&object)))) {
                if (Role(object, CHILDID_SELF) == ROLE_SYSTEM_TABLE) {
                    grid_ = object;
                    gridWindow_ = window;
                } else {
                    object->Release();
                }
            }
            wchar_t kind[32] {};
            GetClassNameW(window, kind, 32);
            if (lstrcmpiW(kind, L"Edit") == 0)
                box_ = window;
        }
        self_ = this;
        hook_ = SetWinEventHook(EVENT_OBJECT_DESCRIPTIONCHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr,
            Heard, process_, 0, WINEVENT_OUTOFCONTEXT);
    }
    ~Steps()
    {
        if (hook_)
            UnhookWinEvent(hook_);
        if (grid_)
            grid_->Release();
        self_ = nullptr;
    }
    Steps(const Steps&) = delete;
    Steps& operator=(const Steps&) = delete;

    bool Ready() const { return grid_ && box_ && hook_; }

    void Run(const std::wstring& step)
    {
        const long before = events_;
        const int messagesBefore = Messages();
        double ms = 0;
        HRESULT result = S_OK;
        if (step.rfind(L"press:", 0) == 0) {
            result = Press(step.substr(6), ms);
        } else if (step.rfind(L"type:", 0) == 0) {
            SendMessageW(box_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(step.substr(5).c_str()));
            SendMessageW(box_, WM_KEYDOWN, VK_END, 1);
            SendMessageW(box_, WM_KEYUP, VK_END, LPARAM(0xc0000001u));
        } else if (step == L"repaint") {
            RedrawWindow(
                top_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        } else if (step == L"close") {
            CloseMessages();
        } else {
            result = E_INVALIDARG;
        }
        // Until something happened (an event, a message opened or closed),
        // 2 s at most, then until nothing more happens for 0.6 s.
        Pump([&] { return events_ != before || Messages() != messagesBefore; }, 2000);
        for (long seen = -1; seen != events_;) {
            seen = events_;
            Pump([] { return false; }, 600);
        }
        std::printf("step\t%s\t%.1f\t%08lx\t%ld\t%s\t%d\n", Utf8(step.c_str(), int(step.size())).c_str(), ms,
            static_cast<unsigned long>(result), events_ - before, Description().c_str(), Messages());
        std::fflush(stdout);
    }

private:
    static void CALLBACK Heard(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD)
    {
        if (self_ && window == self_->gridWindow_ && object == OBJID_CLIENT && child == CHILDID_SELF)
            ++self_->events_;
    }

    // Dispatches this thread's messages (the hook's events among them)
    // until `done` or `ms` have passed.
    template <class Done> bool Pump(Done done, DWORD ms, HANDLE handle = nullptr)
    {
        const ULONGLONG end = GetTickCount64() + ms;
        for (;;) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            if (done())
                return true;
            const ULONGLONG now = GetTickCount64();
            if (now >= end)
                return false;
            MsgWaitForMultipleObjects(handle ? 1 : 0, handle ? &handle : nullptr, FALSE,
                DWORD(std::min<ULONGLONG>(end - now, 50)), QS_ALLINPUT);
        }
    }

    // The default action, asked for on a thread of its own and timed there,
    // while this one goes on hearing events.
    HRESULT Press(const std::wstring& name, double& ms)
    {
        HWND button = nullptr;
        std::vector<HWND> windows;
        EnumChildWindows(top_, Collect, reinterpret_cast<LPARAM>(&windows));
        for (HWND window : windows) {
            wchar_t text[64] {};
            GetWindowTextW(window, text, 64);
            if (name == text)
                button = window;
        }
        if (!button)
            return E_INVALIDARG;
        HRESULT result = E_FAIL;
        LARGE_INTEGER frequency {}, start {}, stop {};
        QueryPerformanceFrequency(&frequency);
        HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        std::thread worker([&] {
            CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            IAccessible* object = nullptr;
            if (SUCCEEDED(result = AccessibleObjectFromWindow(button, DWORD(OBJID_CLIENT),
                              __uuidof(IAccessible), reinterpret_cast<void**>(&object)))) {
                QueryPerformanceCounter(&start);
                result = object->accDoDefaultAction(Child(CHILDID_SELF));
                QueryPerformanceCounter(&stop);
                object->Release();
            }
            CoUninitialize();
            SetEvent(done);
        });
        const auto answered = [done] { return WaitForSingleObject(done, 0) == WAIT_OBJECT_0; };
        if (!Pump(answered, 1500, done)) {
            // Held by a message: closing it lets the default action return.
            CloseMessages();
            Pump(answered, 10000, done);
        }
        if (!answered()) {
            std::printf("step\tpress:%s\tnever answered\n", Utf8(name.c_str(), int(name.size())).c_str());
            std::fflush(stdout);
            ExitProcess(4);
        }
        worker.join();
        CloseHandle(done);
        ms = stop.QuadPart > start.QuadPart
            ? double(stop.QuadPart - start.QuadPart) * 1000.0 / double(frequency.QuadPart)
            : -1;
        return result;
    }

    static BOOL CALLBACK MessageOf(HWND window, LPARAM found)
    {
        auto& list = *reinterpret_cast<std::pair<DWORD, std::vector<HWND>>*>(found);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        wchar_t kind[16] {};
        GetClassNameW(window, kind, 16);
        if (process == list.first && IsWindowVisible(window) && lstrcmpW(kind, L"#32770") == 0)
            list.second.push_back(window);
        return TRUE;
    }
    std::vector<HWND> MessageWindows() const
    {
        std::pair<DWORD, std::vector<HWND>> found {process_, {}};
        EnumWindows(MessageOf, reinterpret_cast<LPARAM>(&found));
        return found.second;
    }
    int Messages() const { return int(MessageWindows().size()); }
    void CloseMessages()
    {
        for (HWND window : MessageWindows())
            PostMessageW(window, WM_COMMAND, IDOK, 0);
        Pump([this] { return Messages() == 0; }, 5000);
    }

    std::string Description()
    {
        BSTR text = nullptr;
        const HRESULT got = grid_->get_accDescription(Child(CHILDID_SELF), &text);
        return Take(got, text);
    }

    static Steps* self_;
    HWND top_;
    DWORD process_ = 0;
    IAccessible* grid_ = nullptr;
    HWND gridWindow_ = nullptr;
    HWND box_ = nullptr;
    HWINEVENTHOOK hook_ = nullptr;
    long events_ = 0;
};
Steps* Steps::self_ = nullptr;

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const bool stepping = argc >= 3 && std::wstring(argv[1]) == L"--steps";
    const bool restoring = argc == 3 && std::wstring(argv[1]) == L"--restore";
    if (argc != 2 && !stepping && !restoring) {
        std::fprintf(stderr, "usage: msaaprobe TITLE | msaaprobe --steps TITLE STEP... | msaaprobe --restore TITLE\n");
        return 1;
    }
    const wchar_t* title = argv[stepping || restoring ? 2 : 1];
    // Locations in the screen's own pixels, as the window under test uses.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    const HWND top = FindWindowW(nullptr, title);
    if (!top) {
        std::fprintf(stderr, "no window titled %s\n", Utf8(title, int(wcslen(title))).c_str());
        return 2;
    }
    if (restoring) {
        PostMessageW(top, WM_SYSCOMMAND, SC_RESTORE, 0);
        for (int waited = 0; IsIconic(top) && waited < 10000; waited += 20)
            Sleep(20);
        return IsIconic(top) ? 5 : 0;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (stepping) {
        int status = 0;
        {
            Steps steps(top);
            if (!steps.Ready()) {
                std::fprintf(stderr, "no grid, number box or event hook\n");
                status = 3;
            } else {
                for (int i = 3; i < argc; ++i)
                    steps.Run(argv[i]);
            }
        }
        CoUninitialize();
        return status;
    }
    int status = 0;
    {
        Probe probe;
        // The window's outer rectangle, frame and all, from the system:
        // Wine's window objects do not say where they are.
        RECT outer {};
        GetWindowRect(top, &outer);
        std::printf("outer\t%ld %ld %ld %ld\n", outer.left, outer.top, outer.right - outer.left,
            outer.bottom - outer.top);
        std::printf("state\t%s\n", IsIconic(top) ? "iconic" : "normal");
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
