#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The Windows program under Wine at 100, 125, 150 and 200 %: the window,
its grid, the grid's frame and its numbers grow by the scale, stay crisp
(whole pixels, no blended rows) and in their cells, read back from the
screen.

The scale is the user's LogPixels, which Wine 8 takes from HKCU\\Control
Panel\\Desktop for every program of the prefix. The screen is 2560x1600:
at 200 % the window is wider than 1920.

Usage: winedpi.py PROGRAM PROBE PREFIX [SCREENSHOT-AT-150%]
"""
import os
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from winedesktop import WineDesktop  # noqa: E402
from xdesktop import BANDS, Checks, wait_still  # noqa: E402

PROGRAM, PROBE, PREFIX = sys.argv[1:4]
SHOT = sys.argv[4] if len(sys.argv) > 4 else None
SCREEN = (2560, 1600)
BLACK, GREY = (0, 0, 0), (112, 112, 112)
ROWS, COLUMNS = 25, 8
check = Checks()


def scaled(pixels, dpi):
    """The program's own rounding (MulDiv): halves away from zero."""
    return (pixels * dpi + 48) // 96


def winpath(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def band_of(y, dpi):
    """The band that grid row y (relative to the grid) belongs to: bands
    are 20 design pixels high, their edges rounded each on its own."""
    return max(k for k in range(ROWS) if scaled(20 * k, dpi) <= y)


def is_ink(pixel, band):
    """A glyph's pixel darkens the band in every channel; anything lighter,
    or holding the band's blue (a blend of the two bands), is not ink."""
    return pixel[2] < band[2] and pixel[0] <= band[0] and pixel[1] <= band[1]


def raw(image, x, y, w, h):
    """The bytes of a rectangle's pixels, row after row."""
    return b"".join(image.pixels[3 * ((y + j) * image.width + x):3 * ((y + j) * image.width + x + w)]
                    for j in range(h))


def rows_of(image, x, y, w, h):
    """The pixels of a rectangle, a list of rows of (r, g, b)."""
    data = raw(image, x, y, w, h)
    return [list(zip(data[i:i + 3 * w:3], data[i + 1:i + 3 * w:3], data[i + 2:i + 3 * w:3]))
            for i in range(0, 3 * w * h, 3 * w)]


def check_grid(grid, dpi, what):
    """Bands crisp at their scaled rows; each number's ink inside its cell,
    ending before the cell's scaled right edge."""
    blended, empty, late, margin = [], [], [], None
    ends = {}
    for y, row in enumerate(grid):
        band_index = band_of(y, dpi)
        band = BANDS[band_index % 2]
        for x, pixel in enumerate(row):
            if pixel == band:
                continue
            if not is_ink(pixel, band):
                blended.append((x, y, pixel))
                continue
            key = (band_index, min(x * COLUMNS // len(row), COLUMNS - 1))
            ends[key] = max(ends.get(key, -1), x)
    for r in range(ROWS):
        for c in range(COLUMNS):
            end = ends.get((r, c))
            edge = scaled(95 + 100 * c, dpi)
            if end is None:
                empty.append((r, c))
            elif end >= edge:
                late.append((r, c, end, edge))
            else:
                margin = edge - end if margin is None else min(margin, edge - end)
    check(not blended, "%s: every band row is its band colour where no glyph is, edges at round(20*s*k) %s"
          % (what, blended[:4]))
    check(not empty and not late, "%s: ink in all 200 cells, ending before 95s+100s*col (least gap %s px) %s %s"
          % (what, margin, empty[:4], late[:4]))


def frame_sides(image, left, top, right, bottom, colour_at):
    """How thick the frame is on each side of the grid (screen
    coordinates, right and bottom exclusive), counted outwards from the
    grid across the middle of each side, and whether every pixel of each
    side's strip along the grid is the side's colour."""
    mx, my = (left + right) // 2, (top + bottom) // 2

    def run(step, start, colour):
        n = 0
        while colour_at(*step(start + n)) == colour and n < 40:
            n += 1
        return n

    sides = {
        "left": run(lambda n: (left - 1 - n, my), 0, BLACK),
        "top": run(lambda n: (mx, top - 1 - n), 0, BLACK),
        "right": run(lambda n: (right + n, my), 0, GREY),
        "bottom": run(lambda n: (mx, bottom + n), 0, GREY),
    }
    strips = (
        (BLACK, rows_of(image, left - sides["left"], top, sides["left"], bottom - top)),
        (BLACK, rows_of(image, left, top - sides["top"], right - left, sides["top"])),
        (GREY, rows_of(image, right, top, sides["right"], bottom - top)),
        (GREY, rows_of(image, left, bottom, right - left, sides["bottom"])),
    )
    whole = all(p == colour for colour, strip in strips for row in strip for p in row)
    return sides, whole


def one_scale(dpi):
    s = dpi / 96
    what = "%d %%" % (dpi * 100 // 96)
    registry = [("HKCU\\Control Panel\\Desktop", "LogPixels", "REG_DWORD", dpi)]
    with WineDesktop(PREFIX, registry=registry, screen="%dx%dx24" % SCREEN) as desktop:
        screen = desktop.screen
        desktop.start(PROGRAM)
        window = screen.main_window()

        def drawn():
            return screen.client_geometry(window), zlib.crc32(screen.shot().pixels)

        (x, y, w, h), _ = wait_still(drawn, lambda r: r[0][2] > 100, still=1.0, seconds=30)
        check(abs(w - 957 * s) <= 2 and abs(h - 530 * s) <= 2,
              "%s: client area %dx%d, design scaled %.2fx%.2f" % (what, w, h, 957 * s, 530 * s))

        status, out = desktop.wine(winpath(PROBE), "200 priemgetallen")
        lines = [line.split("\t") for line in out.splitlines()]
        outer = next(([int(v) for v in f[1].split()] for f in lines if f[0] == "outer"), None)
        client = next(([int(v) for v in f[6].split()] for f in lines if f[:3] == ["object", "tree", "0"]), None)
        check(status == 0 and client == [x, y, w, h],
              "%s: the system's client rectangle is the one on the screen %s" % (what, client))
        if outer:
            ox, oy, ow, oh = outer
            check(abs(ox - (SCREEN[0] - ow) / 2) <= 1 and abs(oy - (SCREEN[1] - oh) / 2) <= 1,
                  "%s: the window (%d,%d %dx%d) is centred on %dx%d" % (what, ox, oy, ow, oh, *SCREEN))
        else:
            check(False, "%s: the probe gave the window's rectangle: %r" % (what, out[:200]))

        image = screen.shot(SHOT if dpi == 144 and SHOT else None)
        at = lambda px, py: image(x + px, y + py)  # noqa: E731
        # The grid area found from its bands along its middle.
        mid_x, mid_y = scaled(143 + 97, dpi), scaled(10 + 250, dpi)
        band_x = [px for px in range(w) if at(px, mid_y) in BANDS]
        band_y = [py for py in range(h) if at(mid_x, py) in BANDS]
        found = (band_x[0], band_y[0], band_x[-1] + 1 - band_x[0], band_y[-1] + 1 - band_y[0])
        expected = (scaled(143, dpi), scaled(10, dpi), scaled(943, dpi) - scaled(143, dpi),
                    scaled(510, dpi) - scaled(10, dpi))
        check(found == expected, "%s: grid at %s, expected (143s, 10s) 800s x 500s = %s" % (what, found, expected))
        gx, gy, gw, gh = expected

        sides, whole = frame_sides(image, x + gx, y + gy, x + gx + gw, y + gy + gh, image)
        if (2 * dpi) % 96 == 0:
            check(set(sides.values()) == {2 * dpi // 96} and whole,
                  "%s: frame %d px on every side (%s), black top and left, grey bottom and right"
                  % (what, 2 * dpi // 96, sides))
        else:
            # 2.5 pixels cannot be drawn: each edge of each line rounds on
            # its own, the two lines meet without a gap.
            check(all(v in (2, 3) for v in sides.values()) and whole,
                  "%s: frame of 2 or 3 px a side (%s), whole along every side" % (what, sides))

        grid = rows_of(image, x + gx, y + gy, gw, gh)
        check_grid(grid, dpi, what)

        # The button where it is at this scale.
        bx = x + (scaled(8, dpi) + scaled(113, dpi)) // 2
        by = y + (scaled(144, dpi) + scaled(177, dpi)) // 2
        screen.run("xdotool", "mousemove", str(bx), str(by), "click", "1")
        before = zlib.crc32(raw(image, x + gx, y + gy, gw, gh))
        shots = {}

        def grid_now():
            shots["last"] = screen.shot()
            return zlib.crc32(raw(shots["last"], x + gx, y + gy, gw, gh))

        after = wait_still(grid_now, lambda c: c != before, still=0.5, seconds=20)
        check(after != before, "%s: \"volgende\" clicked at (%d,%d) draws another batch" % (what, bx, by))
        check_grid(rows_of(shots["last"], x + gx, y + gy, gw, gh), dpi, what + ", next batch")


def main():
    for dpi in (96, 120, 144, 192):
        one_scale(dpi)
    return check.summary()


if __name__ == "__main__":
    sys.exit(main())
