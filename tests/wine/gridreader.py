# SPDX-License-Identifier: MIT
"""The numbers in the grid read back from a screenshot: cells of 100 by 20
pixels in 25 bands, each number right-aligned in a monospaced font with its
text cell ending 5 pixels before the cell's right edge. The glyphs are
learnt from a batch whose numbers are known."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from xdesktop import BANDS  # noqa: E402

COLUMNS, ROWS, CELL_W, CELL_H = 8, 25, 100, 20
EMPTY = b"".join(bytes(BANDS[(i // CELL_H) % 2]) * CELL_W * COLUMNS for i in range(CELL_H * ROWS))


def differs(a, b):
    """The largest difference of one channel between two pixel strings."""
    return 0 if a == b else max(abs(x - y) for x, y in zip(a, b))


class Grid:
    """The grid area on screen, read as cells of a monospaced font whose
    numbers end at the text cell's edge x = 95 + 100 * column."""

    def __init__(self, x, y):
        self.x, self.y, self.advance, self.glyphs = x, y, None, {}

    def rows(self, image, x, y, width, height=CELL_H):
        stride, at = 3 * image.width, 3 * ((self.y + y) * image.width + self.x + x)
        return [image.pixels[at + i * stride:at + i * stride + 3 * width] for i in range(height)]

    def area(self, image):
        return b"".join(self.rows(image, 0, 0, CELL_W * COLUMNS, CELL_H * ROWS))

    def cell(self, image, index):
        """Where cell `index` is, its text's right edge and its band."""
        x, y = CELL_W * (index % COLUMNS), CELL_H * (index // COLUMNS)
        band = image(self.x + x + 1, self.y + y + 1)
        return x, y, x + CELL_W - 5, band if band in BANDS else None

    def slot(self, image, index, k):
        """The k-th character from the right of cell `index`."""
        x, y, edge, _ = self.cell(image, index)
        return b"".join(self.rows(image, edge - (k + 1) * self.advance, y, self.advance))

    def learn(self, image, numbers):
        """Learns from `numbers` as shown the advance (a number's ink starts
        that much further left than one a digit shorter with the same first
        digit) and each digit's glyph per band. Returns the advances seen
        (one for a monospaced font; None stands for ink that starts at two
        places for the same first digit and length) and the worst
        difference of an occurrence of a digit from its glyph."""
        left = {}
        for index, number in enumerate(numbers):
            x, y, edge, band = self.cell(image, index)
            ink = min([CELL_W] + [i // 3 for row in self.rows(image, x, y, CELL_W)
                                  for i in range(0, 3 * CELL_W, 3) if row[i:i + 3] != bytes(band)])
            left.setdefault((str(number)[0], len(str(number))), set()).add(edge - x - ink)
        steps = {min(left[(d, n + 1)]) - min(left[(d, n)]) for d, n in left if (d, n + 1) in left}
        self.advance, worst = max(steps, default=1), 0
        if any(len(v) > 1 for v in left.values()):
            steps.add(None)
        for index, number in enumerate(numbers):
            band = self.cell(image, index)[3]
            for k, digit in enumerate(reversed(str(number))):
                glyph = self.slot(image, index, k)
                worst = max(worst, differs(glyph, self.glyphs.setdefault((band, digit), glyph)))
        for band in BANDS:
            self.glyphs[(band, "")] = bytes(band) * (self.advance * CELL_H)
        return steps, worst

    def read(self, image):
        """The numbers shown, each character matched to the nearest glyph of
        its band, right to left up to the first blank; and the worst
        difference of a character from the glyph it was read as."""
        exact = {(band, glyph): digit for (band, digit), glyph in self.glyphs.items()}
        numbers, worst = [], 0
        for index in range(COLUMNS * ROWS):
            band, digits = self.cell(image, index)[3], ""
            for k in range((CELL_W - 5) // self.advance):
                glyph = self.slot(image, index, k)
                digit = exact.get((band, glyph))
                if digit is None:
                    distance, digit = min([(differs(glyph, g), d) for (b, d), g in self.glyphs.items()
                                           if b == band] or [(255, "?")])
                    worst = max(worst, distance)
                if not digit:
                    break
                digits = digit + digits
            numbers.append(int(digits) if digits.isdigit() else None)
        return numbers, worst
