#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws the program's logo (logo.bmp) and icon (icon.png), and the icons
that desktops install (icons/hicolor/SIZE/apps/icon.png, icons/icon.svg).

Plain Python, no imaging library: run it from this folder to redraw them.
The logo is 125 by 30 pixels, 8 bits per pixel with a colour table, in grey
tones on the background 248, 248, 248. The icon is 32 by 32 pixels in 16
colours; it is pixel art, so the other sizes are the same pixels scaled
without blending (each pixel of a size takes the colour of the icon's pixel
under its centre), and the scalable one draws each of them as a square.
"""
import os
import struct
import zlib

# 5 by 7 letters, one string a row, '#' for ink.
LETTERS = {
    "p": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "r": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "i": ["###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
    "e": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "m": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
}


def is_prime(n):
    return n > 1 and all(n % d for d in range(2, int(n ** 0.5) + 1))


def logo():
    width, height = 125, 30
    background = 248
    grey = [[background] * width for _ in range(height)]
    # A five by five block of the numbers 1 to 25, the primes dark.
    for n in range(1, 26):
        row, col = divmod(n - 1, 5)
        tone = 64 if is_prime(n) else 208
        for y in range(5):
            for x in range(5):
                grey[2 + row * 5 + y][4 + col * 5 + x] = tone if x < 4 and y < 4 else background
    # "priem" at twice the size, with a light shadow.
    x0 = 38
    for letter in "priem":
        rows = LETTERS[letter]
        for shade, dx, dy in ((176, 1, 1), (72, 0, 0)):
            for y, line in enumerate(rows):
                for x, c in enumerate(line):
                    if c == "#":
                        for sy in range(2):
                            for sx in range(2):
                                grey[8 + dy + y * 2 + sy][x0 + dx + x * 2 + sx] = shade
        x0 += len(rows[0]) * 2 + 4
    # An underline in mid grey.
    for x in range(38, x0 - 4):
        grey[25][x] = 136
    return grey


def write_bmp8(path, pixels):
    """Writes grey pixels as an 8-bit BMP with a 256-entry grey colour table."""
    height, width = len(pixels), len(pixels[0])
    stride = (width + 3) & ~3
    table = b"".join(bytes((g, g, g, 0)) for g in range(256))
    rows = b"".join(bytes(pixels[y]) + b"\0" * (stride - width) for y in reversed(range(height)))
    offset = 14 + 40 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(rows), 3780, 3780, 256, 0)
    with open(path, "wb") as f:
        f.write(header + info + table + rows)


# The icon's 16 colours: the grid's bands, the buttons' red and green, greys.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
    (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
    (255, 255, 0), (0, 0, 255), (255, 0, 255), (240, 240, 224), (255, 255, 224),
]


def icon():
    size = 32
    px = [[8] * size for _ in range(size)]
    # A framed grid of four by four cells holding 1 to 16: primes green, one red.
    for y in range(size):
        for x in range(size):
            if x in (0, size - 1) or y in (0, size - 1):
                px[y][x] = 0
            else:
                px[y][x] = 14 if ((y - 1) // 5) % 2 == 0 else 15
    for n in range(1, 17):
        row, col = divmod(n - 1, 4)
        x0, y0 = 2 + col * 7, 2 + row * 7
        colour = 2 if is_prime(n) else 7
        if n == 13:
            colour = 9
        for y in range(6):
            for x in range(6):
                px[y0 + y][x0 + x] = colour if x < 6 and y < 6 else px[y0 + y][x0 + x]
        for i in range(6):
            px[y0 + 5][x0 + i] = 8 if colour != 7 else px[y0 + 5][x0 + i]
            px[y0 + i][x0 + 5] = 8 if colour != 7 else px[y0 + i][x0 + 5]
    return px


# The sizes of the hicolor theme that desktops, launchers and software
# centres ask for.
SIZES = (16, 24, 32, 48, 64, 128, 256)


def scaled(pixels, size):
    """The picture at size by size, each pixel from the one under its centre."""
    n = len(pixels)
    return [[pixels[(2 * y + 1) * n // (2 * size)][(2 * x + 1) * n // (2 * size)] for x in range(size)]
            for y in range(size)]


def write_svg(path, pixels):
    """Writes the pixels as squares, a run of one colour in a row as one rectangle."""
    n = len(pixels)
    shapes = []
    for y, row in enumerate(pixels):
        x = 0
        while x < n:
            end = x
            while end < n and row[end] == row[x]:
                end += 1
            shapes.append('<rect x="%d" y="%d" width="%d" height="1" fill="#%02x%02x%02x"/>'
                          % ((x, y, end - x) + PALETTE[row[x]]))
            x = end
    with open(path, "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
                'shape-rendering="crispEdges">\n' % (n, n, n, n))
        f.write("\n".join(shapes) + "\n</svg>\n")


def write_png4(path, pixels):
    """Writes palette indices as a 4-bit indexed PNG."""
    height, width = len(pixels), len(pixels[0])
    raw = b""
    for row in pixels:
        packed = bytes((row[x] << 4) | row[x + 1] for x in range(0, width, 2))
        raw += b"\0" + packed

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 4, 3, 0, 0, 0))
    png += chunk(b"PLTE", b"".join(bytes(c) for c in PALETTE))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    write_bmp8("logo.bmp", logo())
    write_png4("icon.png", icon())
    for size in SIZES:
        folder = os.path.join("icons", "hicolor", "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        write_png4(os.path.join(folder, "icon.png"), scaled(icon(), size))
    write_svg(os.path.join("icons", "icon.svg"), icon())
