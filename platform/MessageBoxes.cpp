// SPDX-License-Identifier: MIT
#include "MessageBoxes.h"

#include "Dialogs.h"
#include "Forms.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QSet>
#include <QTimer>

namespace MessageBoxes {
namespace {

// Show turns away a message whose key is in shownOrWaiting, then runs the box at once or, while
// paintDepth is above zero, from a zero timer. PaintScope keeps that depth as a count, so the end
// of a nested scope leaves the outer one in force.
int paintDepth = 0;
QSet<QString> shownOrWaiting;

QString Key(QMessageBox::Icon icon, const QString& text)
{
    // The number holds no line break, so the first one ends it: icon 2 with "Disk full" gives
    // "2\nDisk full", distinct from the same text under icon 3.
    return QString::number(int(icon)) + QLatin1Char('\n') + text;
}

class CentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            const QSize outer = frameGeometry().size();
            // An outer width of 400 on a 1920 pixel screen gives 760; a box larger than the screen
            // starts at its edge.
            move(area.x() + std::max(0, (area.width() - outer.width()) / 2),
                area.y() + std::max(0, (area.height() - outer.height()) / 2));
        }
    }
};

void Run(QMessageBox::Icon icon, const QString& text)
{
    const QString title = QString::fromStdString(Application->Title());
    CentredBox box(icon, title, text, QMessageBox::Ok, Application->MainFormWidget());
    box.setWindowModality(Qt::ApplicationModal);
    // A message box offers closing alone, not minimising or maximising.
    box.setWindowFlags(
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Just the word on the button, and room enough for the title: a short
    // message would otherwise make a box too narrow to show whose it is.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    if (auto* layout = qobject_cast<QGridLayout*>(box.layout())) {
        // A title 150 pixels wide asks for 270, one of 60 gets the least, 200.
        const int room = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(title);
        layout->addItem(
            new QSpacerItem(std::max(200, room + 120), 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
            layout->rowCount(), 0, 1, layout->columnCount());
    }
    box.exec();
}

} // namespace

void Show(QMessageBox::Icon icon, const QString& text)
{
    const QString key = Key(icon, text);
    if (shownOrWaiting.contains(key))
        return;
    // Entered before the box runs, since exec() handles events that may call Show again with the
    // same message.
    shownOrWaiting.insert(key);
    if (paintDepth > 0) {
        // Captured by value, because Show has returned by the time this runs.
        QTimer::singleShot(0, qApp, [icon, text, key] {
            Run(icon, text);
            shownOrWaiting.remove(key);
        });
        return;
    }
    Run(icon, text);
    shownOrWaiting.remove(key);
}

PaintScope::PaintScope()
{
    ++paintDepth;
}

PaintScope::~PaintScope()
{
    --paintDepth;
}

} // namespace MessageBoxes

void ShowMessage(const String& text)
{
    MessageBoxes::Show(QMessageBox::NoIcon, QString::fromStdString(text));
}
