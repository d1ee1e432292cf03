# SPDX-License-Identifier: MIT
"""Packs the program's PNG icons into one Windows .ico.

Usage: make_ico.py OUT.ico ICON.png...

Images up to 128 px go in as 32-bit bitmaps with an AND mask, which every
Windows and Wine reads; the 256 px one goes in as a PNG, which is how
Windows expects an image of that size (and keeps it small), written here as
the 32-bit RGBA PNG its directory entry announces: a palette PNG there is
drawn by Wine with red and blue swapped.
Only the standard library: the PNG decoder below reads what the build's
icons use (non-interlaced, 8 bits or fewer a sample, any colour type).
"""
import struct
import sys
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def read_chunks(data):
    if not data.startswith(PNG_SIGNATURE):
        raise ValueError("not a PNG file")
    pos = len(PNG_SIGNATURE)
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        yield kind, data[pos + 8:pos + 8 + length]
        pos += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def unfilter(raw, height, stride, bpp):
    """Undoes the per-row filters; bpp is bytes a pixel, at least 1."""
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, row = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = row[i - bpp] if i >= bpp else 0
            up = prev[i]
            upleft = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + ((left + up) >> 1)) & 0xFF
            elif kind == 4:
                row[i] = (row[i] + paeth(left, up, upleft)) & 0xFF
            elif kind != 0:
                raise ValueError(f"unknown PNG filter {kind}")
        rows.append(row)
        prev = row
    return rows


def samples(row, count, depth):
    if depth == 8:
        return list(row[:count])
    per_byte, mask = 8 // depth, (1 << depth) - 1
    return [(row[i // per_byte] >> (8 - depth * (i % per_byte + 1))) & mask for i in range(count)]


def decode_png(data):
    """Returns (width, height, rows of (r, g, b, a) tuples, top row first)."""
    header, idat, palette, trns = None, b"", [], b""
    for kind, body in read_chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat += body
    width, height, depth, colour, _, _, interlace = header
    if interlace or depth > 8:
        raise ValueError("interlaced or 16-bit PNGs are not supported")
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    stride = (width * channels * depth + 7) // 8
    rows = unfilter(zlib.decompress(idat), height, stride, max(1, channels * depth // 8))
    scale = 255 // ((1 << depth) - 1)
    pixels = []
    for row in rows:
        values = samples(row, width * channels, depth)
        line = []
        for x in range(width):
            v = values[x * channels:(x + 1) * channels]
            if colour == 3:
                alpha = trns[v[0]] if v[0] < len(trns) else 255
                line.append(palette[v[0]] + (alpha,))
            elif colour == 0:
                grey = v[0] * scale
                opaque = len(trns) < 2 or v[0] != struct.unpack(">H", trns[:2])[0]
                line.append((grey, grey, grey, 255 if opaque else 0))
            elif colour == 4:
                line.append((v[0], v[0], v[0], v[1]))
            elif colour == 2:
                opaque = len(trns) < 6 or tuple(v) != struct.unpack(">HHH", trns[:6])
                line.append(tuple(v) + (255 if opaque else 0,))
            else:
                line.append(tuple(v))
        pixels.append(line)
    return width, height, pixels


def bitmap_image(width, height, pixels):
    """A 32-bit BGRA DIB, bottom row first, followed by its 1-bit AND mask."""
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = bytearray()
    for line in reversed(pixels):
        for r, g, b, a in line:
            colour += bytes((b, g, r, a))
    mask_stride = ((width + 31) // 32) * 4
    mask = bytearray()
    for line in reversed(pixels):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(line):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + bytes(colour) + bytes(mask)


def rgba_png(width, height, pixels):
    """The pixels as a PNG of 8-bit RGBA samples, no filtering."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw = b"".join(b"\0" + bytes(value for pixel in line for value in pixel) for line in pixels)
    return (PNG_SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main(out, sources):
    images = []
    for source in sources:
        with open(source, "rb") as f:
            data = f.read()
        width, height, pixels = decode_png(data)
        body = rgba_png(width, height, pixels) if width >= 256 else bitmap_image(width, height, pixels)
        images.append((width, height, body))
    images.sort(key=lambda image: image[0])
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    blobs = b""
    for width, height, body in images:
        # A size of 256 is written as 0: the field is one byte.
        directory += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32,
                                 len(body), offset + len(blobs))
        blobs += body
    with open(out, "wb") as f:
        f.write(directory + blobs)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit("usage: make_ico.py OUT.ico ICON.png...")
    main(sys.argv[1], sys.argv[2:])
