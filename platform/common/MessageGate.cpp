// SPDX-License-Identifier: MIT
#include "platform/common/MessageGate.h"

#include "platform/Dialogs.h"
#include "platform/SysUtils.h"

#include <memory>
#include <optional>
#include <utility>

namespace MessageGate {
namespace {

struct Message {
    Kind kind = Kind::Plain;
    String text;
};

MessagePeer* installed = nullptr;

MessagePeer& Peer()
{
    return installed ? *installed : ToolkitPeer();
}
int paintDepth = 0;
int open = 0;
// A message is on screen, or waiting for a repaint to end.
bool busy = false;
std::optional<Message> waiting;
// Tells a waiting message from one that a reset dropped meanwhile.
unsigned long long resets = 0;
// The message last dismissed, held back from repaints until the user next
// presses a key or a button. Closing a message makes the desktop ask for
// repaints (the window under it is activated again, and a scheme whose
// inactive colours differ repaints everything then): were each to report
// its failure again, the user would face an endless series.
std::optional<String> heldBack;

// What tells one message from another: its kind and its text.
String Key(Kind kind, const String& text)
{
    return (kind == Kind::Error ? "error\n" : "plain\n") + text;
}

void Release()
{
    if (heldBack)
        Peer().WatchPresses(false);
    heldBack.reset();
}

// The message is gone: held back from repaints until the next press.
void Dismissed(const Message& message)
{
    --open;
    if (!heldBack)
        Peer().WatchPresses(true);
    heldBack = Key(message.kind, message.text);
    busy = open > 0;
}

void Open(const Message& message)
{
    ++open;
    // Dismissed once, however often a peer calls back.
    auto done = std::make_shared<bool>(false);
    Peer().Show(message.kind, ProgramTitle(), Readable(message.text), [message, done] {
        if (!std::exchange(*done, true))
            Dismissed(message);
    });
}

void ShowWaiting(unsigned long long asOf)
{
    if (asOf != resets || !waiting)
        return;
    const Message message = *std::exchange(waiting, std::nullopt);
    Open(message);
}

} // namespace

void Install(MessagePeer* peer)
{
    installed = peer;
}

void Show(Kind kind, const String& text)
{
    // The one gate: whatever raises a message, and whatever made it (a
    // click, a repaint for any reason, a key), no second one opens while one
    // is on screen or waiting.
    if (busy || (paintDepth > 0 && heldBack == Key(kind, text)))
        return;
    busy = true;
    if (paintDepth > 0) {
        waiting = Message {kind, text};
        const unsigned long long asOf = resets;
        if (!Peer().Later([asOf] { ShowWaiting(asOf); })) {
            waiting.reset();
            busy = open > 0;
        }
        return;
    }
    Open(Message {kind, text});
}

void Pressed()
{
    Release();
}

void RunRepaint(const TNotifyEvent& handler, TObject* sender)
{
    const PaintScope scope;
    Dispatch([&] {
        if (handler)
            handler(sender);
    });
}

bool Blocking()
{
    return OpenCount() > 0;
}

int OpenCount()
{
    return open;
}

int WaitingCount()
{
    return waiting ? 1 : 0;
}

void Reset()
{
    ++resets;
    waiting.reset();
    Release();
    busy = open > 0;
}

String Readable(const String& text)
{
    // A control character is one byte in UTF-8, never part of another
    // character's bytes; its picture is U+2400 on (U+2421 for DEL), three
    // bytes from E2 90 80.
    String shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            shown += '\xE2';
            shown += '\x90';
            shown += static_cast<char>(0x80 + (u == 0x7f ? 0x21 : u));
        } else {
            shown += c;
        }
    }
    return shown;
}

String ProgramTitle()
{
    String name = Peer().ProgramFileName();
    name = name.substr(0, name.find('.'));
    // The first character whole, however many bytes it takes.
    std::size_t first = 0;
    if (!name.empty())
        for (first = 1; first < name.size() && (static_cast<unsigned char>(name[first]) & 0xC0) == 0x80;
             ++first)
            ;
    if (first < name.size())
        name = name.substr(0, first) + Peer().LowerCase(name.substr(first));
    return name;
}

void SetOwner(NativeWidget window)
{
    Peer().SetOwner(window);
}

PaintScope::PaintScope()
{
    ++paintDepth;
}

PaintScope::~PaintScope()
{
    --paintDepth;
}

} // namespace MessageGate

void ReportException(const Exception& error)
{
    MessageGate::Show(MessageGate::Kind::Error, error.Message());
}

void ShowMessage(const String& text)
{
    MessageGate::Show(MessageGate::Kind::Plain, text);
}
