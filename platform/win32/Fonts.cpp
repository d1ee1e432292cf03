// SPDX-License-Identifier: MIT
#include "platform/win32/Fonts.h"

#include "platform/win32/Win32.h"

#include <map>
#include <tuple>

static_assert(ANSI_CHARSET == 0 && DEFAULT_CHARSET == 1, "the interface's character sets are the system's");

namespace {

using FontKey = std::tuple<String, int, bool, bool, bool, int, UINT>;

LOGFONTW Describe(const TFontData& font, UINT dpi)
{
    LOGFONTW log {};
    // A negative height asks for the character height, without leading.
    log.lfHeight = -Scaled(font.Height, dpi);
    log.lfWeight = font.Style.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    log.lfItalic = font.Style.Contains(fsItalic);
    log.lfUnderline = font.Style.Contains(fsUnderline);
    log.lfCharSet = BYTE(font.Charset);
    // A TrueType face where a bitmap face shares the name: bitmap faces
    // come in a few sizes only, and the scaled sizes are rarely among them.
    log.lfOutPrecision = OUT_TT_PRECIS;
    log.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    // Grey smoothing on the face's hinting: stems sit on whole pixels, so
    // digits stay crisp, with no colour fringes that depend on the screen's
    // subpixel order, and text looks the same on screen as in the grid's
    // kept surface. Faces whose tables ask for plain pixels at small sizes
    // get them.
    log.lfQuality = ANTIALIASED_QUALITY;
    // Should the face be missing, the system's replacement for a
    // typewriter face keeps numbers of one length equally wide.
    const bool fixed = font.Name == "Courier New";
    log.lfPitchAndFamily = BYTE(fixed ? FIXED_PITCH | FF_MODERN : VARIABLE_PITCH | FF_SWISS);
    const std::wstring face = Widen(font.Name);
    face.copy(log.lfFaceName, LF_FACESIZE - 1);
    return log;
}

} // namespace

HFONT FontFor(const TFontData& font, UINT dpi)
{
    // A handful of fonts for the life of the program: the window's, the
    // grid's, the buttons', the link's in its two looks, each at the scales
    // of the monitors the window has been on.
    static std::map<FontKey, HFONT> made;
    const FontKey key {font.Name, font.Height, font.Style.Contains(fsBold), font.Style.Contains(fsItalic),
        font.Style.Contains(fsUnderline), int(font.Charset), dpi};
    const auto found = made.find(key);
    if (found != made.end())
        return found->second;
    const LOGFONTW log = Describe(font, dpi);
    HFONT handle = CreateFontIndirectW(&log);
    if (!handle)
        handle = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    made.emplace(key, handle);
    return handle;
}
