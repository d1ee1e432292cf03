// SPDX-License-Identifier: MIT
#include "MessageBoxes.h"

#include "Dialogs.h"
#include "SysUtils.h"
#include "WindowFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace MessageBoxes {
namespace {

// The room a title bar's icon and buttons take, both sides together.
constexpr int TitleBarSides = 200;

int paintDepth = 0;
QPointer<QWidget> owner;
// A message is on screen, or waiting for a repaint to end.
bool busy = false;

// The message last dismissed, held back from repaints until the user next
// presses a key or a button. Closing a message makes the desktop ask for
// repaints (the window under it is activated again, and a scheme whose
// inactive colours differ repaints everything then): were each to report
// its failure again, the user would face an endless series.
class HeldBack : public QObject {
public:
    void Hold(const QString& key)
    {
        key_ = key;
        qApp->installEventFilter(this);
    }
    bool Holds(const QString& key) const { return !key_.isNull() && key_ == key; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::TouchBegin) {
            key_ = QString();
            qApp->removeEventFilter(this);
        }
        return false;
    }

private:
    QString key_;
};
HeldBack* heldBack = nullptr;

QString Key(QMessageBox::Icon icon, const QString& text)
{
    return QString::number(int(icon)) + QLatin1Char('\n') + text;
}

// The text as the user should read it: plain, every character shown, a
// control character (a NUL or a backspace pasted into the box) by its
// picture, since it would otherwise be invisible or end the text.
QString Readable(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20)
            shown += QChar(char16_t(0x2400 + u));
        else if (u == 0x7f)
            shown += QChar(char16_t(0x2421));
        else
            shown += c;
    }
    return shown;
}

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

void Run(QMessageBox::Icon icon, const QString& text)
{
    const QString title = ProgramTitle();
    FramedBox box(icon, title);
    // Never markup: a text the user pasted is shown as it stands.
    box.setTextFormat(Qt::PlainText);
    box.setText(Readable(text));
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
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    box.show();
    loop.exec(QEventLoop::DialogExec);
}

} // namespace

void Show(QMessageBox::Icon icon, const QString& text)
{
    // The one gate: whatever raises a message, and whatever made it (a
    // click, a repaint for any reason, a key), no second one opens while
    // one is on screen or waiting.
    // A repaint reports nothing that the user dismissed and has not acted
    // on since (see HeldBack).
    if (!heldBack)
        heldBack = new HeldBack;
    const QString key = Key(icon, text);
    if (busy || (paintDepth > 0 && heldBack->Holds(key)))
        return;
    busy = true;
    const auto run = [icon, text, key] {
        Run(icon, text);
        heldBack->Hold(key);
        busy = false;
    };
    if (paintDepth > 0)
        QTimer::singleShot(0, qApp, run);
    else
        run();
}

void SetOwner(QWidget* window)
{
    owner = window;
}

QString ProgramTitle()
{
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (name.isEmpty())
        name = QCoreApplication::applicationName();
    name = name.section(QLatin1Char('.'), 0, 0);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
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

void ReportException(const Exception& error)
{
    MessageBoxes::Show(QMessageBox::Critical, QString::fromStdString(error.Message()));
}

void ShowMessage(const String& text)
{
    MessageBoxes::Show(QMessageBox::NoIcon, QString::fromStdString(text));
}
