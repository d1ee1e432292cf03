// SPDX-License-Identifier: MIT
#include "Controls.h"

#include "MessageBoxes.h"
#include "SysUtils.h"

#include <QApplication>
#include <QHash>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <vector>

TControl::TControl(QWidget* widget)
    : Left([this] { return widget_->x(); }, [this](int v) { widget_->move(v, widget_->y()); })
    , Top([this] { return widget_->y(); }, [this](int v) { widget_->move(widget_->x(), v); })
    , Width([this] { return widget_->width(); }, [this](int v) { widget_->resize(v, widget_->height()); })
    , Height([this] { return widget_->height(); }, [this](int v) { widget_->resize(widget_->width(), v); })
    , Font(new TFont)
    , widget_(widget)
    , font_(Font)
{
    Font->SetOnChange([this] { FontChanged(); });
}

TControl::~TControl()
{
    delete widget_;
}

void TControl::FontChanged()
{
    widget_->update();
}

namespace {
// The focusable controls by their widgets, for the focus order.
QHash<const QWidget*, TWinControl*> focusable;
} // namespace

TWinControl::TWinControl(QWidget* widget)
    : TControl(widget)
    , TabStop([widget] { return (widget->focusPolicy() & Qt::TabFocus) != 0; },
          [widget](bool v) { widget->setFocusPolicy(v ? Qt::StrongFocus : Qt::ClickFocus); })
{
    widget->setFocusPolicy(Qt::ClickFocus);
    focusable.insert(widget, this);
}

TWinControl::~TWinControl()
{
    focusable.remove(Widget());
}

void TWinControl::SelectNext(bool forward)
{
    QWidget* parent = Widget()->parentWidget();
    if (!parent)
        return;
    // The window's focusable controls in the order they were made, then
    // stably by tab order.
    std::vector<TWinControl*> order;
    for (QObject* child : parent->children())
        if (auto* control = focusable.value(qobject_cast<QWidget*>(child)))
            order.push_back(control);
    std::stable_sort(
        order.begin(), order.end(), [](TWinControl* a, TWinControl* b) { return a->TabOrder < b->TabOrder; });
    const auto at = std::find(order.begin(), order.end(), this);
    const std::ptrdiff_t n = std::ssize(order);
    const std::ptrdiff_t i = at == order.end() ? (forward ? -1 : 0) : at - order.begin();
    order[std::size_t(((i + (forward ? 1 : -1)) % n + n) % n)]->SetFocus();
}

void TWinControl::SetFocus()
{
    Widget()->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const
{
    return Widget()->hasFocus();
}

namespace {
constexpr char WindowColor[] = "priemgetallenWindowColor";
} // namespace

TColor BackgroundOf(const QWidget* control)
{
    const QWidget* window = control ? control->parentWidget() : nullptr;
    const QVariant color = window ? window->property(WindowColor) : QVariant();
    return color.isValid() ? TColor(color.toUInt()) : clBtnFace;
}

void SetWindowColor(QWidget* window, TColor color)
{
    window->setProperty(WindowColor, QVariant::fromValue(uint(color)));
}

bool BlockedByModal(const QWidget* widget)
{
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && widget && modal != widget->window();
}

void Dispatch(const std::function<void()>& handler)
{
    if (!handler)
        return;
    try {
        handler();
    } catch (const Exception& error) {
        ReportException(error);
    }
}
