// SPDX-License-Identifier: MIT
#include "Batch.h"
#include "Oracle.h"
#include "QtWidget.h"
#include "Support.h"
#include "Unit1.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

using Support::GridCells;

class TestCommands : public QObject {
    Q_OBJECT
    std::unique_ptr<TApplication> application_;
    std::unique_ptr<TForm1> form_;

    QWidget* Box() const { return QtWidget(form_->Edit1); }
    QString BoxText() const { return QString::fromStdString(form_->Edit1->Text); }
    QStringList Cells() const { return GridCells(form_->PaintBox1); }
    void Type(const QString& text) { QTest::keyClicks(Box(), text); }
    void ClickNext() { QTest::mouseClick(QtWidget(form_->BitBtn2), Qt::LeftButton); }
    void ClickRestart() { QTest::mouseClick(QtWidget(form_->BitBtn1), Qt::LeftButton); }
    // Clicks into the box and empties it with backspace, as a user would.
    void ClearBox()
    {
        QTest::mouseClick(Box(), Qt::LeftButton);
        QTest::keyClick(Box(), Qt::Key_End);
        for (int i = 0; i < 9; ++i)
            QTest::keyClick(Box(), Qt::Key_Backspace);
        // The last release put "2" back: remove it too.
        static_cast<QLineEdit*>(Box())->clear();
    }
    // Messages are dismissed with Return, as a user at the keyboard does:
    // the press closes the message, the release goes to the number box.
    void DismissWithReturn(Support::MessageWatcher& messages)
    {
        QWidget* box = Box();
        messages.SetClose(false);
        messages.onOpen = [box](QMessageBox* open) {
            QTimer::singleShot(0, open, [open, box] {
                QTest::keyPress(open, Qt::Key_Return);
                QTimer::singleShot(0, box, [box] { QTest::keyRelease(box, Qt::Key_Return); });
            });
        };
    }
    void Paste(const QString& text)
    {
        QApplication::clipboard()->setText(text);
        auto* edit = static_cast<QLineEdit*>(Box());
        edit->selectAll();
        edit->paste();
    }

private slots:
    void initTestCase() { application_ = Support::StartApplication(); }
    void init() { form_ = Support::NewWindow(); }
    void cleanup() { form_.reset(); }
    void cleanupTestCase() { application_.reset(); }

    void typing_data()
    {
        QTest::addColumn<QTestEventList>("events");
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("startNumber");
        auto keys = [](std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> list) {
            QTestEventList events;
            for (auto [key, modifiers] : list)
                events.addKeyClick(key, modifiers);
            return events;
        };
        auto typed = [](const char* text) {
            QTestEventList events;
            events.addKeyClicks(QString::fromLatin1(text));
            return events;
        };
        QTest::newRow("a digit") << typed("3") << "123" << 123u;
        QTest::newRow("digits") << typed("0456") << "120456" << 120456u;
        QTest::newRow("a letter") << typed("a") << "12" << 12u;
        QTest::newRow("a space") << typed(" ") << "12" << 12u;
        QTest::newRow("a minus sign") << typed("-") << "12" << 12u;
        QTest::newRow("a dot") << typed(".") << "12" << 12u;
        QTest::newRow("a plus sign") << typed("+") << "12" << 12u;
        QTest::newRow("letters among digits") << typed("3x4y") << "1234" << 1234u;
        QTest::newRow("no more than nine") << typed("34567890123") << "123456789" << 123456789u;
        QTest::newRow("nine nines over a selection") << [] {
            QTestEventList e;
            e.addKeyClick(Qt::Key_Home, Qt::ShiftModifier);
            e.addKeyClicks(QStringLiteral("999999999"));
            return e;
        }() << "999999999" << 999999999u;
        QTest::newRow("backspace") << keys({{Qt::Key_Backspace, {}}}) << "1" << 1u;
        QTest::newRow("emptied box refills with 2 before typing") << [] {
            QTestEventList e;
            e.addKeyClick(Qt::Key_Backspace);
            e.addKeyClick(Qt::Key_Backspace);
            e.addKeyClicks(QStringLiteral("999999999"));
            return e;
        }() << "299999999" << 299999999u;
        QTest::newRow("backspace to empty gives 2")
            << keys({{Qt::Key_Backspace, {}}, {Qt::Key_Backspace, {}}}) << "2" << 2u;
        QTest::newRow("delete at the end") << keys({{Qt::Key_Delete, {}}}) << "12" << 12u;
        QTest::newRow("home then delete") << keys({{Qt::Key_Home, {}}, {Qt::Key_Delete, {}}}) << "2" << 2u;
        QTest::newRow("left then a digit") << [] {
            QTestEventList e;
            e.addKeyClick(Qt::Key_Left);
            e.addKeyClicks(QStringLiteral("0"));
            return e;
        }() << "102" << 102u;
        QTest::newRow("shift alone") << keys({{Qt::Key_Shift, {}}}) << "12" << 12u;
        QTest::newRow("return") << keys({{Qt::Key_Return, {}}}) << "12" << 12u;
        QTest::newRow("tab") << keys({{Qt::Key_Tab, {}}}) << "12" << 12u;
        QTest::newRow("escape") << keys({{Qt::Key_Escape, {}}}) << "12" << 12u;
        QTest::newRow("ctrl+a types a control character, selects nothing") << [] {
            QTestEventList e;
            e.addKeyClick(Qt::Key_A, Qt::ControlModifier);
            e.addKeyClicks(QStringLiteral("5"));
            return e;
        }() << "125" << 125u;
        QTest::newRow("ctrl+v types a control character, pastes nothing")
            << keys({{Qt::Key_V, Qt::ControlModifier}}) << "12" << 12u;
        QTest::newRow("alt with a letter is a command, types nothing")
            << keys({{Qt::Key_A, Qt::AltModifier}}) << "12" << 12u;
        QTest::newRow("alt with a digit types nothing")
            << keys({{Qt::Key_5, Qt::AltModifier}}) << "12" << 12u;
        QTest::newRow("alt+shift with a letter types nothing")
            << keys({{Qt::Key_X, Qt::AltModifier | Qt::ShiftModifier}}) << "12" << 12u;
        QTest::newRow("ctrl+h is discarded like the others")
            << keys({{Qt::Key_H, Qt::ControlModifier}}) << "12" << 12u;
    }
    void typing()
    {
        QFETCH(QTestEventList, events);
        QFETCH(QString, text);
        QFETCH(quint32, startNumber);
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
        QApplication::setPalette(dark);
        QCoreApplication::processEvents();
        const QColor text = Box()->palette().color(QPalette::Text);
        QApplication::setPalette(before);
        QCoreApplication::processEvents();
        QCOMPARE(text, QColor(250, 250, 250));
        QCOMPARE(Box()->palette().color(QPalette::Text), before.color(QPalette::Text));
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
    // press there: the release of the key that later closes a message (its
    // press went to the message) does not count as the box's.
    void commitOnLeavingCountsNoRelease()
    {
        QTest::mouseClick(Box(), Qt::LeftButton);
        QInputMethodEvent composing(QStringLiteral("56"), {});
        QApplication::sendEvent(Box(), &composing);
        // Leaving the box, the input method commits what it composed.
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("56"));
        QApplication::sendEvent(Box(), &commit);
        ClickNext();
        Paste("abc");
        QTest::mouseClick(Box(), Qt::LeftButton);
        Support::MessageWatcher messages;
        DismissWithReturn(messages);
        QTest::keyClick(Box(), Qt::Key_End);
        Support::MessageWatcher::Settle(100);
        QCOMPARE(messages.seen.size(), 1);
        QVERIFY(!QApplication::activeModalWidget());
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

    void nextFromATypedNumber()
    {
        ClearBox();
        Type("1000");
        QCOMPARE(StartNumber, 1000u);
        ClickNext();
        QCOMPARE(Cells(), Support::Expected(Oracle::PrimesFrom(1000, 200)));
        QCOMPARE(Cells().last(), QStringLiteral("2503"));
        QCOMPARE(BoxText(), QStringLiteral("1009"));
        ClickNext();
        QCOMPARE(Cells(), Support::Expected(Oracle::PrimesFrom(2504, 200)));
        QCOMPARE(Cells().first(), QStringLiteral("2521"));
        QCOMPARE(BoxText(), QStringLiteral("2521"));
    }

    void nextStepsOnBy200()
    {
        for (int i = 1; i <= 5; ++i) {
            ClickNext();
            const auto all = Oracle::PrimesFrom(2, 200 * (i + 1));
            QCOMPARE(Cells(), Support::Expected({all.begin() + 200 * i, all.end()}));
        }
    }

    void nextAboveTheLimitIsRefused()
    {
        ClearBox();
        Type("999999999");
        const QImage before = Support::Surface(form_->PaintBox1);
        const QStringList cells = Cells();
        Support::MessageWatcher messages;
        ClickNext();
        QCOMPARE(messages.seen.size(), 1);
        QCOMPARE(messages.seen[0].text, QStringLiteral("number too big"));
        QCOMPARE(Support::Surface(form_->PaintBox1), before);
        QCOMPARE(Cells(), cells);
        QCOMPARE(BoxText(), QStringLiteral("999999999"));
        // A repaint then shows empty bands. Right after the message was
        // dismissed it does not report again (closing it makes the desktop
        // repaint, which would otherwise go on endlessly); once the user has
        // pressed a button or a key since, it shows the message again.
        Support::Repaint(*form_);
        QVERIFY(Cells().join("").isEmpty());
        Support::MessageWatcher::Settle(50);
        QCOMPARE(messages.seen.size(), 1);
        QTest::mouseClick(QtWidget(form_.get()), Qt::LeftButton, {}, QPoint(60, 300));
        Support::Repaint(*form_);
        QTRY_COMPARE(messages.seen.size(), 2);
        QVERIFY(Cells().join("").isEmpty());
    }

    void smallStartListsFromTwoAndKeepsTheBox()
    {
        ClearBox();
        Type("5");
        ClickNext();
        QCOMPARE(Cells(), Support::Expected(Oracle::PrimesFrom(2, 200)));
        QCOMPARE(BoxText(), QStringLiteral("5"));
    }

    void discardedCharacterShowsTheSameBatchAgain()
    {
        ClearBox();
        Type("1000");
        ClickNext();
        const QStringList batch = Cells();
        Type("x");
        QCOMPARE(BoxText(), QStringLiteral("1009"));
        QCOMPARE(StartNumber, 1009u);
        ClickNext();
        QCOMPARE(Cells(), batch);
    }

    void restartGoesBackToTwo()
    {
        ClearBox();
        Type("123456");
        ClickNext();
        ClickNext();
        ClickRestart();
        QCOMPARE(Cells(), Support::Expected(Oracle::PrimesFrom(2, 200)));
        QCOMPARE(BoxText(), QStringLiteral("2"));
        QCOMPARE(StartNumber, 1225u);
        // Also when a refusal came before.
        ClearBox();
        Type("999999999");
        {
            Support::MessageWatcher messages;
            ClickNext();
        }
        ClickRestart();
        QCOMPARE(Cells().last(), QStringLiteral("1223"));
        QCOMPARE(BoxText(), QStringLiteral("2"));
    }

    void steppingToTheLimit()
    {
        ClearBox();
        Type("999895697");
        ClickNext();
        QCOMPARE(Cells().last(), QStringLiteral("999899987"));
        ClickNext();
        QCOMPARE(Cells(), Support::Expected(Oracle::PrimesFrom(999900000, 200)));
        QCOMPARE(BoxText(), QStringLiteral("999900017"));
        const QImage before = Support::Surface(form_->PaintBox1);
        Support::MessageWatcher messages;
        ClickNext();
        QCOMPARE(messages.seen.size(), 1);
        QCOMPARE(messages.seen[0].text, QStringLiteral("number too big"));
        QCOMPARE(Support::Surface(form_->PaintBox1), before);
        QCOMPARE(StartNumber, 999904381u);
    }

    void focus()
    {
        QWidget* restart = QtWidget(form_->BitBtn1);
        QWidget* next = QtWidget(form_->BitBtn2);
        QWidget* box = Box();
        QWidget* window = QtWidget(form_.get());
        auto focused = [] { return QApplication::focusWidget(); };
        QVERIFY(focused() != restart && focused() != next && focused() != box);
        // Tab gives the focus to none of them.
        QTest::keyClick(window, Qt::Key_Tab);
        QVERIFY(focused() != restart && focused() != next && focused() != box);

        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(focused(), next);
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused(), next);
        // Arrows go through the buttons and the box in tab order, wrapping.
        QTest::keyClick(focused(), Qt::Key_Right);
        QCOMPARE(focused(), box);
        QTest::mouseClick(restart, Qt::LeftButton);
        QCOMPARE(focused(), restart);
        QTest::keyClick(focused(), Qt::Key_Down);
        QCOMPARE(focused(), next);
        QTest::keyClick(focused(), Qt::Key_Up);
        QCOMPARE(focused(), restart);
        QTest::keyClick(focused(), Qt::Key_Left);
        QCOMPARE(focused(), box);
        // In the box the arrows move the cursor, not the focus.
        QTest::keyClick(focused(), Qt::Key_Left);
        QCOMPARE(focused(), box);
        QTest::mouseClick(next, Qt::LeftButton);
        QTest::keyClick(focused(), Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(focused(), next);
        // Typing reaches the box once it has the focus by an arrow.
        QTest::keyClick(focused(), Qt::Key_Right);
        QTest::keyClick(focused(), Qt::Key_End);
        QTest::keyClicks(focused(), "7");
        QCOMPARE(BoxText(), QStringLiteral("27"));
        // Space and Return click a focused button.
        QTest::mouseClick(next, Qt::LeftButton);
        const QString first = Cells().first();
        QTest::keyClick(focused(), Qt::Key_Return);
        QVERIFY(Cells().first() != first);
    }

    // A start number has no sign: a pasted negative number is reported as
    // what it is, not read as a huge unsigned one.
    void pasteMinusFive()
    {
        Paste("-5");
        QCOMPARE(BoxText(), QStringLiteral("-5"));
        const std::uint32_t before = StartNumber;
        Support::MessageWatcher messages;
        QTest::keyClick(Box(), Qt::Key_End);
        QCOMPARE(messages.seen.size(), 1);
        QCOMPARE(messages.seen[0].text, QStringLiteral("'-5' is not a valid integer value"));
        QCOMPARE(StartNumber, before);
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

    // The conversion error quotes the box's text as it stands: plain text,
    // never markup, every character shown (a control character by its picture).
    void pasteNotAnInteger_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letters") << "abc"
                                 << "abc";
        QTest::newRow("a space inside") << "12 34"
                                        << "12 34";
        QTest::newRow("bold markup") << "<b>1</b>"
                                     << "<b>1</b>";
        QTest::newRow("a rule") << "<hr>"
                                << "<hr>";
        QTest::newRow("an entity") << "a&lt;b"
                                   << "a&lt;b";
        QTest::newRow("an unclosed tag") << "<s>123</s"
                                         << "<s>123</s";
        QTest::newRow("a NUL inside")
            << QStringLiteral("12").append(QChar(0)).append(QLatin1Char('3')) << QStringLiteral("12\u24003");
        QTest::newRow("a backspace") << QStringLiteral("2\b") << QStringLiteral("2\u2408");
    }
    void pasteNotAnInteger()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QTest::mouseClick(Box(), Qt::LeftButton);
        Paste(pasted);
        // Put in as it stands, whatever the clipboard makes of a NUL.
        if (BoxText() != pasted)
            form_->Edit1->Text = pasted.toStdString();
        QCOMPARE(BoxText(), pasted);
        StartNumber = 7;
        Support::MessageWatcher messages;
        DismissWithReturn(messages);
        QTest::keyClick(Box(), Qt::Key_End);
        Support::MessageWatcher::Settle(100);
        QCOMPARE(messages.seen.size(), 1);
        QCOMPARE(messages.seen[0].icon, QMessageBox::Critical);
        QCOMPARE(messages.seen[0].text, QStringLiteral("'%1' is not a valid integer value").arg(shown));
        QCOMPARE(messages.seen[0].format, Qt::PlainText);
        QCOMPARE(StartNumber, 7u);
        QCOMPARE(BoxText(), pasted);
    }

    void pasteIsLimitedToNine()
    {
        Paste("1234567890123");
        QCOMPARE(BoxText(), QStringLiteral("123456789"));
    }
};

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
