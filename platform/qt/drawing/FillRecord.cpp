// SPDX-License-Identifier: MIT
#include "platform/qt/drawing/FillRecord.h"

#include <QFont>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace {

// Writes the tiles of the digits of `text` side by side from `to`, each
// `Advance` pixels wide.
template <int Advance>
void CopyTiles(const DigitTiles& tiles, const String& text, quint32* to, qsizetype bytesPerLine)
{
    const int advance = Advance ? Advance : tiles.Advance();
    // Rows without ink in any digit are the background already there.
    for (int row = tiles.FirstInkRow(); row < tiles.EndInkRow(); ++row) {
        quint32* out = reinterpret_cast<quint32*>(reinterpret_cast<uchar*>(to) + row * bytesPerLine);
        for (char c : text) {
            std::memcpy(out, tiles.Row(c - '0', row), std::size_t(advance) * 4);
            out += advance;
        }
    }
}

// The copies for each advance up to 32 pixels with the advance a constant:
// a copy of a known size is a few vector moves.
using Copier = void (*)(const DigitTiles&, const String&, quint32*, qsizetype);
constexpr int ConstantAdvances = 32;
template <std::size_t... A> constexpr std::array<Copier, sizeof...(A)> Copiers(std::index_sequence<A...>)
{
    return {CopyTiles<int(A)>...};
}
constexpr auto ByAdvance = Copiers(std::make_index_sequence<ConstantAdvances + 1>());

// The fills remembered at most, since each number drawn looks through them
// all; a number over one forgotten is drawn as any text is.
constexpr std::size_t KeptFills = 64;

} // namespace

// Fills are written straight into the image: nothing is blended, and the
// fill is remembered as the background of what is drawn on it next.
void FillRecord::Fill(QImage& image, int scale, const QRect& rect, QRgb colour)
{
    const QRect pixels = QRect(rect.topLeft() * scale, rect.size() * scale).intersected(image.rect());
    if (!pixels.isEmpty()) {
        const quint32 value = 0xff000000u | colour;
        uchar* bits = image.bits();
        const qsizetype line = image.bytesPerLine();
        uchar* first = bits + pixels.top() * line + pixels.left() * 4;
        std::fill_n(reinterpret_cast<quint32*>(first), pixels.width(), value);
        // The other rows are copies of the first, which the C library makes
        // with the widest stores the processor has; rows that follow one
        // another in memory are copied in doubling blocks.
        const qsizetype row = qsizetype(pixels.width()) * 4;
        if (row == line) {
            for (qsizetype done = line, all = line * pixels.height(); done < all; done *= 2)
                std::memcpy(first + done, first, std::size_t(std::min(done, all - done)));
        } else {
            for (int y = 1; y < pixels.height(); ++y)
                std::memcpy(first + y * line, first, std::size_t(row));
        }
    }
    // Fills that the new one covers are gone from view; keep the list short.
    std::erase_if(fills_, [&](const Solid& f) { return Holds(rect, f.rect); });
    if (fills_.size() >= KeptFills)
        fills_.erase(fills_.begin());
    fills_.push_back({rect, colour, {}});
}

void FillRecord::Inked(const QRect& rect)
{
    for (Solid& f : fills_)
        if (Overlap(f.rect, rect))
            f.inked.append(rect);
}

bool FillRecord::DrawDigits(QImage& image, int scale, const QRect& cell, const String& text,
    const QFont& font, QRgb ink, int digitWidth, std::optional<QPainter>& painter)
{
    if (digitWidth == 0)
        return false;
    const QRect pixels(cell.topLeft() * scale, cell.size() * scale);
    if (!image.rect().contains(pixels))
        return false;
    Solid* under = nullptr;
    for (auto f = fills_.rbegin(); f != fills_.rend(); ++f)
        if (Overlap(f->rect, cell)) {
            under = Holds(f->rect, cell) ? &*f : nullptr;
            break;
        }
    if (!under || std::any_of(under->inked.begin(), under->inked.end(), [&](const QRect& drawn) {
            return Overlap(drawn, cell);
        }))
        return false;
    auto set = std::find_if(
        tiles_.begin(), tiles_.end(), [&](const DigitTiles& t) { return t.Matches(ink, under->colour); });
    if (set == tiles_.end()) {
        tiles_.emplace_back();
        tiles_.back().Build(font, scale, ink, under->colour);
        set = tiles_.end() - 1;
    }
    if (set->Advance() == 0 || set->Advance() != digitWidth * scale || set->Height() != pixels.height())
        return false;
    painter.reset();
    uchar* bits = image.bits();
    const qsizetype line = image.bytesPerLine();
    const int advance = set->Advance();
    quint32* topLeft = reinterpret_cast<quint32*>(bits + pixels.top() * line) + pixels.left();
    ByAdvance[advance <= ConstantAdvances ? advance : 0](*set, text, topLeft, line);
    // Only the fill under the number shows there, and it alone can be found
    // under this cell again.
    under->inked.append(cell);
    return true;
}
