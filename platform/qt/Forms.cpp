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
        setAttribute(Qt::WA_DeleteOnClose, false);
        InstallAccessibility();
    }
    ~FormWidget() override
    {
        if (fontOwner == &form_)
            fontOwner = nullptr;
    }

    // A frame to assistive technology, as a top-level window is, not a filler.
    QAccessibleInterface* NewAccessible() override { return new QAccessibleWidget(this, QAccessible::Window); }

    WindowFrame& Frame() { return frame_; }
    const WindowFrame& Frame() const { return frame_; }
    NativeWidget Native() const override { return AsNative(const_cast<FormWidget*>(this)); }
    String Caption() const override { return FromQString(windowTitle()); }
    void SetCaption(const String& caption) override { setWindowTitle(ToQString(caption)); }
    int OuterWidth() const override { return frame_.OuterWidth(); }
    void SetOuterWidth(int width) override { frame_.SetOuterWidth(width); }
    int ClientWidth() const override { return width(); }
    int ClientHeight() const override { return height(); }
    void SetClientSize(int width, int height) override { frame_.SetClientSize(width, height); }
    void SetClientHeight(int height) override { frame_.SetClientHeight(height); }
    Corner TopLeft() const override { return {x(), y()}; }
    void Move(int left, int top) override { move(left, top); }
    void ColorChanged() override
    {
        SetWindowColor(this, form_.Color);
        update();
    }
    void FontChanged() override { setFont(ToQFont(form_.Font->Data())); }
    void SetFrame(const TFormDescription& d) override
    {
        Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (d.BorderIcons & biSystemMenu)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (d.BorderIcons & biMinimize)
            flags |= Qt::WindowMinimizeButtonHint;
        if ((d.BorderIcons & biMaximize) && d.BorderStyle == bsSizeable)
            flags |= Qt::WindowMaximizeButtonHint;
        setWindowFlags(flags);
        // The first form's font is the application's: message boxes and any
        // control without a font of its own take it, and no other face is
        // loaded for them.
        if (!fontOwner || fontOwner == &form_) {
            fontOwner = &form_;
            QApplication::setFont(ToQFont(d.Font));
        }
    }
    void SetFixed(bool fixed) override { frame_.SetFixed(fixed); }
    void SetCentred(bool centred) override { frame_.SetCentred(centred); }
    void Show() override { show(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        {
            QPainter background(this);
            background.fillRect(rect(), ToQColor(form_.Color));
        }
        TCanvas::Impl& canvas = form_.Canvas->Internals();
        canvas.Attach(this);
        {
            MessageGate::PaintScope scope;
            Dispatch([this] {
                if (form_.OnPaint)
                    form_.OnPaint(&form_);
            });
        }
        canvas.Attach(nullptr);
    }

    bool event(QEvent* event) override
    {
        const bool result = QWidget::event(event);
        frame_.Handle(event);
        return result;
    }

private:
    TForm& form_;
    WindowFrame frame_;
};

std::unique_ptr<FormPeer> NewFormPeer(TForm& form)
{
    return std::make_unique<FormWidget>(form);
}

QWidget* QtWidget(const TForm* form)
{
    return AsQWidget(form->Widget());
}
