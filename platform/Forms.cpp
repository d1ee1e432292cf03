// SPDX-License-Identifier: MIT
#include "Forms.h"

#include "Application.h"
#include "Buttons.h"
#include "CanvasImpl.h"
#include "Edit.h"
#include "FrameExtents.h"
#include "Image.h"
#include "Label.h"
#include "MessageBoxes.h"
#include "PaintBox.h"
#include "QtConvert.h"
#include "SysUtils.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QScreen>
#include <QTimer>

#include <algorithm>

// The window itself. It keeps the outer width that the form asked for: the
// window manager's frame is known only after it has taken the window, and
// then the client width follows, and the window is centred again with its
// final outer size.
class FormWidget : public QWidget {
public:
    explicit FormWidget(TForm& form)
        : form_(form)
    {
        setAttribute(Qt::WA_DeleteOnClose, false);
    }

    void SetOuterWidth(int width)
    {
        outerWidth_ = width;
        ApplySize();
    }
    int OuterWidth() const { return outerWidth_ >= 0 ? outerWidth_ : width() + FrameExtra(); }
    void SetClientSize(int width, int height)
    {
        outerWidth_ = -1;
        setFixedSize(width, height);
    }
    void SetClientHeight(int height)
    {
        clientHeight_ = height;
        ApplySize();
    }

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
            MessageBoxes::PaintScope scope;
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
        switch (event->type()) {
        case QEvent::Show:
            if (!shown_) {
                shown_ = true;
                // The window manager announces its frame in a property of
                // the window, which Qt does not pass on as an event.
                frameWatch_ = std::make_unique<FrameWatch>(this, [this] {
                    wmFrame_ = WindowManagerFrame(this);
                    FollowFrame();
                });
                wmFrame_ = WindowManagerFrame(this);
                frameExtra_ = FrameExtra();
                ApplySize();
                Centre();
                WatchFrame();
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
            FollowFrame();
            break;
        case QEvent::WindowStateChange:
            KeepFixed();
            break;
        default:
            break;
        }
        return result;
    }

private:
    // The frame's widths: as the window manager announced them on X11, else
    // as Qt knows them.
    QMargins Frame() const
    {
        if (frameWatch_ && OnX11())
            return wmFrame_.value_or(QMargins());
        const QRect inner = geometry(), outer = frameGeometry();
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom());
    }
    int FrameExtra() const { return Frame().left() + Frame().right(); }

    // When the frame changed, the client width follows, so that the outer
    // width stays what the form asked for, and the window is centred again.
    void FollowFrame()
    {
        // Full screen, or on the way back from it, the window has no frame.
        if (!shown_ || (windowState() & Unwanted) || FrameExtra() == frameExtra_)
            return;
        if (settling_.isValid() && !settling_.hasExpired(SettleMs)) {
            QTimer::singleShot(SettleMs - int(settling_.elapsed()) + 1, this, [this] { FollowFrame(); });
            return;
        }
        frameExtra_ = FrameExtra();
        ApplySize();
        Centre();
    }

    // Where the window manager does not announce its frame, Qt learns of it
    // only as the window moves; look again for a while after showing.
    void WatchFrame()
    {
        if (OnX11())
            return;
        for (int ms : {25, 50, 100, 200, 400, 800, 1600, 3200})
            QTimer::singleShot(ms, this, [this] { FollowFrame(); });
    }

    // A window of fixed size is neither maximised nor full screen, whatever
    // a window manager or a pager asks for: such a state is undone at once,
    // and the window manager puts the window back where it was. The frame
    // comes and goes meanwhile: it is looked at again once that is over.
    void KeepFixed()
    {
        if (!form_.FixedSize || !(windowState() & Unwanted))
            return;
        setWindowState(windowState() & ~Unwanted);
        ApplySize();
        settling_.start();
        QTimer::singleShot(SettleMs + 1, this, [this] { FollowFrame(); });
    }
    static constexpr Qt::WindowStates Unwanted = Qt::WindowMaximized | Qt::WindowFullScreen;
    static constexpr int SettleMs = 500;

    void ApplySize()
    {
        const int clientWidth = outerWidth_ >= 0 ? std::max(1, outerWidth_ - frameExtra_) : width();
        const int clientHeight = clientHeight_ >= 0 ? clientHeight_ : height();
        setFixedSize(clientWidth, clientHeight);
    }

    void Centre()
    {
        if (form_.Position != poScreenCenter)
            return;
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect area = screen->geometry();
        const QMargins frame = Frame();
        const int outerHeight = height() + frame.top() + frame.bottom();
        const QPoint place(area.x() + std::max(0, (area.width() - OuterWidth()) / 2),
            area.y() + std::max(0, (area.height() - outerHeight) / 2));
        // move() places the frame by Qt's idea of its size, which may lag
        // behind the window manager's: make up the difference.
        const QPoint qtInset = geometry().topLeft() - frameGeometry().topLeft();
        move(place + QPoint(frame.left(), frame.top()) - qtInset);
    }

    TForm& form_;
    int outerWidth_ = -1;
    int clientHeight_ = -1;
    int frameExtra_ = 0;
    bool shown_ = false;
    std::unique_ptr<FrameWatch> frameWatch_;
    std::optional<QMargins> wmFrame_;
    QElapsedTimer settling_;
};

TForm::TForm()
    : Caption([this] { return FromQString(widget_->windowTitle()); },
          [this](const String& v) { widget_->setWindowTitle(ToQString(v)); })
    , Width([this] { return widget_->OuterWidth(); }, [this](int v) { widget_->SetOuterWidth(v); })
    , ClientWidth([this] { return widget_->width(); },
          [this](int v) { widget_->SetClientSize(v, widget_->height()); })
    , ClientHeight([this] { return widget_->height(); }, [this](int v) { widget_->SetClientHeight(v); })
    , Left([this] { return widget_->x(); }, [this](int v) { widget_->move(v, widget_->y()); })
    , Top([this] { return widget_->y(); }, [this](int v) { widget_->move(widget_->x(), v); })
    , Font(new TFont)
    , Canvas(new TCanvas)
    , widget_(std::make_unique<FormWidget>(*this))
    , font_(Font)
    , canvas_(Canvas)
{
    Color.SetOnChange([this] { widget_->update(); });
    Font->SetOnChange([this] { widget_->setFont(ToQFont(Font->Data())); });
}

TForm::~TForm()
{
    controls_.clear();
}

QWidget* TForm::Widget() const
{
    return widget_.get();
}

void TForm::Show()
{
    widget_->show();
}

void TForm::Close()
{
    widget_->close();
}

void TForm::DoCreate()
{
    Dispatch([this] {
        if (OnCreate)
            OnCreate(this);
    });
}

void TForm::AddControl(std::unique_ptr<TControl> control)
{
    controls_.push_back(std::move(control));
}

TControl* TForm::FindControl(const String& name) const
{
    for (const auto& control : controls_)
        if (control->Name == name)
            return control.get();
    return nullptr;
}

void TForm::SelectNext(TWinControl* from, bool forward)
{
    std::vector<TWinControl*> order;
    for (const auto& control : controls_)
        if (auto* win = dynamic_cast<TWinControl*>(control.get()))
            order.push_back(win);
    if (order.empty())
        return;
    std::stable_sort(
        order.begin(), order.end(), [](TWinControl* a, TWinControl* b) { return a->TabOrder < b->TabOrder; });
    auto at = std::find(order.begin(), order.end(), from);
    const std::ptrdiff_t n = std::ssize(order);
    const std::ptrdiff_t i = at == order.end() ? (forward ? -1 : 0) : at - order.begin();
    order[std::size_t(((i + (forward ? 1 : -1)) % n + n) % n)]->SetFocus();
}

static std::unique_ptr<TControl> CreateControl(QWidget* parent, const TControlDescription& d)
{
    switch (d.Kind) {
    case TControlKind::PaintBox:
        return std::make_unique<TPaintBox>(parent);
    case TControlKind::Label: {
        auto label = std::make_unique<TLabel>(parent);
        label->AutoSize = d.AutoSize;
        label->Caption = d.Text;
        return label;
    }
    case TControlKind::Image: {
        auto image = std::make_unique<TImage>(parent);
        image->AutoSize = d.AutoSize;
        image->Transparent = d.Transparent;
        if (d.Picture)
            image->LoadPicture(d.Picture);
        return image;
    }
    case TControlKind::BitBtn: {
        auto button = std::make_unique<TBitBtn>(parent);
        button->Caption = d.Text;
        return button;
    }
    case TControlKind::Edit: {
        auto edit = std::make_unique<TEdit>(parent);
        edit->MaxLength = d.MaxLength;
        edit->Text = d.Text;
        return edit;
    }
    }
    return nullptr;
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
    Position = d.Position;
    Color = d.Color;
    Font->Assign(d.Font);
    // The main form's font is the application's: message boxes and any
    // control without a font of its own take it, and no other face is
    // loaded for them.
    if (!Application || !Application->MainForm() || Application->MainForm() == this)
        QApplication::setFont(ToQFont(d.Font));
    widget_->move(d.Left, d.Top);
    FixedSize = d.BorderStyle == bsSingle;
    if (d.BorderStyle == bsSingle)
        widget_->SetClientSize(d.ClientWidth, d.ClientHeight);
    else
        widget_->resize(d.ClientWidth, d.ClientHeight);

    for (const TControlDescription& c : d.Controls) {
        std::unique_ptr<TControl> control = CreateControl(widget_.get(), c);
        control->Name = c.Name;
        control->Owner = this;
        control->Font->Assign(c.ParentFont ? d.Font : c.Font);
        // A control sized to its content takes its size from the content,
        // not from the description.
        control->Left = c.Left;
        control->Top = c.Top;
        if (!c.AutoSize) {
            control->Width = c.Width;
            control->Height = c.Height;
        }
        if (c.AccessibleName)
            control->Widget()->setAccessibleName(QString::fromUtf8(c.AccessibleName));
        if (auto* win = dynamic_cast<TWinControl*>(control.get())) {
            win->TabOrder = c.TabOrder;
            win->TabStop = c.TabStop;
            win->ShowHint = c.ShowHint;
        }
        controls_.push_back(std::move(control));
    }
}
