// SPDX-License-Identifier: MIT
#include "platform/common/Placement.h"

#include <algorithm>
#include <cstddef>

namespace WindowPlacement {

namespace {

// The start of a length centred on a monitor's span, then moved the least
// that keeps it within the work area's span, its start first.
int PlacedStart(int length, int monitorStart, int monitorSpan, int workStart, int workSpan)
{
    const int spare = monitorSpan - length;
    int start = monitorStart + (spare > 0 ? spare / 2 : 0);
    if (start + length > workStart + workSpan)
        start = workStart + workSpan - length;
    if (start < workStart)
        start = workStart;
    return start;
}

} // namespace

int MonitorHolding(const std::vector<Area>& monitors, const Area& window, int fallback)
{
    int holding = fallback;
    long long most = 0;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const Area& m = monitors[i];
        const long long across = std::min(m.left + m.width, window.left + window.width) - std::max(m.left, window.left);
        const long long down = std::min(m.top + m.height, window.top + window.height) - std::max(m.top, window.top);
        if (across > 0 && down > 0 && across * down > most) {
            most = across * down;
            holding = int(i);
        }
    }
    return holding;
}

Point Centred(int width, int height, const Area& monitor, const Area& work)
{
    return {PlacedStart(width, monitor.left, monitor.width, work.left, work.width),
        PlacedStart(height, monitor.top, monitor.height, work.top, work.height)};
}

} // namespace WindowPlacement
