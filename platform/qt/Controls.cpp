// SPDX-License-Identifier: MIT
#include "Controls.h"

#include "Accessibility.h"
#include "MessageGate.h"
#include "QtWidget.h"
#include "SysUtils.h"

#include <QHash>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <vector>

TControl::TControl(NativeWidget widget)
    : Left([this] { return QtWidget(this)->x(); },
          [this](int v) { QtWidget(this)->move(v, QtWidget(this)->y()); })
    , Top([this] { return QtWidget(this)->y(); },
          [this](int v) { QtWidget(this)->move(QtWidget(this)->x(), v); })
    , Width([this] { return QtWidget(this)->width(); },
          [this](int v) { QtWidget(this)->resize(v, QtWidget(this)->height()); })
    , Height([this] { return QtWidget(this)->height(); },
          [this](int v) { QtWidget(this)->resize(QtWidget(this)->width(), v); })
    , Font(new TFont)
    , widget_(widget)
    , font_(Font)
{
    Font->SetOnChange([this] { FontChanged(); });
    InstallAccessibility();
}

TControl::~TControl()
{
    delete QtWidget(this);
}

void TControl::SetAccessibleName(const String& name)
{
    QtWidget(this)->setAccessibleName(QString::fromUtf8(name.data(), qsizetype(name.size())));
}

void TControl::FontChanged()
{
    QtWidget(this)->update();
}

namespace {
// The focusable controls by their widgets, for the focus order.
QHash<const QWidget*, TWinControl*> focusable;
} // namespace

TWinControl::TWinControl(NativeWidget widget)
    : TControl(widget)
    , TabStop([this] { return (QtWidget(this)->focusPolicy() & Qt::TabFocus) != 0; },
          [this](bool v) { QtWidget(this)->setFocusPolicy(v ? Qt::StrongFocus : Qt::ClickFocus); })
{
    QtWidget(this)->setFocusPolicy(Qt::ClickFocus);
    focusable.insert(QtWidget(this), this);
}

TWinControl::~TWinControl()
{
    focusable.remove(QtWidget(this));
}

void TWinControl::SelectNext(bool forward)
{
    QWidget* parent = QtWidget(this)->parentWidget();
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
    QtWidget(this)->setFocus(Qt::OtherFocusReason);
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

void Dispatch(const std::function<void()>& handler)
{
    if (!handler)
        return;
    try {
        handler();
    } catch (const Exception& error) {
        ReportException(error);
    } catch (const std::exception& error) {
        // Unwinding into Qt's event loop would end the program.
        ReportException(Exception(error.what()));
    }
}
