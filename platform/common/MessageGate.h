// SPDX-License-Identifier: MIT
#pragma once

// How the form library puts messages on screen, on either toolkit: the rules
// here, the native box behind a peer that each toolkit installs. For the
// library's own use (and its tests), not for what links it.
//
// Every message goes through one gate:
// - At most one message is ever open or waiting. A repaint that fails again
//   while its report is open adds nothing, and the user never faces a series
//   of messages.
// - Inside a repaint no nested event loop may run (the toolkit would paint
//   again, or refuse), so a message raised there waits until the repaint is
//   over, and the call returns at once.
// - Once dismissed, a repaint reports the same message again only after the
//   user has pressed a key or a button: closing a message makes the desktop
//   repaint, which would otherwise report again, endlessly. Any other route
//   (a click's refusal, a key release) reports at once.
// The text is plain, never markup, and every character of it is shown.

#include "platform/Controls.h"
#include "platform/Graphics.h"

#include <functional>

namespace MessageGate {

enum class Kind { Plain, Error };

// What a toolkit does for the gate.
class MessagePeer {
public:
    virtual ~MessagePeer() = default;
    // Shows a modal message box, and calls `dismissed` once the user has
    // dismissed it: before returning where the toolkit runs a nested loop
    // for the box (the desktops'), later where it cannot (a browser's page,
    // whose dialog closes after the call has returned). The gate counts the
    // message open from the call until `dismissed`, whichever comes.
    virtual void Show(Kind kind, const String& title, const String& text, std::function<void()> dismissed) = 0;
    // Calls `then` from the event loop, after the repaint running now; false
    // where it cannot, and then never calls it.
    virtual bool Later(std::function<void()> then) = 0;
    // Whether to call Pressed() on the user's next key or button press, in
    // whatever loop the toolkit runs.
    virtual void WatchPresses(bool watch) = 0;
    // The program file's name, without its folder.
    virtual String ProgramFileName() const = 0;
    // The text in lower case.
    virtual String LowerCase(const String& text) const = 0;
    // The window messages belong to, and are centred on the monitor of (the
    // main form's); none for null.
    virtual void SetOwner(NativeWidget window) = 0;
};

// The toolkit's own peer, which each toolkit defines.
MessagePeer& ToolkitPeer();

// Puts another peer in the toolkit's place (a test's), or the toolkit's own
// back for null.
void Install(MessagePeer* peer);

// The window that owns every message from now on.
void SetOwner(NativeWidget window);

// Raises a message through the gate.
void Show(Kind kind, const String& text);

// The user pressed a key or a button: a dismissed message may come again.
void Pressed();

// How many messages are on screen now (one at most while the gate holds),
// and how many wait for a repaint to end (likewise).
int OpenCount();
int WaitingCount();

// Whether a message stands between the user and the program's controls: one
// is on screen. Every route by which a control acts asks this, and nothing
// acts while it holds: a click, a key, assistive technology's press or text
// write, a click from code.
bool Blocking();

// Forgets what waits and what is held back, for a fresh start (a test's
// clean-up, once it has closed every message).
void Reset();

// The text as the user should read it: every character shown, a control
// character (a NUL or a backspace pasted into the box) by its picture, since
// it would otherwise be invisible or end the text.
String Readable(const String& text);

// What messages are captioned with: the program file's name without its
// folder, cut at its first dot, every character after the first in lower
// case.
String ProgramTitle();

// The least room a message leaves beside its title, for the title bar's
// icon and buttons (both sides together, in pixels at 96 per inch): a
// message is widened to show its whole title.
constexpr int TitleBarSides = 200;

// Runs a repaint's handler (the OnPaint of a form or a grid area) as every
// toolkit runs it: through Dispatch, inside a PaintScope.
void RunRepaint(const TNotifyEvent& handler, TObject* sender);

// Marks the span of a repaint: a message raised inside one waits until the
// outermost one ends.
class PaintScope {
public:
    PaintScope();
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
};

} // namespace MessageGate

class Exception;
// Reports an error that escaped an event handler, in an error message.
void ReportException(const Exception& error);
