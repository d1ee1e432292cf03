// SPDX-License-Identifier: MIT
#include "platform/PaintBox.h"

#include "platform/common/AreaDrawing.h"
#include "platform/common/MessageGate.h"
#include "platform/common/PaintBoxPeer.h"
#include "platform/win32/CanvasImpl.h"
#include "platform/win32/ControlWindows.h"
#include "platform/win32/PaintBoxAccessible.h"
#include "platform/win32/Win32.h"
#include "platform/win32/WindowMessages.h"

#include <utility>

namespace {

constexpr wchar_t ClassName[] = L"PriemgetallenPaintBox";

// The area's kept picture: a DIB section at the device's resolution,
// selected into a memory DC for as long as it lives.
struct Surface {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    SIZE size {};
    UINT dpi = DesignDpi;
};

struct Rects {
    static RECT Unite(const RECT& a, const RECT& b)
    {
        RECT both {};
        UnionRect(&both, &a, &b);
        return both;
    }
    static bool IsEmpty(const RECT& r) { return IsRectEmpty(&r); }
};

struct PaintBoxWindow {
    PaintBoxWindow(TPaintBox& owner, HWND window)
        : box(owner)
        , hwnd(window)
    {
    }

    TPaintBox& box;
    HWND hwnd;
    Surface surface;
    // What a handler drew outside a repaint, on its way to the screen.
    AreaDrawing<RECT, Rects> drawing;
    int gridRows = 0;
    int gridColumns = 0;
    GridReading::Announcement announcement;

    TCanvas::Impl& Canvas() { return box.Canvas->Internals(); }
    void CreateSurface();
    void DropSurface();
    void ShowDrawing(const RECT& drawn);
    void Paint();
    void Resized();
};

PaintBoxWindow* WindowOf(HWND hwnd)
{
    return reinterpret_cast<PaintBoxWindow*>(GetWindowLongPtrW(hwnd, 0));
}

// A repaint asked for by the desktop draws straight onto the window, as long
// as nothing has been drawn outside a repaint. The first drawing outside one
// (a handler's) needs a surface that keeps it: made then, from what the
// area shows, and drawn on from then on, by repaints too, so that it always
// holds what is on screen.
void PaintBoxWindow::CreateSurface()
{
    RECT client {};
    GetClientRect(hwnd, &client);
    if (surface.dc || client.right <= 0 || client.bottom <= 0)
        return;
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = bitmap ? CreateCompatibleDC(nullptr) : nullptr;
    if (!dc) {
        if (bitmap)
            DeleteObject(bitmap);
        return;
    }
    surface = Surface {dc, bitmap, SelectObject(dc, bitmap), SIZE {client.right, client.bottom}, DpiOf(hwnd)};
    PatBlt(dc, 0, 0, client.right, client.bottom, WHITENESS);
    if (IsWindowVisible(hwnd)) {
        HDC screen = GetDC(hwnd);
        BitBlt(dc, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
        ReleaseDC(hwnd, screen);
    }
    Canvas().Attach(surface.dc, surface.dpi);
}

void PaintBoxWindow::DropSurface()
{
    if (!surface.dc)
        return;
    if (Canvas().dc == surface.dc)
        Canvas().Detach();
    SelectObject(surface.dc, surface.previous);
    DeleteDC(surface.dc);
    DeleteObject(surface.bitmap);
    surface = Surface {};
    drawing.Forget();
}

// What a handler drew is put on screen by copying the changed part of the
// surface onto the window here, through GetDC, never by invalidating it:
// the system merges an invalidation of ours with any the desktop asks for
// into one update region, and WM_PAINT could then no longer tell a repaint
// that must run OnPaint (the area uncovered, restored, or invalidated by
// someone else) from one that only shows the drawing. So every WM_PAINT is
// the desktop's and runs OnPaint, and drawing never does. Parts that are
// covered now are left out of the copy and come back by such a WM_PAINT.
void PaintBoxWindow::ShowDrawing(const RECT& drawn)
{
    HDC screen = GetDC(hwnd);
    BitBlt(screen, drawn.left, drawn.top, drawn.right - drawn.left, drawn.bottom - drawn.top, surface.dc,
        drawn.left, drawn.top, SRCCOPY);
    ReleaseDC(hwnd, screen);
    if (gridRows > 0)
        NotifyGridChanged(hwnd);
}

void PaintBoxWindow::Paint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client {};
    GetClientRect(hwnd, &client);
    const UINT dpi = DpiOf(hwnd);
    // Moved to a monitor of another scale: the surface starts again.
    if (surface.dc &&
        (surface.dpi != dpi || surface.size.cx != client.right || surface.size.cy != client.bottom))
        DropSurface();
    // The area's font goes onto the canvas for every repaint; the canvas
    // sets up its font anew only when that changes it.
    if (!(box.Canvas->Font->Data() == box.Font->Data()))
        box.Canvas->Font->Assign(*box.Font);
    TCanvas::Impl& canvas = Canvas();
    if (!surface.dc)
        canvas.Attach(dc, dpi);
    {
        const decltype(drawing)::Painting painting(drawing);
        MessageGate::RunRepaint(box.OnPaint, &box);
    }
    if (!surface.dc)
        canvas.Detach();
    else
        BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
            ps.rcPaint.bottom - ps.rcPaint.top, surface.dc, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
    EndPaint(hwnd, &ps);
    if (gridRows > 0)
        NotifyGridChanged(hwnd);
}

void PaintBoxWindow::Resized()
{
    // A surface of another size starts again from the screen when needed;
    // the window class repaints the whole area.
    RECT client {};
    GetClientRect(hwnd, &client);
    if (surface.dc && surface.size.cx == client.right && surface.size.cy == client.bottom)
        return;
    Canvas().texts.Clear();
    DropSurface();
}

LRESULT CALLBACK PaintBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    PaintBoxWindow* window = WindowOf(hwnd);
    if (!window)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT:
        window->Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1; // OnPaint covers the area
    case WM_SIZE:
        window->Resized();
        return 0;
    case WM_SHOWDRAWING:
        window->drawing.Show();
        return 0;
    case WM_GETOBJECT:
        if (window->gridRows > 0 && LONG(lParam) == OBJID_CLIENT)
            return GridAccessibleObject(hwnd, wParam);
        break;
    case WM_NCDESTROY:
        // The window goes before its control: the control lives on without it.
        window->DropSurface();
        window->Canvas().wantDevice = nullptr;
        window->Canvas().damaged = nullptr;
        SetWindowLongPtrW(hwnd, 0, 0);
        delete window;
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

NativeWidget PaintBoxPeer::Make(NativeWidget parent, TPaintBox& box)
{
    HWND hwnd = CreateChildWindow(AsHwnd(parent), ClassName, PaintBoxProc, CS_HREDRAW | CS_VREDRAW);
    auto* window = new PaintBoxWindow(box, hwnd);
    window->drawing.queueShow = [hwnd] { PostMessageW(hwnd, WM_SHOWDRAWING, 0, 0); };
    window->drawing.canShow = [window] { return window->surface.dc && IsWindowVisible(window->hwnd); };
    window->drawing.show = [window](const RECT& drawn) { window->ShowDrawing(drawn); };
    SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(window));
    return AsNative(hwnd);
}

void PaintBoxPeer::ConnectCanvas(TPaintBox& box)
{
    PaintBoxWindow* window = WindowOf(Hwnd(&box));
    if (!window)
        return;
    TCanvas::Impl& canvas = box.Canvas->Internals();
    canvas.wantDevice = [window] { window->CreateSurface(); };
    canvas.damaged = [window](const RECT& drawn) { window->drawing.Damaged(drawn); };
}

void PaintBoxPeer::Release(TPaintBox& box)
{
    // The control goes before its window: the window lives on without it
    // until the control's base lets it go.
    HWND hwnd = Hwnd(&box);
    if (PaintBoxWindow* window = IsWindow(hwnd) ? WindowOf(hwnd) : nullptr) {
        window->DropSurface();
        SetWindowLongPtrW(hwnd, 0, 0);
        delete window;
    }
    box.Canvas->Internals().Detach();
}

bool GridContentOf(HWND area, GridContent& content)
{
    wchar_t name[64] {};
    GetClassNameW(area, name, 64);
    PaintBoxWindow* window = IsWindow(area) && lstrcmpW(name, ClassName) == 0 ? WindowOf(area) : nullptr;
    if (!window || window->gridRows <= 0)
        return false;
    RECT client {};
    GetClientRect(area, &client);
    const UINT dpi = DpiOf(area);
    content.rows = window->gridRows;
    content.columns = window->gridColumns;
    content.width = MulDiv(client.right, DesignDpi, int(dpi));
    content.height = MulDiv(client.bottom, DesignDpi, int(dpi));
    content.texts = window->box.Canvas->DrawnTexts();
    content.rangeWord = window->box.GridRangeWord;
    content.announcement = &window->announcement;
    return true;
}

void PaintBoxPeer::SetGrid(TPaintBox& box, int rows, int columns)
{
    if (PaintBoxWindow* window = WindowOf(Hwnd(&box))) {
        window->gridRows = rows;
        window->gridColumns = columns;
    }
}
