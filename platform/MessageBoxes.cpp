// SPDX-License-Identifier: MIT
#include "MessageBoxes.h"

#include "Dialogs.h"
#include "Forms.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QTimer>

namespace MessageBoxes {
namespace {

int paintDepth = 0;
QSet<QString> shownOrWaiting;

QString Key(QMessageBox::Icon icon, const QString& text)
{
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
            move(area.x() + std::max(0, (area.width() - outer.width()) / 2),
                area.y() + std::max(0, (area.height() - outer.height()) / 2));
        }
    }
};

void Run(QMessageBox::Icon icon, const QString& text)
{
    CentredBox box(icon, QString::fromStdString(Application->Title()), text, QMessageBox::Ok,
        Application->MainFormWidget());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace

void Show(QMessageBox::Icon icon, const QString& text)
{
    const QString key = Key(icon, text);
    if (shownOrWaiting.contains(key))
        return;
    shownOrWaiting.insert(key);
    if (paintDepth > 0) {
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
