// SPDX-License-Identifier: MIT
// The peers of the headless toolkit: each native control a record, the
// rules all above them.
#include "tests/headless/Headless.h"

#include "platform/Application.h"
#include "platform/Colours.h"
#include "platform/Image.h"
#include "platform/KeyReleases.h"
#include "platform/Shell.h"
#include "platform/common/ApplicationPeer.h"
#include "platform/common/BoxTyping.h"
#include "platform/common/ButtonKeys.h"
#include "platform/common/ButtonPeer.h"
#include "platform/common/ControlPeer.h"
#include "platform/common/EditPeer.h"
#include "platform/common/FormPeer.h"
#include "platform/common/ImagePeer.h"
#include "platform/common/LabelPeer.h"
#include "platform/common/LinkPointer.h"
#include "platform/common/MessageGate.h"
#include "platform/common/PaintBoxPeer.h"
#include "platform/common/Placement.h"
#include "tests/headless/CanvasImpl.h"
#include "tests/portable/AsciiLowerCase.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>

namespace {

// A native control, or a form's window.
struct Widget {
    // Set by Make and not changed afterwards. A form's window is a member of HeadlessForm and does
    // not go through Make, so its parent and its control stay null.
    Widget* parent = nullptr;
    TControl* control = nullptr;
    // For a form's window the corner is that of the frame, but the width and height are the client
    // area's: OuterWidth adds the two sides.
    ControlPeer::Bounds bounds;
    String text;
    String accessibleName;
    bool tabStop = false;
    // 0 means no limit: Insert then takes the whole text.
    int maxLength = 0;
    // A box's caret and the other end of its selection, in characters (the
    // box holds digits and what is pasted; one byte a character here).
    std::size_t caret = 0, anchor = 0;
    // A box's key presses, a label's pointer, a picture's size, an area's
    // grid and pixels.
    KeyReleases releases;
    LinkPointer pointer;
    ImagePeer::Size picture;
    int gridRows = 0, gridColumns = 0;
    TCanvas::Impl::Surface surface;
    // Set for drawing areas alone, by PaintBoxPeer::Make. Headless::Repaint picks out the widgets
    // to paint by it.
    TPaintBox* box = nullptr;
};

// A native handle is the Widget's own address, cast here and cast back by Native. It is good only
// as long as the Widget lives, which for a control is until ControlPeer::Release.
Widget* Of(NativeWidget native)
{
    return reinterpret_cast<Widget*>(native);
}
Widget* Of(const TControl& control)
{
    return Of(control.Widget());
}
NativeWidget Native(Widget* widget)
{
    return reinterpret_cast<NativeWidget>(widget);
}

// A borrowed pointer. ControlPeer::Release and ~HeadlessForm clear it, so that it does not outlive
// the widget or the window around it.
Widget* focused = nullptr;
Headless::Screen screen;
// First in, first out: filled by HeadlessMessages::Later, emptied by RunPosted, and dropped unrun
// by Reset.
std::deque<std::function<void()>> posted;
std::vector<Headless::Message> messages;
std::function<void()> whileOpen;
std::vector<std::string> shellRequests;
bool highContrast = false;

// Every native control made and not yet let go, in the order made.
std::vector<Widget*> widgets;

// The widget belongs to nobody's smart pointer: ControlPeer::Release takes it out of the list and
// deletes it. Its control stays null until Adopt.
Widget* Make(NativeWidget parent)
{
    auto* widget = new Widget;
    widget->parent = Of(parent);
    widgets.push_back(widget);
    return widget;
}

void Resize(TCanvas::Impl::Surface& surface, int width, int height)
{
    // An unchanged size keeps what was drawn. Any other size starts again with a white buffer, so
    // the old pixels are lost even when the area only grows.
    if (surface.width == width && surface.height == height)
        return;
    // A negative size becomes 0 and leaves an empty buffer, which Fill and PixelOf both cope with
    // through their bounds.
    surface.width = std::max(0, width);
    surface.height = std::max(0, height);
    surface.pixels.assign(std::size_t(surface.width) * std::size_t(surface.height), 0xffffff);
}

// ---- Forms

class HeadlessForm : public FormPeer {
public:
    explicit HeadlessForm(TForm& form)
        : form_(form)
    {
    }
    ~HeadlessForm() override
    {
        // The focus may be in a control on this window, and its parent pointer would then lead to
        // a window that is gone.
        if (focused && focused->parent == &window_)
            focused = nullptr;
    }

    NativeWidget Native() const override { return ::Native(const_cast<Widget*>(&window_)); }
    String Caption() const override { return window_.text; }
    void SetCaption(const String& caption) override { window_.text = caption; }
    int OuterWidth() const override { return window_.bounds.width + 2 * Headless::FrameSide; }
    // The reverse of OuterWidth: 963 outside gives 955 inside. Anything under the two sides' 8
    // pixels ends as a client width of 0, and OuterWidth then reads 8.
    void SetOuterWidth(int width) override { SetClientSize(width - 2 * Headless::FrameSide, ClientHeight()); }
    int ClientWidth() const override { return window_.bounds.width; }
    int ClientHeight() const override { return window_.bounds.height; }
    void SetClientSize(int width, int height) override
    {
        window_.bounds.width = std::max(0, width);
        window_.bounds.height = std::max(0, height);
        // The window's pixels must keep the size of its client area, since Repaint takes the
        // background's size from the surface and not from the bounds.
        Resize(window_.surface, window_.bounds.width, window_.bounds.height);
    }
    Corner TopLeft() const override { return {window_.bounds.left, window_.bounds.top}; }
    void Move(int left, int top) override
    {
        window_.bounds.left = left;
        window_.bounds.top = top;
    }
    void ColorChanged() override {}
    void SetFrame(const TFormDescription&) override {}
    void SetFixed(bool) override {}
    void SetCentred(bool centred) override { centred_ = centred; }
    // Centred, frame and all, by the rule every toolkit follows, when first
    // shown; then painted.
    void Show() override
    {
        // Only the first Show centres; a later one leaves the window where it was moved to and
        // just paints it again. For a client height of 530 the outer height is 530 + 24 + 2 * 4 =
        // 562, so a window 963 wide on a free 1280 by 1024 screen lands at 158, 231.
        if (!shown_ && centred_) {
            const WindowPlacement::Point place = WindowPlacement::Centred(OuterWidth(),
                ClientHeight() + Headless::TitleBar + 2 * Headless::FrameSide, {0, 0, screen.width, screen.height},
                {screen.workLeft, screen.workTop, screen.workWidth, screen.workHeight});
            Move(place.left, place.top);
        }
        // Set before painting, and also when the form is not centred: asking for centring after
        // the first Show no longer moves it.
        shown_ = true;
        Headless::Repaint(form_);
    }

    Widget window_;

private:
    TForm& form_;
    bool centred_ = false;
    bool shown_ = false;
};

// ---- Messages

class HeadlessMessages : public MessageGate::MessagePeer {
public:
    // A message opens, is open and closes all within this call. The test's function stands in for
    // the time it is open, and dismissed() ends it before Show returns.
    void Show(MessageGate::Kind, const String& title, const String& text, std::function<void()> dismissed) override
    {
        // Recorded before the test's function runs, so that function can already find the message
        // in the list.
        messages.push_back({title, text, MessageGate::OpenCount()});
        // The function is taken out of whileOpen before it is called. A message raised inside it
        // therefore does not run it again, and it may set a new one for the message after this.
        if (whileOpen)
            std::exchange(whileOpen, nullptr)();
        dismissed();
    }
    bool Later(std::function<void()> then) override
    {
        // Nothing runs here: the function waits for RunPosted, which the loop and the end of a
        // form's repaint call.
        posted.push_back(std::move(then));
        return true;
    }
    void WatchPresses(bool) override {}
    String ProgramFileName() const override { return "priemgetallen"; }
    String LowerCase(const String& text) const override { return AsciiLowerCase(text); }
    void SetOwner(NativeWidget) override {}
};

} // namespace

// ---- The application

struct Toolkit { };

void ToolkitEnd::operator()(Toolkit* toolkit) const
{
    // The delete has to stand where Toolkit is a complete type, and it matches the plain new in
    // ApplicationPeer::Start.
    delete toolkit;
}

Toolkit* ApplicationPeer::Start(int&, char**, const StartTexts&)
{
    return new Toolkit;
}

void ApplicationPeer::Initialize(Toolkit*) {}

void ApplicationPeer::MainFormShowing(TForm&) {}

// There is nothing to wait for: what is posted runs, and the loop ends.
int ApplicationPeer::Loop(Toolkit*)
{
    Headless::RunPosted();
    return 0;
}

std::unique_ptr<FormPeer> NewFormPeer(TForm& form)
{
    return std::make_unique<HeadlessForm>(form);
}

MessageGate::MessagePeer& MessageGate::ToolkitPeer()
{
    // One peer for the whole run, made at the first call. It holds nothing itself: its messages
    // and posted functions are in the lists above, which is why Reset can clear them without it.
    static HeadlessMessages peer;
    return peer;
}

// ---- Controls

void ControlPeer::Adopt(TControl& control)
{
    // The way back from widget to control, which Focused() needs to answer with a control.
    Of(control)->control = &control;
}

void ControlPeer::Release(TControl& control)
{
    Widget* widget = Of(control);
    // Focus and list are put right before the delete, because both hold the bare pointer.
    if (focused == widget)
        focused = nullptr;
    std::erase(widgets, widget);
    delete widget;
}

ControlPeer::Bounds ControlPeer::Place(const TControl& control)
{
    return Of(control)->bounds;
}

void ControlPeer::SetPlace(TControl& control, const Bounds& bounds)
{
    Widget* widget = Of(control);
    widget->bounds = bounds;
    // Moving a control keeps its pixels; a change of size whitens them. The bounds keep the values
    // given, while the surface takes a negative one as 0.
    Resize(widget->surface, bounds.width, bounds.height);
}

void ControlPeer::FontChanged(TControl&) {}

void ControlPeer::SetAccessibleName(TControl& control, const String& name)
{
    Of(control)->accessibleName = name;
}

void ControlPeer::Focus(TWinControl& control)
{
    focused = Of(control);
}

NativeWidget ControlPeer::ParentOf(const TControl& control)
{
    return Native(Of(control)->parent);
}

// A control's own request to be repainted draws nothing. A test that wants the paint handlers run
// calls Headless::Repaint.
void ControlPeer::Repaint(const TControl&) {}

bool ControlPeer::TabStop(const TWinControl& control)
{
    return Of(control)->tabStop;
}

void ControlPeer::SetTabStop(TWinControl& control, bool stop)
{
    Of(control)->tabStop = stop;
}

void ControlPeer::MakeFocusable(TWinControl&) {}

NativeWidget ButtonPeer::Make(NativeWidget parent, TBitBtn&)
{
    return Native(::Make(parent));
}

String ButtonPeer::Caption(const TBitBtn& button)
{
    return Of(button)->text;
}

void ButtonPeer::SetCaption(TBitBtn& button, const String& caption)
{
    Of(button)->text = caption;
}

void ButtonPeer::FontChanged(TBitBtn&) {}

NativeWidget EditPeer::Make(NativeWidget parent, TEdit&)
{
    return Native(::Make(parent));
}

String EditPeer::Text(const TEdit& edit)
{
    return Of(edit)->text;
}

void EditPeer::SetText(TEdit& edit, const String& text)
{
    Widget* widget = Of(edit);
    widget->text = text;
    // The caret goes after the text and any selection is dropped. Setting "12" gives caret 2 and
    // anchor 2, so the next digit is added behind it.
    widget->caret = widget->anchor = text.size();
}

int EditPeer::MaxLength(const TEdit& edit)
{
    return Of(edit)->maxLength;
}

void EditPeer::SetMaxLength(TEdit& edit, int length)
{
    Of(edit)->maxLength = length;
}

void EditPeer::FontChanged(TEdit&) {}

NativeWidget LabelPeer::Make(NativeWidget parent, TLabel&)
{
    return Native(::Make(parent));
}

void LabelPeer::CaptionChanged(TLabel& label, const String& caption)
{
    // A label's widget keeps its caption as the accessible name alone, replacing any name set
    // before.
    Of(label)->accessibleName = caption;
}

// The faces' average advances, near enough for a layout: 7 pixels a
// character at 13 pixels high, and the height a line.
LabelPeer::Extent LabelPeer::Measure(const TLabel& label, const String& text)
{
    const int height = label.Font->Height;
    // The height at 13 pixels is 13 + 1 + 1 = 15, the eighth being rounded down.
    return {int(text.size()) * (height * 7 + 6) / 13, height + height / 8 + 1};
}

NativeWidget ImagePeer::Make(NativeWidget parent, TImage&)
{
    return Native(::Make(parent));
}

// The built-in pictures are the program's: here only their size is known,
// the logo's.
bool ImagePeer::Load(TImage& image, const String&)
{
    // Whatever picture is asked for, loading succeeds with this size.
    Of(image)->picture = {125, 30};
    return true;
}

ImagePeer::Size ImagePeer::PictureSize(const TImage& image)
{
    return Of(image)->picture;
}

NativeWidget PaintBoxPeer::Make(NativeWidget parent, TPaintBox& box)
{
    Widget* widget = ::Make(parent);
    widget->box = &box;
    return Native(widget);
}

// The canvas is given the surface, not its pixel buffer, so SetPlace can resize the buffer without
// connecting again.
void PaintBoxPeer::ConnectCanvas(TPaintBox& box)
{
    // Drawing, in a repaint or outside one, goes straight into the area's
    // pixels, which are what the area shows.
    box.Canvas->Internals().Attach(&Of(box)->surface);
}

// The surface is part of the widget and goes with it, so the canvas has to let go of it first.
void PaintBoxPeer::Release(TPaintBox& box)
{
    box.Canvas->Internals().Attach(nullptr);
}

void PaintBoxPeer::SetGrid(TPaintBox& box, int rows, int columns)
{
    Of(box)->gridRows = rows;
    Of(box)->gridColumns = columns;
}

// ---- The canvas

TextExtent TCanvas::Impl::Measure(const String& text)
{
    // A monospaced face as wide as it is at 16 pixels (10 a digit), taller
    // by its leading.
    const int height = canvas.Font->Height;
    // The height at 16 pixels is 16 + 2 = 18. The font measured with is the canvas's own, which
    // Repaint brings in line with the box's before its handler runs.
    return {int(text.size()) * (height * 5 + 4) / 8, height + height / 8};
}

// Needs an attached surface: a form's canvas has one only during Repaint, a drawing area's from
// ConnectCanvas to Release. Right and Bottom are not filled, and what falls outside is cut off:
// from Left -2 to Right 3 the columns 0, 1 and 2 are filled. An empty or reversed rectangle fills
// nothing.
void TCanvas::Impl::Fill(const TRect& rect, TColor colour)
{
    const TColor rgb = ColorToRGB(colour);
    for (int y = std::max(0, rect.Top); y < std::min(surface->height, rect.Bottom); ++y)
        for (int x = std::max(0, rect.Left); x < std::min(surface->width, rect.Right); ++x)
            surface->pixels[std::size_t(y) * std::size_t(surface->width) + std::size_t(x)] = rgb;
}

void TCanvas::Impl::Changed(const TRect& rect, Texts record, const String& text)
{
    // DrawText leaves no pixels, so this record is the only trace of a drawn text. It is brought
    // up to date before the listener, if there is one, hears of the area.
    texts.Follow(rect, record, text);
    if (damaged)
        damaged({rect.Left, rect.Top, rect.Right, rect.Bottom});
}

// ---- What the interface asks of every toolkit besides

bool HighContrastAsked()
{
    return highContrast;
}

// The light scheme's colours.
TColor ColorToRGB(TColor color)
{
    // A colour without the system flag is already a plain one. Of the system colours, index 15
    // gives light grey and all others give black.
    if (!(color & clSystemColor))
        return color;
    return (color & 0xff) == 15 ? RGB(240, 240, 240) : clBlack;
}

int ShellExecuteA(TForm*, const char* operation, const char* file, const char* parameters, const char* directory, int)
{
    // Only a plain "open" of a file is accepted; parameters and directory may be null or empty. As
    // with the Windows function, a result above 32 means success, hence 2 for a refusal and 33
    // below.
    if (!operation || std::strcmp(operation, "open") != 0 || !file || (parameters && *parameters) ||
        (directory && *directory))
        return 2;
    // The request is only written down for the test; nothing is opened.
    shellRequests.emplace_back(file);
    return 33;
}

// ---- The tests' side

namespace Headless {

void SetScreen(const Screen& s)
{
    screen = s;
}

Place PlaceOf(const TForm& form)
{
    const Widget* window = Of(form.Widget());
    return {window->bounds.left, window->bounds.top};
}

std::vector<Message>& Messages()
{
    return messages;
}

void WhileNextMessageOpen(std::function<void()> then)
{
    whileOpen = std::move(then);
}

void RunPosted()
{
    // Each function is taken off the queue before it runs, so it may post more or call RunPosted
    // itself. What it posts runs in this same call, after what was already waiting.
    while (!posted.empty()) {
        std::function<void()> next = std::move(posted.front());
        posted.pop_front();
        next();
    }
}

void Repaint(TForm& form)
{
    Widget* window = Of(form.Widget());
    TCanvas::Impl& canvas = form.Canvas->Internals();
    // The form's canvas can draw only between this line and the Attach(nullptr) below. The drawing
    // areas' canvases stay connected outside a repaint too.
    canvas.Attach(&window->surface);
    canvas.Fill(Rect(0, 0, window->surface.width, window->surface.height), form.Color);
    MessageGate::RunRepaint(form.OnPaint, &form);
    canvas.Attach(nullptr);
    // Then each drawing area on it, its font put onto its canvas first, as
    // every toolkit's repaint does.
    const std::vector<Widget*> areas = widgets;
    // The loop goes over a copy of the list, so a control made by a paint handler does not disturb
    // it and is not painted in this round.
    for (Widget* widget : areas) {
        // The list holds the controls of all forms, and more than one form can exist at a time, so
        // those of other windows are passed over.
        if (widget->parent != window || !widget->box)
            continue;
        TPaintBox& box = *widget->box;
        if (!(box.Canvas->Font->Data() == box.Font->Data()))
            box.Canvas->Font->Assign(*box.Font);
        MessageGate::RunRepaint(box.OnPaint, &box);
    }
    // Last, so that messages put off by the handlers open when the form and all its areas have
    // been painted.
    RunPosted();
}

namespace {

char Offer(TEdit& edit, char typed)
{
    // The handler gets this local variable and may change it; what it leaves there is what Press
    // and Commit act on. With no handler the character comes back as typed.
    char key = typed;
    if (edit.OnKeyPress)
        Dispatch([&] { edit.OnKeyPress(&edit, key); });
    return key;
}

// The box edits as the desktop's one-line boxes do: what goes in replaces
// the selection, up to the box's length; Backspace and Delete take the
// selection or the character beside the caret.
void Replace(Widget& box, std::size_t from, std::size_t to, const String& with)
{
    // Needs from <= to, both within the text. In "12345", replacing 1 to 3 with "9" gives "1945"
    // with the caret at 2 and nothing selected.
    box.text.replace(from, to - from, with);
    box.caret = box.anchor = from + with.size();
}

bool TakeSelection(Widget& box)
{
    // The result tells the caller whether a selection was taken, so that Backspace and Delete
    // remove a single character only when there was none.
    if (box.caret == box.anchor)
        return false;
    // The caret can be at either end of the selection: after Shift+Home it lies before the anchor.
    Replace(box, std::min(box.caret, box.anchor), std::max(box.caret, box.anchor), String());
    return true;
}

void Insert(TEdit& edit, const String& text)
{
    Widget& box = *Of(edit);
    const std::size_t selected = std::max(box.caret, box.anchor) - std::min(box.caret, box.anchor);
    // The selected characters count as room, since they are replaced: with a limit of 9, a box of
    // 9 digits with 2 selected has room for 9 - (9 - 2) = 2.
    const std::size_t room = box.maxLength > 0 ? std::size_t(box.maxLength) - (box.text.size() - selected) : text.size();
    // A full box with nothing selected stays as it is, caret included.
    if (room == 0)
        return;
    Replace(box, std::min(box.caret, box.anchor), std::max(box.caret, box.anchor), text.substr(0, room));
}

void Insert(TEdit& edit, char key)
{
    Insert(edit, String(1, key));
}

void DeleteBack(TEdit& edit)
{
    Widget& box = *Of(edit);
    if (!TakeSelection(box) && box.caret > 0)
        Replace(box, box.caret - 1, box.caret, String());
}

// A key that types nothing: it moves the caret (with Shift, the
// selection's end), or deletes after it (with Ctrl, to the end of the word).
void Edit(TEdit& edit, const Headless::Key& key)
{
    Widget& box = *Of(edit);
    const std::size_t end = box.text.size();
    std::size_t to = box.caret;
    switch (key.code) {
    case VK_HOME:
        to = 0;
        break;
    case VK_END:
        to = end;
        break;
    case VK_LEFT:
        // The caret is unsigned, so 0 has to be caught before subtracting.
        to = box.caret > 0 ? box.caret - 1 : 0;
        break;
    case VK_RIGHT:
        to = std::min(end, box.caret + 1);
        break;
    case VK_DELETE: {
        if (TakeSelection(box))
            return;
        // At the end of the text last equals the caret and nothing is deleted. With Ctrl in "12
        // 34" and the caret at 0, last goes from 1 to 2 and stops at the space, which leaves "
        // 34".
        std::size_t last = std::min(end, box.caret + 1);
        if (key.ctrl)
            while (last < end && std::isalnum(static_cast<unsigned char>(box.text[last])))
                ++last;
        Replace(box, box.caret, last, String());
        return;
    }
    default:
        return;
    }
    // Without Shift the anchor comes along and the selection is gone; with it the anchor stays. In
    // "1229" with the caret at 4, Shift+Home gives caret 0 and anchor 4, so the next digit typed
    // replaces all four.
    box.caret = to;
    if (!key.shift)
        box.anchor = to;
}

// The toolkit's modality: under a message, the window gets no input.
bool HeldBack()
{
    // The gate hears of each press, also of one it then holds back. Press, Click and DoubleClick
    // come through here; Release, Commit and Paste ask Blocking() alone.
    MessageGate::Pressed();
    return MessageGate::Blocking();
}

} // namespace

void Press(TWinControl& control, const Key& key)
{
    if (HeldBack())
        return;
    if (auto* button = dynamic_cast<TBitBtn*>(&control)) {
        ButtonKeys::Act(*button, key.code, key.alt);
        return;
    }
    auto* edit = dynamic_cast<TEdit*>(&control);
    if (!edit)
        return;
    // Noted before the test for Alt, so that a press with Alt, which types nothing, is still known
    // when its key is released. Release builds its value in the same way, with scan code 0, so the
    // two match.
    Of(*edit)->releases.Pressed(KeyReleases::ByScanCode(0, key.code));
    if (key.alt)
        return;
    // Control characters come first. Ordinary text counts only without Ctrl, from 0x20 up and not
    // 0x7f; a key that gives neither goes to Edit and is not offered to OnKeyPress.
    std::optional<char> typed = BoxTyping::ControlCharacter(key.code, key.ctrl);
    if (!typed && !key.ctrl && key.text >= 0x20 && key.text != 0x7f)
        typed = BoxTyping::Offered(key.text);
    if (!typed) {
        Edit(*edit, key);
        return;
    }
    const char given = Offer(*edit, *typed);
    // What happens follows from the character the handler left, not from the one typed. Backspace
    // with Ctrl does not count as the Backspace key here.
    switch (BoxTyping::AfterHandler(given, key.code == VK_BACK && !key.ctrl)) {
    case BoxTyping::Outcome::Insert:
        Insert(*edit, given);
        break;
    case BoxTyping::Outcome::DeleteBack:
        DeleteBack(*edit);
        break;
    case BoxTyping::Outcome::Nothing:
        break;
    }
}

void Release(TWinControl& control, const Key& key)
{
    if (MessageGate::Blocking())
        return;
    if (auto* button = dynamic_cast<TBitBtn*>(&control)) {
        // Space clicks when it comes up, while the other keys of a button are dealt with in Press.
        if (key.code == VK_SPACE && !key.alt)
            button->Click();
        return;
    }
    auto* edit = dynamic_cast<TEdit*>(&control);
    // A box raises OnKeyUp only for a release its own record of presses accepts.
    if (!edit || !Of(*edit)->releases.Released(KeyReleases::ByScanCode(0, key.code), false))
        return;
    // A copy the handler can be given as a variable of its own, since key is const.
    std::uint16_t code = key.code;
    TShiftState shift = 0;
    if (key.shift)
        shift |= ssShift;
    if (key.ctrl)
        shift |= ssCtrl;
    if (key.alt)
        shift |= ssAlt;
    Dispatch([&] {
        if (edit->OnKeyUp)
            edit->OnKeyUp(edit, code, shift);
    });
}

void Commit(TEdit& edit, const std::u16string& text)
{
    if (MessageGate::Blocking())
        return;
    // Each character is offered to OnKeyPress by itself, as if typed, so the handler can refuse
    // some and let others in.
    for (const char16_t c : text) {
        const char given = Offer(edit, BoxTyping::Offered(c));
        if (BoxTyping::AfterHandler(given, false) == BoxTyping::Outcome::Insert)
            Insert(edit, given);
    }
    // Told once for the whole text, after its last character, and with whether this box has the
    // focus.
    Of(edit)->releases.Committed(Focused() == &edit);
}

void Paste(TEdit& edit, const std::string& text)
{
    if (MessageGate::Blocking())
        return;
    // Goes in as one piece without Offer, so OnKeyPress is not asked about it.
    Insert(edit, text);
}

void Click(TControl& control)
{
    if (HeldBack())
        return;
    // The focus moves before the click is carried out, so a click handler already finds it on this
    // control. A label is no TWinControl and leaves the focus where it was.
    if (auto* winControl = dynamic_cast<TWinControl*>(&control))
        winControl->SetFocus();
    if (auto* button = dynamic_cast<TBitBtn*>(&control)) {
        button->Click();
    } else if (auto* label = dynamic_cast<TLabel*>(&control)) {
        LinkPointer& pointer = Of(*label)->pointer;
        // The pointer comes in but does not leave afterwards, so a clicked link keeps its look
        // under the pointer until PointerOver(label, false).
        pointer.Entered(*label);
        pointer.Pressed(mbLeft);
        pointer.Released(*label, mbLeft, true, 0, 1, 1);
    }
}

void DoubleClick(TLabel& label)
{
    if (HeldBack())
        return;
    LinkPointer& pointer = Of(label)->pointer;
    pointer.Entered(label);
    pointer.Pressed(mbLeft);
    pointer.Released(label, mbLeft, true, 0, 1, 1);
    // The second press is marked as part of a double click, so the pair asks for the page once and
    // not twice.
    pointer.Pressed(mbLeft, true);
    pointer.Released(label, mbLeft, true, 0, 1, 1);
}

void PointerOver(TLabel& label, bool over)
{
    LinkPointer& pointer = Of(label)->pointer;
    if (over)
        pointer.Entered(label);
    else
        pointer.Left(label);
}

TWinControl* Focused()
{
    // Null when nothing has the focus, and also when the widget's control is not a TWinControl.
    return focused ? dynamic_cast<TWinControl*>(focused->control) : nullptr;
}

std::vector<std::string>& ShellRequests()
{
    return shellRequests;
}

namespace {

std::uint32_t PixelOf(const TCanvas::Impl::Surface& surface, int x, int y)
{
    // Outside the surface the answer is 0, which is also what a black pixel gives, so a test has
    // to keep its points inside.
    if (x < 0 || y < 0 || x >= surface.width || y >= surface.height)
        return 0;
    return surface.pixels[std::size_t(y) * std::size_t(surface.width) + std::size_t(x)];
}

} // namespace

std::uint32_t PixelAt(const TPaintBox& box, int x, int y)
{
    return PixelOf(Of(box)->surface, x, y);
}

std::uint32_t PixelAt(const TForm& form, int x, int y)
{
    // The form's own surface: what its drawing areas show is in their surfaces and does not appear
    // here.
    return PixelOf(Of(form.Widget())->surface, x, y);
}

void Reset()
{
    messages.clear();
    // Waiting functions are dropped, not run, as they may refer to a test that is over. The
    // screen, the focus and the widgets stay: SetScreen sets the first, and the other two go with
    // their controls.
    posted.clear();
    shellRequests.clear();
    whileOpen = nullptr;
    MessageGate::Reset();
}

} // namespace Headless
