// SPDX-License-Identifier: MIT
#include "platform/Forms.h"

#include "platform/common/FormPeer.h"
#include "platform/common/MessageGate.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtWidget.h"
#include "platform/qt/accessibility/Accessibility.h"
#include "platform/qt/drawing/CanvasImpl.h"
#include "platform/qt/windowing/WindowFrame.h"

#include <QApplication>
#include <QPaintEvent>

namespace {
// The form whose font is the application's.
const TForm* fontOwner = nullptr;
} // namespace

// The window itself: it paints the form and hands what concerns its size
// and place to its WindowFrame.
class FormWidget : public QWidget, public AccessibleWidget, public FormPeer {
public:
    explicit FormWidget(TForm& form)
        : form_(form)
        , frame_(this)
    {
        // Closing the window only hides it. The FormPeer pointer handed out by NewFormPeer owns
        // it, so a widget that deleted itself on closing would be destroyed twice.
        setAttribute(Qt::WA_DeleteOnClose, false);
        InstallAccessibility();
    }
    ~FormWidget() override
    {
        // Frees the place for the next form that goes through SetFrame. Left pointing at a form
        // that is gone, it would keep later forms from setting the application's font.
        if (fontOwner == &form_)
            fontOwner = nullptr;
    }

    // A frame to assistive technology, as a top-level window is, not a filler.
    QAccessibleInterface* NewAccessible() override
    {
        return new QAccessibleWidget(this, QAccessible::Window);
    }

    WindowFrame& Frame() { return frame_; }
    const WindowFrame& Frame() const { return frame_; }
    // What the form's shared part asks of its window.
    NativeWidget Native() const override;
    String Caption() const override;
    void SetCaption(const String& caption) override;
    int OuterWidth() const override;
    void SetOuterWidth(int width) override;
    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetClientSize(int width, int height) override;
    void SetClientHeight(int height) override;
    Corner TopLeft() const override;
    void Move(int left, int top) override;
    void ColorChanged() override;
    void FontChanged() override;
    void SetFrame(const TFormDescription& d) override;
    void SetFixed(bool fixed) override;
    void SetCentred(bool centred) override;
    void Show() override;

protected:
    void paintEvent(QPaintEvent*) override
    {
        {
            // The inner scope ends this painter before the canvas takes the widget as its device:
            // Qt allows one active painter on a device at a time.
            QPainter background(this);
            background.fillRect(rect(), ToQColor(form_.Color));
        }
        TCanvas::Impl& canvas = form_.Canvas->Internals();
        canvas.Attach(this);
        MessageGate::RunRepaint(form_.OnPaint, &form_);
        // A widget may be painted on only during its paint event, so the canvas lets go of it
        // before this returns.
        canvas.Attach(nullptr);
    }

    bool event(QEvent* event) override
    {
        // QWidget goes first, so that the frame sees the window as the event has left it. The
        // frame has no say in the result.
        const bool result = QWidget::event(event);
        frame_.Handle(event);
        return result;
    }

private:
    TForm& form_;
    WindowFrame frame_;
};

NativeWidget FormWidget::Native() const
{
    return AsNative(const_cast<FormWidget*>(this));
}
String FormWidget::Caption() const
{
    return FromQString(windowTitle());
}
void FormWidget::SetCaption(const String& caption)
{
    setWindowTitle(ToQString(caption));
}
int FormWidget::OuterWidth() const
{
    return frame_.OuterWidth();
}
void FormWidget::SetOuterWidth(int width)
{
    frame_.SetOuterWidth(width);
}
int FormWidget::ClientWidth() const
{
    // Qt's width leaves out the window manager's frame; OuterWidth asks the frame instead.
    return width();
}
int FormWidget::ClientHeight() const
{
    return height();
}
void FormWidget::SetClientSize(int width, int height)
{
    frame_.SetClientSize(width, height);
}
void FormWidget::SetClientHeight(int height)
{
    frame_.SetClientHeight(height);
}
FormPeer::Corner FormWidget::TopLeft() const
{
    // For a top-level window x() and y() include the frame, as move() does, so a corner read here
    // can be given back to Move unchanged.
    return {x(), y()};
}
void FormWidget::Move(int left, int top)
{
    move(left, top);
}
void FormWidget::SetFixed(bool fixed)
{
    frame_.SetFixed(fixed);
}
void FormWidget::SetCentred(bool centred)
{
    frame_.SetCentred(centred);
}
void FormWidget::Show()
{
    show();
}

void FormWidget::ColorChanged()
{
    SetWindowColor(this, form_.Color);
    update();
}

void FormWidget::FontChanged()
{
    // Reaches this window and the children that inherit its font; the application's font is set in
    // SetFrame alone.
    setFont(ToQFont(form_.Font->Data()));
}

void FormWidget::SetFrame(const TFormDescription& d)
{
    // With CustomizeWindowHint Qt adds no buttons of its own: the title bar has just what is added
    // below. A fixed form with all three icons gets the menu, close and minimise, but not
    // maximise, which also needs bsSizeable.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (d.BorderIcons & biSystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (d.BorderIcons & biMinimize)
        flags |= Qt::WindowMinimizeButtonHint;
    if ((d.BorderIcons & biMaximize) && d.BorderStyle == bsSizeable)
        flags |= Qt::WindowMaximizeButtonHint;
    // Qt hides a visible window when its flags change, so Show has to come after this.
    setWindowFlags(flags);
    // The first form's font is the application's: message boxes and any
    // control without a font of its own take it, and no other face is
    // loaded for them.
    if (!fontOwner || fontOwner == &form_) {
        // The form that owns the font may set it again; a second form finds the first one here and
        // leaves the application's font alone.
        fontOwner = &form_;
        QApplication::setFont(ToQFont(d.Font));
    }
}

std::unique_ptr<FormPeer> NewFormPeer(TForm& form)
{
    return std::make_unique<FormWidget>(form);
}

QWidget* QtWidget(const TForm* form)
{
    return AsQWidget(form->Widget());
}
