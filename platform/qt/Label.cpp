// SPDX-License-Identifier: MIT
#include "platform/Label.h"
#include "platform/common/LabelPeer.h"
#include "platform/common/LinkPointer.h"

#include "platform/Colours.h"
#include "platform/qt/MouseState.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtWidget.h"
#include "platform/qt/accessibility/Accessibility.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace {

// A label is static text to assistive technology; one that can be clicked
// is a link, with the click as its action.
class LabelAccessible : public ControlAccessible {
public:
    LabelAccessible(QWidget* widget, TLabel& label)
        : ControlAccessible(widget, label.OnClick ? QAccessible::Link : QAccessible::StaticText)
        , label_(label)
    {
    }
    // Asked anew each time, since OnClick can be set or cleared after this object was made; the
    // role given to the constructor is only that of the moment.
    QAccessible::Role role() const override
    {
        return label_.OnClick ? QAccessible::Link : QAccessible::StaticText;
    }
    QStringList actionNames() const override
    {
        return label_.OnClick ? QStringList {pressAction()} : QStringList {};
    }

protected:
    // Takes the same LinkPointer route for a click that comes from assistive technology, without a
    // mouse event; other actions are ignored.
    void Act(const QString& action) override
    {
        if (action == pressAction())
            LinkPointer::Activated(label_);
    }

private:
    TLabel& label_;
};

class LabelWidget : public QWidget, public AccessibleWidget {
public:
    LabelWidget(QWidget* parent, TLabel& label)
        : QWidget(parent)
        , label_(label)
    {
    }
    QAccessibleInterface* NewAccessible() override { return new LabelAccessible(this, label_); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QFont font = ToQFont(label_.Font->Data());
        QPainter painter(this);
        painter.setFont(font);
        // A fixed colour stays readable on the window of a dark scheme.
        painter.setPen(ToQColor(ReadableOn(label_.Font->Color, BackgroundOf(this), CaptionContrast(label_.Font->Data()))));
        // drawText places the baseline, not the top: with an ascent of 12 the baseline lies at 12
        // and the text starts at the widget's upper edge.
        painter.drawText(QPoint(0, QFontMetrics(font).ascent()), ToQString(label_.Caption));
    }
    void enterEvent(QEnterEvent*) override { pointer_.Entered(label_); }
    void leaveEvent(QEvent*) override { pointer_.Left(label_); }
    void mousePressEvent(QMouseEvent* event) override { pointer_.Pressed(ToMouseButton(event->button())); }
    // Qt sends this in place of the second press of a double click, so it has to count as a press
    // too, marked as double; otherwise the second release would have no press before it.
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        pointer_.Pressed(ToMouseButton(event->button()), true);
    }
    // Qt sends the release to the widget that was pressed, even when the pointer has left it.
    // Whether it is still inside is passed along, so that a press dragged off the label can be
    // told from a click.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        pointer_.Released(label_, ToMouseButton(event->button()), rect().contains(at), ToShiftState(*event), at.x(),
            at.y());
    }

private:
    TLabel& label_;
    LinkPointer pointer_;
};

} // namespace

NativeWidget LabelPeer::Make(NativeWidget parent, TLabel& label)
{
    return AsNative(new LabelWidget(AsQWidget(parent), label));
}

void LabelPeer::CaptionChanged(TLabel& label, const String& caption)
{
    QtWidget(&label)->setAccessibleName(ToQString(caption));
}

// Measures with the same font as paintEvent draws with, so the two must change together. Empty
// text has no width but still a full line's height.
LabelPeer::Extent LabelPeer::Measure(const TLabel& label, const String& text)
{
    const QFontMetrics metrics(ToQFont(label.Font->Data()));
    return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}
