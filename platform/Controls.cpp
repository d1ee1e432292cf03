// SPDX-License-Identifier: MIT
#include "Controls.h"

#include "Application.h"
#include "SysUtils.h"

#include <QApplication>
#include <QWidget>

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

TWinControl::TWinControl(QWidget* widget)
    : TControl(widget)
    , TabStop([widget] { return (widget->focusPolicy() & Qt::TabFocus) != 0; },
          [widget](bool v) { widget->setFocusPolicy(v ? Qt::StrongFocus : Qt::ClickFocus); })
{
    widget->setFocusPolicy(Qt::ClickFocus);
}

void TWinControl::SetFocus()
{
    Widget()->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const
{
    return Widget()->hasFocus();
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
        Application->HandleException(error);
    }
}
