// SPDX-License-Identifier: MIT
#pragma once

// Which key releases a text box reports, on either toolkit. A release counts
// when the box received the key's press: a key that closed a message on its
// press lands in the box with its release alone. The release of the key that
// ended an input method's composition in the box counts as well (the input
// method took its press), unless the focus left in between: a commit made
// because the user clicked elsewhere ends no key's press here. Auto-repeat
// never counts.

#include <cstdint>
#include <set>
#include <utility>

class KeyReleases {
public:
    // A physical key: its scan code where the system gives one, since the same
    // key may report another key code on release when a modifier changed in
    // between; otherwise its key code, never equal to a scan code.
    using Key = std::uint64_t;
    static Key ByScanCode(std::uint32_t scanCode, std::uint32_t keyCode)
    {
        return scanCode ? Key(scanCode) : (Key(1) << 32) | keyCode;
    }

    // A key press that the box received, auto-repeated or not: a toolkit
    // may take quick presses of one key for repeats (Qt does, for synthetic
    // input whose press and release share a time stamp), and the key was
    // pressed here all the same. The next release belongs to a key pressed
    // from now on, so a composition's end is no longer pending.
    void Pressed(Key key)
    {
        pressed_.insert(key);
        compositionEnded_ = false;
    }

    // An input method sent the box what it composed: `ended` when that
    // committed text while the box had the focus, as when a key ends a
    // composition; an update of the text still being composed ends none.
    void Committed(bool ended) { compositionEnded_ = ended; }

    void FocusLost() { compositionEnded_ = false; }

    // Whether the release of `key` is reported.
    bool Released(Key key, bool autoRepeat)
    {
        if (autoRepeat)
            return false;
        const bool pressedHere = pressed_.erase(key) > 0;
        const bool endedComposition = std::exchange(compositionEnded_, false);
        return pressedHere || endedComposition;
    }

private:
    std::set<Key> pressed_;
    bool compositionEnded_ = false;
};
