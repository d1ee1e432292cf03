// SPDX-License-Identifier: MIT
// Where a window or a message lands on its monitor: centred on the whole
// monitor, moved the least that keeps it clear of task bars, and never with
// its title bar or its left edge off the monitor, however large it is at the
// scale in use.
#include "platform/common/Placement.h"
#include "tests/portable/RowName.h"

#include <gtest/gtest.h>
#include <cctype>
#include <ostream>
#include <string>

namespace {

struct Case {
    const char* name;
    int width, height;
    WindowPlacement::Area monitor, work;
    WindowPlacement::Point expected;
};

std::ostream& operator<<(std::ostream& out, const Case& c)
{
    return out << c.name;
}

constexpr WindowPlacement::Area Monitor {0, 0, 1280, 1024};

// A 1280x1024 monitor; the program's window at 100 % (963x559 with the
// frame), 150 % (1442x824) and 200 % (1920x1098).
const Case Cases[] = {
    {"fits: centred", 963, 559, Monitor, Monitor, {158, 232}},
    {"odd spare pixel: rounded down", 964, 560, {0, 0, 1281, 1025}, {0, 0, 1281, 1025}, {158, 232}},
    {"exactly as wide: at the left edge", 1280, 559, Monitor, Monitor, {0, 232}},
    {"wider at 150 %: left edge kept on", 1442, 824, Monitor, Monitor, {0, 100}},
    {"wider and taller at 200 %: top-left corner kept on", 1920, 1098, Monitor, Monitor, {0, 0}},
    // Task bars that leave the centred window clear change nothing: it is
    // centred on the monitor, not on what the bars leave of it.
    {"clear of a task bar at the bottom", 963, 552, Monitor, {0, 0, 1280, 1004}, {158, 236}},
    {"clear of a task bar at the left", 963, 559, Monitor, {60, 0, 1220, 1024}, {158, 232}},
    {"clear of a task bar at the top", 963, 559, Monitor, {0, 40, 1280, 984}, {158, 232}},
    // Bars that the centred window would reach under: moved the least that
    // keeps its frame out from under them.
    {"a tall bar at the bottom: moved up", 963, 559, Monitor, {0, 0, 1280, 700}, {158, 141}},
    {"a wide bar at the left: moved right", 963, 559, Monitor, {200, 0, 1080, 1024}, {200, 232}},
    {"a wide bar at the right: moved left", 963, 559, Monitor, {0, 0, 1080, 1024}, {117, 232}},
    {"a tall bar at the top: moved down", 963, 559, Monitor, {0, 300, 1280, 724}, {158, 300}},
    // A task bar at the top: a window too tall starts below it, with its
    // title bar under the bar rather than behind it.
    {"too tall under a task bar at the top", 963, 1098, Monitor, {0, 40, 1280, 984}, {158, 40}},
    {"too wide beside a task bar at the left", 1442, 824, Monitor, {60, 0, 1220, 1024}, {60, 100}},
    // A second monitor right of the first, and one left of and above the
    // primary one (negative coordinates).
    {"second monitor", 963, 559, {1280, 0, 1920, 1080}, {1280, 0, 1920, 1080}, {1758, 260}},
    {"second monitor, too large", 2000, 1200, {1280, 0, 1920, 1080}, {1280, 0, 1920, 1080}, {1280, 0}},
    {"monitor at negative coordinates", 963, 559, {-1920, -200, 1920, 1080}, {-1920, -200, 1920, 1080},
        {-1442, 60}},
    {"too large at negative coordinates", 2000, 1200, {-1920, -200, 1920, 1080}, {-1920, -200, 1920, 1080},
        {-1920, -200}},
    {"second monitor's bar at the bottom", 963, 559, {1280, 0, 1920, 1080}, {1280, 0, 1920, 760}, {1758, 201}},
};

class CentredTest : public testing::TestWithParam<Case> {};

TEST_P(CentredTest, CentredOnTheMonitorClearOfItsBars)
{
    const Case& c = GetParam();
    const WindowPlacement::Point place = WindowPlacement::Centred(c.width, c.height, c.monitor, c.work);
    EXPECT_EQ(place.left, c.expected.left) << c.width << "x" << c.height;
    EXPECT_EQ(place.top, c.expected.top) << c.width << "x" << c.height;
    // Whatever its size, the window's top-left corner is on the work area.
    EXPECT_GE(place.left, c.work.left);
    EXPECT_GE(place.top, c.work.top);
    EXPECT_LT(place.left, c.work.left + c.work.width);
    EXPECT_LT(place.top, c.work.top + c.work.height);
    // A frame that fits lies wholly inside the work area.
    if (c.width <= c.work.width) {
        EXPECT_LE(place.left + c.width, c.work.left + c.work.width);
    }
    if (c.height <= c.work.height) {
        EXPECT_LE(place.top + c.height, c.work.top + c.work.height);
    }
}

INSTANTIATE_TEST_SUITE_P(Window, CentredTest, testing::ValuesIn(Cases),
    [](const testing::TestParamInfo<Case>& info) { return RowName(info.param.name); });

// A message goes on the monitor holding most of its window; on the primary
// one where none holds any of it.
TEST(MonitorHolding, TheOneWithTheLargestPartOfTheWindow)
{
    const std::vector<WindowPlacement::Area> monitors {{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}};
    EXPECT_EQ(WindowPlacement::MonitorHolding(monitors, {158, 232, 963, 559}, 0), 0);
    EXPECT_EQ(WindowPlacement::MonitorHolding(monitors, {1000, 100, 963, 559}, 0), 1) << "more on the second";
    EXPECT_EQ(WindowPlacement::MonitorHolding(monitors, {700, 100, 963, 559}, 1), 0) << "more on the first";
    EXPECT_EQ(WindowPlacement::MonitorHolding(monitors, {-3000, -3000, 963, 559}, 1), 1) << "on none: the primary";
}

} // namespace
