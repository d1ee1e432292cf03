// SPDX-License-Identifier: MIT
// What reaches the number box and what it reports: typed keys, input-method
// text, pasted text, key releases, and its looks and menu.
#include "primes/Batch.h"
#include "tests/CommandFixture.h"
#include "tests/behaviour/TypingRows.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

namespace {

// Qt's key for a key code of the form library's.
Qt::Key QtKey(std::uint16_t code)
{
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
        return Qt::Key(code);
    switch (code) {
    case VK_BACK:
        return Qt::Key_Backspace;
    case VK_TAB:
        return Qt::Key_Tab;
    case VK_RETURN:
        return Qt::Key_Return;
    case VK_SHIFT:
        return Qt::Key_Shift;
    case VK_ESCAPE:
        return Qt::Key_Escape;
    case VK_SPACE:
        return Qt::Key_Space;
    case VK_HOME:
        return Qt::Key_Home;
    case VK_END:
        return Qt::Key_End;
    case VK_LEFT:
        return Qt::Key_Left;
    case VK_RIGHT:
        return Qt::Key_Right;
    case VK_DELETE:
        return Qt::Key_Delete;
    default:
        return Qt::Key_unknown;
    }
}

} // namespace

class TestTyping : public CommandFixture {
    Q_OBJECT

private slots:
    // The table every toolkit's suite runs (tests/behaviour/TypingRows.*),
    // as Qt's key events.
    void typing_data()
    {
        QTest::addColumn<QTestEventList>("events");
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("startNumber");
        for (const Behaviour::TypingRow& row : Behaviour::TypingRows()) {
            QTestEventList events;
            for (const Behaviour::Stroke& key : row.keys) {
                Qt::KeyboardModifiers modifiers;
                if (key.ctrl)
                    modifiers |= Qt::ControlModifier;
                if (key.alt)
                    modifiers |= Qt::AltModifier;
                if (key.shift)
                    modifiers |= Qt::ShiftModifier;
                if (key.text > u' ' && !key.ctrl && !key.alt)
                    events.addKeyClick(char(key.text));
                else
                    events.addKeyClick(QtKey(key.code), modifiers);
            }
            QTest::newRow(row.name.c_str()) << events << QString::fromStdString(row.text) << quint32(row.startNumber);
        }
    }
    void typing()
    {
        QFETCH(QTestEventList, events);
        QFETCH(QString, text);
        QFETCH(quint32, startNumber);
        // A character let through may raise a message on its release: it is
        // closed, so that the row fails at its own check.
        Support::MessageWatcher messages;
        QApplication::clipboard()->setText(QStringLiteral("99"));
        form_->Edit1->Text = "12";
        QTest::mouseClick(Box(), Qt::LeftButton);
        QTest::keyClick(Box(), Qt::Key_End);
        StartNumber = 7;
        events.simulate(Box());
        QCOMPARE(BoxText(), text);
        QCOMPARE(StartNumber, startNumber);
    }

    // What an input method commits (a dead key and its letter, a Compose
    // sequence) is typed text: each character goes through the filter, and
    // text still being composed is not shown.
    void inputMethodText_data()
    {
        QTest::addColumn<QString>("preedit");
        QTest::addColumn<QString>("commit");
        QTest::addColumn<QString>("text");
        QTest::newRow("dead acute and e") << "" << QStringLiteral("\u00e9") << "12";
        QTest::newRow("compose 1 2") << "" << QStringLiteral("\u00bd") << "12";
        QTest::newRow("a digit") << ""
                                 << "5"
                                 << "125";
        QTest::newRow("digits among others") << "" << QStringLiteral("3\u00e94x") << "1234";
        QTest::newRow("the digits' neighbours") << "" << QStringLiteral("/3:") << "123";
        QTest::newRow("a full-width digit") << "" << QStringLiteral("\uff15") << "12";
        QTest::newRow("being composed") << QStringLiteral("\u00b4") << ""
                                        << "12";
        // A control character committed as text (a Compose rule or an input
        // method's Unicode entry) never becomes part of the box's text.
        QTest::newRow("a committed backspace") << "" << QStringLiteral("\b") << "12";
        QTest::newRow("a tab between digits") << "" << QStringLiteral("4\t5") << "1245";
        QTest::newRow("a backspace between digits") << "" << QStringLiteral("1\b2") << "1212";
        QTest::newRow("NUL, escape and delete")
            << "" << QStringLiteral("3").append(QChar(0)).append(QStringLiteral("\u001b\u007f4")) << "1234";
        QTest::newRow("composed past the maximum length") << ""
                                                          << "34567890"
                                                          << "123456789";
    }
    void inputMethodText()
    {
        QFETCH(QString, preedit);
        QFETCH(QString, commit);
        QFETCH(QString, text);
        Support::MessageWatcher messages;
        form_->Edit1->Text = "12";
        QTest::mouseClick(Box(), Qt::LeftButton);
        QTest::keyClick(Box(), Qt::Key_End);
        QInputMethodEvent event(preedit, {});
        event.setCommitString(commit);
        QApplication::sendEvent(Box(), &event);
        QCOMPARE(BoxText(), text);
        QCOMPARE(static_cast<QLineEdit*>(Box())->displayText(), text);
        // The release of the key that ended the composition sets the start
        // number, as the release of any typed key does.
        StartNumber = 7;
        QTest::keyRelease(Box(), Qt::Key_E);
        QCOMPARE(StartNumber, commit.isEmpty() ? 7u : text.toUInt());
    }

    // The box's text is in the scheme's window-text colour: under a dark
    // scheme light on the dark box, also after the scheme changes.
    void boxTextFollowsTheScheme()
    {
        const QPalette before = QApplication::palette();
        QPalette dark = before;
        dark.setColor(QPalette::Base, QColor(40, 40, 42));
        dark.setColor(QPalette::Text, QColor(250, 250, 250));
        // Compared only once the scheme is back, so that a failure leaves
        // the later tests under the usual one.
        QList<QColor> shown;
        for (const QPalette& scheme : {dark, before}) {
            QApplication::setPalette(scheme);
            QCoreApplication::processEvents();
            shown << Box()->palette().color(QPalette::Text);
        }
        QCOMPARE(shown, (QList<QColor> {QColor(250, 250, 250), before.color(QPalette::Text)}));
    }

    // The toolkit's own texts are Dutch, like the program's.
    void contextMenuIsDutch()
    {
        std::unique_ptr<QMenu> menu(static_cast<QLineEdit*>(Box())->createStandardContextMenu());
        QStringList texts;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                texts << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
        QVERIFY2(texts.contains(QStringLiteral("Plakken")) && texts.contains(QStringLiteral("Knippen")) &&
                texts.contains(QStringLiteral("Kopiëren")),
            qPrintable(texts.join(QLatin1String(", "))));
        QVERIFY(!texts.contains(QStringLiteral("Paste")));
    }

    // A composition committed because the focus left the box ends no key's
    // press there: once the box has the focus back (by the mouse, so no key
    // was pressed in it since), the release of a key whose press went
    // elsewhere, such as the Return that closed a message, counts for nothing.
    void commitOnLeavingCountsNoRelease()
    {
        int releases = 0;
        form_->Edit1->OnKeyUp = [&](TObject*, std::uint16_t&, TShiftState) { ++releases; };
        QTest::mouseClick(Box(), Qt::LeftButton);
        QInputMethodEvent composing(QStringLiteral("56"), {});
        QApplication::sendEvent(Box(), &composing);
        // Leaving the box, the input method commits what it composed, then
        // the focus goes.
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("56"));
        QApplication::sendEvent(Box(), &commit);
        ClickNext();
        QVERIFY(!Box()->hasFocus());
        QTest::mouseClick(Box(), Qt::LeftButton);
        QVERIFY(Box()->hasFocus());
        QTest::keyRelease(Box(), Qt::Key_Return);
        QCOMPARE(releases, 0);
    }

    // The box's menu advertises no shortcut: here Ctrl with a letter types a
    // control character, which is discarded.
    void contextMenuShowsNoShortcuts()
    {
        QStringList texts;
        bool shortcuts = false;
        QTimer::singleShot(0, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* action : menu->actions()) {
                texts << action->text();
                shortcuts = shortcuts || !action->shortcut().isEmpty();
            }
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), Box()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(Box(), &event);
        const QString all = texts.join(QLatin1Char('|')).remove(QLatin1Char('&'));
        QVERIFY2(all.contains(QStringLiteral("Plakken")), qPrintable(all));
        QVERIFY2(!all.contains(QLatin1Char('\t')) && !all.contains(QStringLiteral("Ctrl")), qPrintable(all));
        QVERIFY(!shortcuts);
    }

    // A key release reports the form library's key code, whatever the key.
    void keyReleaseReportsKeyCodes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("code");
        QTest::newRow("a digit") << int(Qt::Key_7) << 0 << int('7');
        QTest::newRow("a letter") << int(Qt::Key_Q) << 0 << int('Q');
        QTest::newRow("return") << int(Qt::Key_Return) << 0 << int(VK_RETURN);
        QTest::newRow("enter on the keypad")
            << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << int(VK_RETURN);
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0 << int(VK_BACK);
        QTest::newRow("escape") << int(Qt::Key_Escape) << 0 << int(VK_ESCAPE);
        QTest::newRow("left") << int(Qt::Key_Left) << 0 << int(VK_LEFT);
        QTest::newRow("end") << int(Qt::Key_End) << 0 << int(VK_END);
        QTest::newRow("delete") << int(Qt::Key_Delete) << 0 << int(VK_DELETE);
        QTest::newRow("shift") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << int(VK_SHIFT);
        QTest::newRow("F5") << int(Qt::Key_F5) << 0 << int(VK_F1 + 4);
        QTest::newRow("3 on the keypad") << int(Qt::Key_3) << int(Qt::KeypadModifier) << int(VK_NUMPAD0 + 3);
        QTest::newRow("minus") << int(Qt::Key_Minus) << 0 << int(VK_OEM_MINUS);
        QTest::newRow("a key without a code") << int(Qt::Key_VolumeUp) << 0 << 0;
    }
    void keyReleaseReportsKeyCodes()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, code);
        int reported = -1;
        form_->Edit1->OnKeyUp = [&](TObject*, std::uint16_t& k, TShiftState) { reported = k; };
        QTest::mouseClick(Box(), Qt::LeftButton);
        QTest::keyClick(Box(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(reported, code);
    }

    void everyReleaseSetsStartNumber()
    {
        QTest::mouseClick(Box(), Qt::LeftButton);
        StartNumber = 7;
        QTest::keyPress(Box(), Qt::Key_Shift);
        QCOMPARE(StartNumber, 7u);
        QTest::keyRelease(Box(), Qt::Key_Shift);
        QCOMPARE(StartNumber, 2u);
        // Not the releases of auto-repeat, nor one whose press went elsewhere.
        StartNumber = 7;
        QTest::sendKeyEvent(QTest::Release, Box(), Qt::Key_Right, QString(), Qt::NoModifier);
        QCOMPARE(StartNumber, 7u);
        QTest::keyPress(Box(), Qt::Key_Right);
        QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(Box(), &repeat);
        QCOMPARE(StartNumber, 7u);
        QTest::keyRelease(Box(), Qt::Key_Right);
        QCOMPARE(StartNumber, 2u);
    }

    // Pasted text of another script is shown from other faces; digits alone
    // keep the box on its one face, a font engine shared with the link.
    void pastedScriptFromOtherFaces()
    {
        auto* edit = static_cast<QLineEdit*>(Box());
        QCOMPARE(edit->font().styleStrategy(), QFont::NoFontMerging);
        Paste(QStringLiteral("\u4e2d\u6587"));
        QCOMPARE(edit->font().styleStrategy(), QFont::PreferDefault);
        Paste(QStringLiteral("1000"));
        QCOMPARE(edit->font().styleStrategy(), QFont::NoFontMerging);
        QCOMPARE(edit->font().family(), QStringLiteral("Liberation Sans"));
    }

    void pasteIsLimitedToNine()
    {
        Paste("1234567890123");
        QCOMPARE(BoxText(), QStringLiteral("123456789"));
    }
};

QTEST_MAIN(TestTyping)
#include "tst_typing.moc"
