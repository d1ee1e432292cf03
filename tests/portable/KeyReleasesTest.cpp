// SPDX-License-Identifier: MIT
// Which key releases the number box reports: its start number is taken on a
// reported release, so one too many sets it from a key that went elsewhere
// (the Return that closed a message), one too few loses a typed digit.
#include "platform/KeyReleases.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Event {
    enum Kind { Press, Release, Repeat, Commit, CommitUnfocused, FocusOut } kind;
    KeyReleases::Key key = 0;
};

constexpr KeyReleases::Key Digit = 11, Return = 36, Ending = 26;

Event Press(KeyReleases::Key key)
{
    return {Event::Press, key};
}
Event Release(KeyReleases::Key key)
{
    return {Event::Release, key};
}
Event Repeat(KeyReleases::Key key)
{
    return {Event::Repeat, key};
}
const Event Commit {Event::Commit};
const Event CommitUnfocused {Event::CommitUnfocused};
const Event FocusOut {Event::FocusOut};

struct Case {
    const char* name;
    std::vector<Event> events;
    // Whether each release, in order, is reported.
    std::vector<bool> reported;
};

void PrintTo(const Case& row, std::ostream* out)
{
    *out << row.name;
}

const Case Cases[] = {
    {"PressedHere", {Press(Digit), Release(Digit)}, {true}},
    {"PressWentElsewhere", {Release(Return)}, {false}},
    {"OnceAPress", {Press(Digit), Release(Digit), Release(Digit)}, {true, false}},
    {"KeysHeldTogether", {Press(Digit), Press(Return), Release(Digit), Release(Return)}, {true, true}},
    {"AutoRepeatNever", {Press(Digit), Repeat(Digit), Release(Digit)}, {false, true}},
    {"KeyThatEndedComposition", {Commit, Release(Ending)}, {true}},
    {"CompositionEndsOnce", {Commit, Release(Ending), Release(Return)}, {true, false}},
    {"CommitWithoutFocus", {CommitUnfocused, Release(Return)}, {false}},
    // Committed because the focus left: the key whose release follows, once
    // the box has the focus again, was pressed elsewhere.
    {"FocusLeftAfterCommit", {Commit, FocusOut, Release(Return)}, {false}},
    {"FocusLeftThenPressedHere", {Commit, FocusOut, Press(Digit), Release(Digit)}, {true}},
    {"PressAfterCommit", {Commit, Press(Digit), Release(Ending), Release(Digit)}, {false, true}},
    {"RepeatKeepsCompositionEnd", {Commit, Repeat(Ending), Release(Ending)}, {false, true}},
    // Repeats that reach the box are presses of a key it received, as a
    // toolkit that takes quick presses of one key for repeats needs: its
    // release is reported.
    {"RepeatsAreTheBoxsPresses", {Repeat(Digit), Repeat(Digit), Release(Digit)}, {false, false, true}},
};

class KeyReleaseRow : public testing::TestWithParam<Case> { };

TEST_P(KeyReleaseRow, ReportsTheReleasesOfKeysTypedHere)
{
    KeyReleases releases;
    std::vector<bool> reported;
    for (const Event& event : GetParam().events)
        switch (event.kind) {
        case Event::Press:
            releases.Pressed(event.key);
            break;
        case Event::Release:
            reported.push_back(releases.Released(event.key, false));
            break;
        case Event::Repeat:
            // As auto-repeat comes: a press and a release, both marked so
            // (Win32 repeats the press alone).
            releases.Pressed(event.key);
            reported.push_back(releases.Released(event.key, true));
            break;
        case Event::Commit:
        case Event::CommitUnfocused:
            releases.Committed(event.kind == Event::Commit);
            break;
        case Event::FocusOut:
            releases.FocusLost();
            break;
        }
    EXPECT_EQ(reported, GetParam().reported);
}

INSTANTIATE_TEST_SUITE_P(KeyReleases, KeyReleaseRow, testing::ValuesIn(Cases),
    [](const testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

// A key is known by its scan code, whatever key code a modifier gives it on
// release; a key without a scan code by its key code, never taken for
// another key's scan code of the same number.
TEST(KeyReleases, KnowsAKeyByItsScanCode)
{
    KeyReleases releases;
    releases.Pressed(KeyReleases::ByScanCode(38, 'A'));
    EXPECT_TRUE(releases.Released(KeyReleases::ByScanCode(38, 'a'), false));

    releases.Pressed(KeyReleases::ByScanCode(0, 38));
    EXPECT_FALSE(releases.Released(KeyReleases::ByScanCode(38, 38), false));
    EXPECT_TRUE(releases.Released(KeyReleases::ByScanCode(0, 38), false));
}

} // namespace
