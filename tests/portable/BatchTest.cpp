// SPDX-License-Identifier: MIT
// ShowPrimes on the form library of the platform it is built for, each
// batch read back from the texts drawn in the grid and checked against a
// sieve.
#include "primes/Batch.h"

#include "platform/Application.h"
#include "platform/SysUtils.h"
#include "tests/Oracle.h"
#include "tests/portable/ListingSuite.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// The candidate after p: the next number of the form 6k+1 or 6k+5.
std::uint32_t CandidateAfter(std::uint32_t p)
{
    // Starting at p + 1 keeps p itself out of the answer, and at most four numbers are tried.
    // After 1223 (6k+5), 1224 leaves 0 and 1225 leaves 1, so the answer is 1225, which need not be
    // prime.
    std::uint32_t n = p + 1;
    while (n % 6 != 1 && n % 6 != 5)
        ++n;
    return n;
}

// The texts in the 200 cells by cell index ("" for an empty cell). A text
// off the cells' grid, or two texts in one cell, fail the test.
std::vector<std::string> GridCells()
{
    std::vector<std::string> cells(200);
    for (const TDrawnText& text : Form1->PaintBox1->Canvas->DrawnTexts()) {
        // The column comes from the right edge, since the left one moves with the number of
        // digits: right edges lie at 95, 195, up to 795, so 795 gives 800 / 100 - 1 = 7.
        const int right = text.Cell.Right;
        const int column = (right + 5) / 100 - 1;
        const int row = text.Cell.Top / 20;
        // Division drops remainders, so a text a few pixels off would still get a cell number; the
        // two remainder checks catch it.
        const bool onGrid = (right + 5) % 100 == 0 && text.Cell.Top % 20 == 0 && column >= 0 && column < 8 &&
            row >= 0 && row < 25;
        if (!onGrid) {
            ADD_FAILURE() << "text " << text.Text << " off the grid at " << text.Cell.Left << ","
                          << text.Cell.Top;
            // An empty list, not 200 empty cells, so callers must check the size before they take
            // the front or back.
            return {};
        }
        std::string& cell = cells[std::size_t(row * 8 + column)];
        if (!cell.empty())
            ADD_FAILURE() << "cell " << row * 8 + column << " holds " << cell << " and " << text.Text;
        // After a clash the later text stays, and the test goes on to its other checks.
        cell = text.Text;
    }
    return cells;
}

// Kept in the order given, so that the nth prime is compared with cell n: left to right along a
// row of eight, then down.
std::vector<std::string> Texts(const std::vector<std::uint32_t>& numbers)
{
    std::vector<std::string> texts;
    for (std::uint32_t n : numbers)
        texts.push_back(std::to_string(n));
    return texts;
}

class Listing : public ListingSuite { };

struct Start {
    std::string name;
    std::uint32_t start;
};

void PrintTo(const Start& row, std::ostream* out)
{
    *out << row.name;
}

std::vector<Start> Starts()
{
    std::vector<Start> starts = {
        {"Zero_ListsFrom2", 0},
        {"One_ListsFrom2", 1},
        {"Two", 2},
        {"Five_ListsFrom2", 5},
        {"Seven_ListsFrom2", 7},
        {"Eight_ListsFrom11", 8},
        {"Nine_ListsFrom11", 9},
        {"Ten_ListsFrom11", 10},
        {"Eleven", 11},
        {"TwentyFour_FirstCandidate25IsComposite", 24},
        {"TwentyFive_SquareOfTheFirstDivisor", 25},
        {"TwentySix_FirstCandidate29", 26},
        {"FortyEight", 48},
        {"OneHundredTwenty", 120},
        {"NineHundredSixtyOne_SquareOf31", 961},
        {"OneThousand", 1000},
        {"FiveDigits", 12345},
        {"OneMillion", 1000000},
        {"TwoToThe24", 16777216},
        {"NineDigits", 123456789},
        {"TwoToThe29", 536870912},
        {"SevenHundredMillionAndOne", 700000001},
        {"NineHundredNinetyNineMillion", 999000000},
        {"EndsWithTheLastPrimeBelowTheLimit", 999895697},
    };
    // Every start from just past the last prime below the limit to the
    // limit itself lists from 999900017.
    for (std::uint32_t start = 999899988; start <= 999900000; ++start)
        starts.push_back({std::to_string(start) + "_From999900017", start});
    return starts;
}

class BatchFrom : public Listing, public testing::WithParamInterface<Start> { };

TEST_P(BatchFrom, MatchesTheSieve)
{
    const std::uint32_t start = GetParam().start;
    // A marker that shows whether ShowPrimes writes to the box: starts below 8 must leave it
    // alone, later ones replace it with the first prime listed, as 24 does with 29.
    form_->Edit1->Text = "box text";
    StartNumber = start;
    ShowPrimes();

    const auto primes = Oracle::PrimesFrom(start < 8 ? 2 : start, 200);
    EXPECT_EQ(GridCells(), Texts(primes));
    EXPECT_EQ(String(form_->Edit1->Text), start < 8 ? "box text" : IntToStr(primes.front()));
    EXPECT_EQ(StartNumber, CandidateAfter(primes.back()));
}

// The test library needs these names unique and made of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Starts, BatchFrom, testing::ValuesIn(Starts()),
    [](const testing::TestParamInfo<Start>& row) { return row.param.name; });

struct Known {
    const char* name;
    // The numbers expected in the first and last cells, then the StartNumber left behind. These
    // are fixed figures, so they check the listing without the sieve.
    std::uint32_t start, first, last, after;
};

void PrintTo(const Known& row, std::ostream* out)
{
    *out << row.name;
}

const Known KnownBatches[] = {
    {"From2", 2, 2, 1223, 1225},
    {"From8", 8, 11, 1249, 1253},
    {"From1000", 1000, 1009, 2503, 2507},
    {"From999895697", 999895697, 999895697, 999899987, 999899989},
    {"FromTheLimit", 999900000, 999900017, 999904379, 999904381},
};

class KnownBatch : public Listing, public testing::WithParamInterface<Known> { };

TEST_P(KnownBatch, FirstLastAndNextStart)
{
    const Known& known = GetParam();
    StartNumber = known.start;
    ShowPrimes();
    const auto cells = GridCells();
    // Stops the test here when a text was off the grid, as front() and back() on an empty list are
    // undefined.
    ASSERT_EQ(cells.size(), 200u);
    EXPECT_EQ(cells.front(), std::to_string(known.first));
    EXPECT_EQ(cells.back(), std::to_string(known.last));
    EXPECT_EQ(StartNumber, known.after);
}

INSTANTIATE_TEST_SUITE_P(Known, KnownBatch, testing::ValuesIn(KnownBatches),
    [](const testing::TestParamInfo<Known>& row) { return std::string(row.param.name); });

TEST_F(Listing, ConsecutiveCallsContinue)
{
    StartNumber = 999895697;
    ShowPrimes();
    ASSERT_EQ(GridCells().size(), 200u);
    EXPECT_EQ(GridCells().back(), "999899987");
    // StartNumber is not set again: this call goes on from the 999899989 left by the first. The
    // first batch's texts must be gone from the canvas record by now, or GridCells reports two
    // texts in a cell.
    ShowPrimes();
    EXPECT_EQ(GridCells().front(), "999900017");
    EXPECT_EQ(String(form_->Edit1->Text), "999900017");
    // The same end as the FromTheLimit row, because both starts reach 999900017 as their first
    // prime.
    EXPECT_EQ(StartNumber, 999904381u);
}

} // namespace
