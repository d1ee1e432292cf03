// SPDX-License-Identifier: MIT
#include "platform/common/MessageGate.h"

#include "platform/qt/QtWidget.h"
#include "platform/qt/windowing/WindowFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <utility>

namespace MessageBoxes {
namespace {

using MessageGate::TitleBarSides;

QPointer<QWidget> owner;

// A message placed by the same rules as the window: centred with its frame,
// once the window manager has said what that is, on the monitor that holds
// the window the message belongs to (where the user is looking); of fixed
// size, never maximised or full screen.
class FramedBox : public QMessageBox {
public:
    FramedBox(Icon icon, const QString& title)
        : QMessageBox(icon, title, QString(), QMessageBox::Ok, owner)
        , frame_(this)
    {
        frame_.SetCentred(true);
        if (owner)
            frame_.SetHome(ScreenHolding(FrameOnDesktop(owner)));
    }

protected:
    bool event(QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // On a layout request the box fits its size to its text at once,
        // which a Wayland compositor does not allow while the box is held
        // to a state's size: the request waits until the box has settled.
        if (type == QEvent::LayoutRequest && frame_.HeldToStateSize()) {
            layoutWaiting_ = true;
            return true;
        }
        const bool result = QMessageBox::event(event);
        // The box gives itself its size as it is shown, and again as it is
        // laid out: that is the size it keeps.
        if (type == QEvent::Show || type == QEvent::LayoutRequest)
            frame_.SetFixed(true);
        frame_.Handle(event);
        if (layoutWaiting_ && !frame_.HeldToStateSize()) {
            layoutWaiting_ = false;
            QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
        }
        return result;
    }

    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        // A title bar that Qt draws itself (on Wayland) minimises the
        // window without telling the box.
        if (QWindow* window = windowHandle())
            connect(
                window, &QWindow::windowStateChanged, this, &FramedBox::StateChanged, Qt::UniqueConnection);
    }

private:
    // A message is not minimised away from the window it holds: where a
    // title bar offers it anyway, the message comes straight back. On
    // Wayland, where a program has no way to bring a minimised window back,
    // as a new window; on X11 the window manager maps it again (hidden and
    // shown at once, it could miss the second).
    void StateChanged(Qt::WindowState state)
    {
        if (state != Qt::WindowMinimized)
            return;
        QTimer::singleShot(0, this, [this] {
            setWindowState(windowState() & ~Qt::WindowMinimized);
            if (OnWayland()) {
                hide();
                show();
            }
            activateWindow();
        });
    }

    WindowFrame frame_;
    bool layoutWaiting_ = false;
};

void Run(QMessageBox::Icon icon, const QString& title, const QString& text, const std::function<void()>& dismissed)
{
    FramedBox box(icon, title);
    // Never markup: a text the user pasted is shown as it stands.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setWindowModality(Qt::ApplicationModal);
    // A message box offers closing alone, not minimising or maximising.
    box.setWindowFlags(
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Just the word on the button, and room enough for the title: a short
    // message would otherwise make a box too narrow to show whose it is.
    // A title is centred on the box and kept clear of the icon at its left
    // and three buttons at its right, so it takes both sides' room.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    if (auto* layout = qobject_cast<QGridLayout*>(box.layout())) {
        const int room = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(title);
        layout->addItem(
            new QSpacerItem(room + TitleBarSides, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
            layout->rowCount(), 0, 1, layout->columnCount());
    }
    // A loop of its own rather than exec(): hiding the box, as bringing it
    // back from minimised on Wayland does, would end exec().
    QEventLoop loop;
    // Dismissed the moment the box is: what the same pass of the loop
    // handles after it (a screen reader's write to the box) is no longer
    // under a message.
    QObject::connect(&box, &QDialog::finished, &box, [&dismissed] { dismissed(); });
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    box.show();
    loop.exec(QEventLoop::DialogExec);
}

// Presses of a key or a button, anywhere in the application.
class PressWatch : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::TouchBegin)
            MessageGate::Pressed();
        return false;
    }
};

class Peer : public MessageGate::MessagePeer {
public:
    // The box's own loop runs until it is dismissed; a box that goes
    // otherwise (the application quitting) counts as dismissed too.
    void Show(MessageGate::Kind kind, const String& title, const String& text, std::function<void()> dismissed) override
    {
        Run(kind == MessageGate::Kind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
            QString::fromStdString(title), QString::fromStdString(text), dismissed);
        dismissed();
    }
    bool Later(std::function<void()> then) override
    {
        QTimer::singleShot(0, qApp, std::move(then));
        return true;
    }
    void WatchPresses(bool watch) override
    {
        if (!qApp)
            return;
        if (watch)
            qApp->installEventFilter(&presses_);
        else
            qApp->removeEventFilter(&presses_);
    }
    String ProgramFileName() const override
    {
        QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        if (name.isEmpty())
            name = QCoreApplication::applicationName();
        return name.toStdString();
    }
    String LowerCase(const String& text) const override
    {
        return QString::fromStdString(text).toLower().toStdString();
    }
    void SetOwner(NativeWidget window) override { owner = AsQWidget(window); }

private:
    PressWatch presses_;
};

} // namespace
} // namespace MessageBoxes

MessageGate::MessagePeer& MessageGate::ToolkitPeer()
{
    static MessageBoxes::Peer peer;
    return peer;
}
