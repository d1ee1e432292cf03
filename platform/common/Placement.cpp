// SPDX-License-Identifier: MIT
#include "platform/common/Placement.h"

namespace WindowPlacement {

namespace {

// The start of a length centred on a span; never before the span's start.
int CentredStart(int length, int start, int span)
{
    const int spare = span - length;
    return spare > 0 ? start + spare / 2 : start;
}

} // namespace

Point Centred(int width, int height, const Area& work)
{
    return {CentredStart(width, work.left, work.width), CentredStart(height, work.top, work.height)};
}

} // namespace WindowPlacement
