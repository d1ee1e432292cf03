// SPDX-License-Identifier: MIT
#include "platform/common/Placement.h"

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

Point Centred(int width, int height, const Area& monitor, const Area& work)
{
    return {PlacedStart(width, monitor.left, monitor.width, work.left, work.width),
        PlacedStart(height, monitor.top, monitor.height, work.top, work.height)};
}

} // namespace WindowPlacement
