// SPDX-License-Identifier: MIT
#include "Forms.h"

#include "Accessibility.h"
#include "CanvasImpl.h"
#include "DescribedControl.h"
#include "MessageGate.h"
#include "QtConvert.h"
#include "QtWidget.h"
#include "SysUtils.h"
#include "WindowFrame.h"

#include <QApplication>
#include <QPaintEvent>

#include <algorithm>

namespace {
// The form whose font is the application's.
const TForm* fontOwner = nullptr;
} // namespace

// The window itself: it paints the form and hands what concerns its size
// and place to its WindowFrame.
class FormWidget : public QWidget, public AccessibleWidget {
public:
    explicit FormWidget(TForm& form)
        : form_(form)
        , frame_(this)
    {
        setAttribute(Qt::WA_DeleteOnClose, false);
        InstallAccessibility();
    }

    // A frame to assistive technology, as a top-level window is, not a filler.
    QAccessibleInterface* NewAccessible() override { return new QAccessibleWidget(this, QAccessible::Window); }

    WindowFrame& Frame() { return frame_; }
    const WindowFrame& Frame() const { return frame_; }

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

TForm::TForm()
    : Caption([this] { return FromQString(widget_->windowTitle()); },
          [this](const String& v) { widget_->setWindowTitle(ToQString(v)); })
    , Width([this] { return widget_->Frame().OuterWidth(); },
          [this](int v) { widget_->Frame().SetOuterWidth(v); })
    , ClientWidth([this] { return widget_->width(); },
          [this](int v) { widget_->Frame().SetClientSize(v, widget_->height()); })
    , ClientHeight(
          [this] { return widget_->height(); }, [this](int v) { widget_->Frame().SetClientHeight(v); })
    , Left([this] { return widget_->x(); }, [this](int v) { widget_->move(v, widget_->y()); })
    , Top([this] { return widget_->y(); }, [this](int v) { widget_->move(widget_->x(), v); })
    , Font(new TFont)
    , Canvas(new TCanvas)
    , widget_(std::make_unique<FormWidget>(*this))
    , font_(Font)
    , canvas_(Canvas)
{
    Color.SetOnChange([this] {
        SetWindowColor(widget_.get(), Color);
        widget_->update();
    });
    Font->SetOnChange([this] { widget_->setFont(ToQFont(Font->Data())); });
}

TForm::~TForm()
{
    controls_.clear();
    if (fontOwner == this)
        fontOwner = nullptr;
}

NativeWidget TForm::Widget() const
{
    return AsNative(widget_.get());
}

QWidget* QtWidget(const TForm* form)
{
    return AsQWidget(form->Widget());
}

void TForm::Show()
{
    widget_->show();
}

void TForm::ReadDescription(const TFormDescription& d)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (d.BorderIcons & biSystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (d.BorderIcons & biMinimize)
        flags |= Qt::WindowMinimizeButtonHint;
    if ((d.BorderIcons & biMaximize) && d.BorderStyle == bsSizeable)
        flags |= Qt::WindowMaximizeButtonHint;
    widget_->setWindowFlags(flags);
    Caption = d.Caption;
    Color = d.Color;
    Font->Assign(d.Font);
    // The first form's font is the application's: message boxes and any
    // control without a font of its own take it, and no other face is
    // loaded for them.
    if (!fontOwner || fontOwner == this) {
        fontOwner = this;
        QApplication::setFont(ToQFont(d.Font));
    }
    widget_->move(d.Left, d.Top);
    // Only a single border fixes the size.
    widget_->Frame().SetFixed(d.BorderStyle == bsSingle);
    widget_->Frame().SetCentred(d.Position == poScreenCenter);
    widget_->Frame().SetClientSize(d.ClientWidth, d.ClientHeight);

    for (const TControlDescription& c : d.Controls)
        controls_.push_back(CreateDescribedControl(Widget(), c, d.Font));
}
