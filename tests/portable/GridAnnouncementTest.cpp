// SPDX-License-Identifier: MIT
// How a grid is read out to assistive technology, on both toolkits: which
// texts fall in a cell, the range a batch is read as, and that each batch
// is told once.
#include "platform/common/GridAnnouncement.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

using GridReading::Announcement;
using GridReading::GridShape;

// A grid of 2 rows by 3 columns of 10 by 5 pixels.
const GridShape Shape {2, 3, 30, 10};

TDrawnText At(int left, int top, int right, int bottom, const char* text)
{
    return {Rect(left, top, right, bottom), text};
}

struct CellRow {
    const char* name;
    std::vector<TDrawnText> drawn;
    std::vector<String> cells;
};

void PrintTo(const CellRow& row, std::ostream* out)
{
    *out << row.name;
}

const CellRow CellRows[] = {
    {"OneTextACell", {At(0, 0, 10, 5, "2"), At(10, 0, 20, 5, "3"), At(20, 5, 30, 10, "5")},
        {"2", "3", "", "", "", "5"}},
    // A text belongs to the cell that holds its middle, wider or not.
    {"ByItsMiddle", {At(8, 0, 24, 5, "11"), At(0, 4, 10, 10, "13")}, {"", "11", "", "13", "", ""}},
    {"TwoInOneCellInDrawingOrder", {At(0, 0, 10, 5, "7"), At(1, 1, 9, 4, "x")}, {"7 x", "", "", "", "", ""}},
    {"OutsideTheAreaLeftOut", {At(30, 0, 40, 5, "17"), At(-10, 0, 0, 5, "19"), At(0, 10, 10, 15, "23")},
        {"", "", "", "", "", ""}},
};

class CellsRow : public testing::TestWithParam<CellRow> { };

TEST_P(CellsRow, TextsFallInTheCellOfTheirMiddle)
{
    EXPECT_EQ(GridReading::Cells(GetParam().drawn, Shape), GetParam().cells);
}

INSTANTIATE_TEST_SUITE_P(Cells, CellsRow, testing::ValuesIn(CellRows),
    [](const testing::TestParamInfo<CellRow>& row) { return std::string(row.param.name); });

struct RangeRow {
    const char* name;
    std::vector<String> cells;
    String said;
};

void PrintTo(const RangeRow& row, std::ostream* out)
{
    *out << row.name;
}

const RangeRow RangeRows[] = {
    {"FirstAndLast", {"1229", "1231", "2741"}, "1229 tot 2741"},
    {"EmptyCellsAroundLeftOut", {"", "2", "", "3", ""}, "2 tot 3"},
    {"OneNumberAlone", {"", "7", ""}, "7"},
    {"NothingForAnEmptyGrid", {"", "", ""}, ""},
    {"NothingForNoCells", {}, ""},
};

class RangeTextRow : public testing::TestWithParam<RangeRow> { };

TEST_P(RangeTextRow, ReadsTheFirstAndLastNumber)
{
    EXPECT_EQ(GridReading::RangeText(GetParam().cells, "tot"), GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(RangeText, RangeTextRow, testing::ValuesIn(RangeRows),
    [](const testing::TestParamInfo<RangeRow>& row) { return std::string(row.param.name); });

TEST(RangeText, TheWordBetweenIsTheCallers)
{
    EXPECT_EQ(GridReading::RangeText({"2", "1223"}, "to"), "2 to 1223");
}

// Where each cell lies, on the screen's pixels at several scales: every
// point belongs to the one cell whose rectangle holds it, the cells tile
// the area edge to edge, and the program's grid has its cells at 100 by 20.
struct ShapeRow {
    const char* name;
    GridReading::GridShape shape;
};

void PrintTo(const ShapeRow& row, std::ostream* out)
{
    *out << row.name;
}

const ShapeRow Shapes[] = {
    {"AtOneHundredPercent", {25, 8, 800, 500}},
    {"AtOneHundredTwentyFivePercent", {25, 8, 1000, 625}},
    {"AtOneHundredFiftyPercent", {25, 8, 1200, 750}},
    {"UnevenPixels", {25, 8, 803, 507}},
    {"FewerPixelsThanCells", {25, 8, 7, 20}},
};

class CellPlaceRow : public testing::TestWithParam<ShapeRow> { };

TEST_P(CellPlaceRow, EveryPointInTheCellWhoseRectangleHoldsIt)
{
    const GridReading::GridShape& shape = GetParam().shape;
    int covered = 0;
    for (int row = 0; row < shape.rows; ++row)
        for (int column = 0; column < shape.columns; ++column) {
            const GridReading::CellBox box = GridReading::CellRect(shape, row, column);
            covered += (box.right - box.left) * (box.bottom - box.top);
            for (int y = box.top; y < box.bottom; ++y)
                for (int x = box.left; x < box.right; ++x)
                    ASSERT_EQ(GridReading::CellAt(shape, x, y), row * shape.columns + column)
                        << "point " << x << "," << y;
        }
    EXPECT_EQ(covered, shape.width * shape.height) << "the cells tile the area";
    EXPECT_EQ(GridReading::CellAt(shape, -1, 0), -1);
    EXPECT_EQ(GridReading::CellAt(shape, shape.width, 0), -1);
    EXPECT_EQ(GridReading::CellAt(shape, 0, shape.height), -1);
}

INSTANTIATE_TEST_SUITE_P(CellPlace, CellPlaceRow, testing::ValuesIn(Shapes),
    [](const testing::TestParamInfo<ShapeRow>& row) { return std::string(row.param.name); });

TEST(CellPlace, TheProgramsCellsAreOneHundredByTwenty)
{
    const GridReading::CellBox last = GridReading::CellRect({25, 8, 800, 500}, 24, 7);
    EXPECT_EQ(last.left, 700);
    EXPECT_EQ(last.top, 480);
    EXPECT_EQ(last.right, 800);
    EXPECT_EQ(last.bottom, 500);
}

// Batches drawn one after the other, repaints among them: each new batch is
// told once, a repaint of the same batch never.
TEST(Announcement, EachNewBatchOnce)
{
    const std::vector<String> first {"2", "3"}, next {"5", "7"};
    struct Step {
        const std::vector<String>* cells;
        bool told;
    };
    const Step steps[] = {
        {&first, true}, {&first, false}, {&next, true}, {&next, false}, {&next, false}, {&first, true},
    };
    Announcement announcement;
    int i = 0;
    for (const Step& step : steps) {
        EXPECT_EQ(announcement.Changed(*step.cells), step.told) << "step " << i;
        EXPECT_EQ(announcement.Told(), *step.cells) << "step " << i;
        ++i;
    }
}

} // namespace
