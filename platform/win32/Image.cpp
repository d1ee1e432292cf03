// SPDX-License-Identifier: MIT
#include "platform/Image.h"
#include "platform/common/ImagePeer.h"

#include "platform/Colours.h"
#include "platform/win32/Win32.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Reads pictures from bitmap resources and paints them in child windows. A window is made first
// and starts with no picture; loading then looks up the resource, parses it into pixels and stores
// them in a record whose pointer sits in the window's extra bytes. Painting and size queries read
// that same record, so they see whichever picture was loaded last. The record lives from the
// window's making until its last message, WM_NCDESTROY.
constexpr wchar_t ClassName[] = L"PriemgetallenImage";

// A picture as 0x00RRGGBB pixels, top row first: in memory the byte order of
// a 32-bit DIB.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

struct ImageWindow {
    // A reference, not a copy: the TImage must outlive the window, since painting reads its
    // Transparent each time.
    TImage& image;
    Picture picture;
};

// Null until ImagePeer::Make has filled the slot and again after WM_NCDESTROY, so callers check
// it.
ImageWindow* WindowOf(HWND hwnd)
{
    return reinterpret_cast<ImageWindow*>(GetWindowLongPtrW(hwnd, 0));
}

template <class T> bool ReadAt(const std::uint8_t* data, std::size_t size, std::size_t at, T& value)
{
    // The order matters: with `at` known to be within size, the unsigned subtraction cannot wrap.
    if (at > size || size - at < sizeof(T))
        return false;
    // Copied bytewise because a value in the file may start at an address that isn't aligned for
    // T.
    std::memcpy(&value, data + at, sizeof(T));
    return true;
}

// A .bmp file's bytes: the file header, an information header of 40 bytes or
// a later one, uncompressed pixels of 1, 4, 8 (with a colour table), 24 or
// 32 bits, rows from the bottom up or, with a negative height, top down.
Picture ParseBmp(const std::uint8_t* data, std::size_t size)
{
    BITMAPFILEHEADER file {};
    BITMAPINFOHEADER info {};
    if (!ReadAt(data, size, 0, file) || file.bfType != 0x4d42 || !ReadAt(data, size, sizeof file, info))
        return {};
    const int bits = info.biBitCount;
    const bool bottomUp = info.biHeight > 0;
    const int width = info.biWidth;
    const int height = bottomUp ? info.biHeight : -info.biHeight;
    const bool knownBits = bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
    // The limit of 0x4000 a side also keeps the later products small: at most 16384 x 16384
    // pixels.
    if (info.biSize < sizeof info || info.biCompression != BI_RGB || !knownBits || width <= 0 ||
        height <= 0 || width > 0x4000 || height > 0x4000)
        return {};
    std::vector<std::uint32_t> palette;
    if (bits <= 8) {
        // A count of zero stands for the full table, such as 16 colours at 4 bits; larger counts
        // are cut to 256.
        const std::size_t colours = info.biClrUsed ? std::min<std::size_t>(info.biClrUsed, 256) : 1u << bits;
        // The table starts after the header's own stated length, so the longer later headers are
        // stepped over too.
        const std::size_t at = sizeof file + info.biSize;
        for (std::size_t i = 0; i < colours; ++i) {
            RGBQUAD q {};
            if (!ReadAt(data, size, at + i * sizeof q, q))
                return {};
            palette.push_back(std::uint32_t(q.rgbRed) << 16 | std::uint32_t(q.rgbGreen) << 8 | q.rgbBlue);
        }
    }
    // Rows are padded to whole 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // units, so 16 bytes.
    const std::size_t stride = (std::size_t(width) * bits + 31) / 32 * 4;
    // Checks once that every row lies within the data, so the loops below read pixels without
    // further checks. Dividing avoids a product that could overflow.
    if (file.bfOffBits > size || (size - file.bfOffBits) / stride < std::size_t(height))
        return {};
    Picture picture {width, height, std::vector<std::uint32_t>(std::size_t(width) * height)};
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = data + file.bfOffBits + stride * std::size_t(bottomUp ? height - 1 - y : y);
        std::uint32_t* out = picture.pixels.data() + std::size_t(y) * width;
        for (int x = 0; x < width; ++x) {
            if (bits <= 8) {
                const int perByte = 8 / bits;
                // The leftmost pixel is in the highest bits. At 4 bits, x = 2 gives shift 4 and x
                // = 3 gives shift 0, both in byte 1.
                const int shift = 8 - bits * (x % perByte + 1);
                const std::size_t index = (row[x / perByte] >> shift) & ((1u << bits) - 1);
                // An index past a shortened table becomes black instead of reading outside it.
                out[x] = index < palette.size() ? palette[index] : 0;
            } else {
                const std::uint8_t* p = row + std::size_t(x) * (bits / 8);
                // The file stores blue, green, red; a fourth byte at 32 bits is ignored.
                out[x] = std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
            }
        }
    }
    return picture;
}

// The program's pictures are RCDATA resources named by their picture name,
// holding the .bmp file.
Picture LoadBuiltIn(const String& name)
{
    HMODULE module = GetModuleHandleW(nullptr);
    const std::wstring wide = Widen(name);
    HRSRC found = FindResourceW(module, wide.c_str(), MAKEINTRESOURCEW(10)); // RT_RCDATA
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    // An unknown name ends here with an empty picture, which Load reports as false.
    if (!bytes)
        return {};
    return ParseBmp(static_cast<const std::uint8_t*>(bytes), SizeofResource(module, found));
}

void FillDevice(HDC dc, const RECT& rect, COLORREF colour)
{
    if (IsRectEmpty(&rect))
        return;
    const COLORREF previous = SetDCBrushColor(dc, colour);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetDCBrushColor(dc, previous);
}

// The picture at its place, scaled with the monitor: at a whole scale each
// pixel becomes a square of whole device pixels; at another the picture is
// smoothed (HALFTONE), after the transparent pixels have taken the form's
// colour, so that edges blend into the form and not into the left-out colour.
void Paint(HWND hwnd, ImageWindow& window)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    const TColor background = ColorToRGB(BackgroundOf(hwnd));
    RECT client {};
    GetClientRect(hwnd, &client);
    const Picture& picture = window.picture;
    const UINT dpi = DpiOf(hwnd);
    const int width = picture.pixels.empty() ? 0 : Scaled(picture.width, dpi);
    const int height = picture.pixels.empty() ? 0 : Scaled(picture.height, dpi);
    if (width > 0 && height > 0) {
        // A copy, so that the stored picture keeps its key colour and a later paint can use
        // another background.
        std::vector<std::uint32_t> shown = picture.pixels;
        if (window.image.Transparent) {
            // The bottom left pixel gives the transparent colour: rows run top first, so it begins
            // the last one.
            const std::uint32_t key = picture.pixels[std::size_t(picture.height - 1) * picture.width];
            for (std::uint32_t& pixel : shown)
                if (pixel == key)
                    pixel = background;
        }
        BITMAPINFO info {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = picture.width;
        // Negative height tells GDI that the rows run from the top down.
        info.bmiHeader.biHeight = -picture.height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        // At 192 dpi the remainder is 0 and pixels are simply doubled; at 144 it is 48, so the
        // picture is smoothed.
        const bool whole = dpi % DesignDpi == 0;
        const int previousMode = SetStretchBltMode(dc, whole ? COLORONCOLOR : HALFTONE);
        POINT previousOrigin {};
        // HALFTONE needs the brush origin set after the mode, or its brushes are misaligned.
        SetBrushOrgEx(dc, 0, 0, &previousOrigin);
        StretchDIBits(dc, 0, 0, width, height, 0, 0, picture.width, picture.height, shown.data(), &info,
            DIB_RGB_COLORS, SRCCOPY);
        SetBrushOrgEx(dc, previousOrigin.x, previousOrigin.y, nullptr);
        SetStretchBltMode(dc, previousMode);
    }
    // Around the picture, the form's colour.
    const COLORREF form = ToColorRef(background);
    // The right strip takes the full height, the next one only what lies below the picture. With a
    // client of 100 x 80 and a picture of 60 x 50 they are 40 x 80 and 60 x 30. Without a picture,
    // width is 0 and the first strip covers everything.
    FillDevice(dc, RECT {width, 0, client.right, client.bottom}, form);
    FillDevice(dc, RECT {0, height, width < client.right ? width : client.right, client.bottom}, form);
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK ImageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ImageWindow* window = WindowOf(hwnd);
    if (!window)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT:
        Paint(hwnd, *window);
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint covers the area
    case WM_NCDESTROY:
        // The slot is cleared before the delete, so that no later lookup finds the freed record.
        SetWindowLongPtrW(hwnd, 0, 0);
        delete window;
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND CreateImageWindow(HWND parent)
{
    // The class styles repaint the whole window when its width or height changes.
    return CreateChildWindow(parent, ClassName, ImageProc, CS_HREDRAW | CS_VREDRAW);
}

} // namespace

NativeWidget ImagePeer::Make(NativeWidget parent, TImage& image)
{
    HWND hwnd = CreateImageWindow(AsHwnd(parent));
    SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(new ImageWindow {image, {}}));
    return AsNative(hwnd);
}

bool ImagePeer::Load(TImage& image, const String& name)
{
    ImageWindow* window = WindowOf(Hwnd(&image));
    if (!window)
        return false;
    // The old picture is replaced even when loading fails, leaving the window with none.
    window->picture = LoadBuiltIn(name);
    return !window->picture.pixels.empty();
}

ImagePeer::Size ImagePeer::PictureSize(const TImage& image)
{
    const ImageWindow* window = WindowOf(Hwnd(&image));
    if (!window || window->picture.pixels.empty())
        return {};
    // In the picture's own pixels, not scaled to the monitor as Paint does.
    return {window->picture.width, window->picture.height};
}
