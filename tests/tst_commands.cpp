// SPDX-License-Identifier: MIT
// The buttons and what they do with the box's number: stepping through the
// primes, going back to the start, refusing; the focus among the controls,
// and input held back under a message.
#include "platform/Dialogs.h"
#include "primes/Batch.h"
#include "tests/CommandFixture.h"
#include "tests/Oracle.h"

#include <QApplication>
#include <QImage>

class TestCommands : public CommandFixture {
    Q_OBJECT

private slots:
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
        Support::DrainPostedEvents();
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

    // Under an open message the mouse and the keyboard, as the window system
    // delivers them to the window, reach none of its controls: Qt's modality
    // holds them back (what assistive technology does is held back by the
    // controls' accessible interfaces). The same input reaches them after.
    void inputUnderAMessageReachesNothing()
    {
        int clicks = 0, typed = 0, releases = 0;
        form_->BitBtn2->OnClick = [&](TObject*) { ++clicks; };
        form_->Edit1->OnKeyPress = [&](TObject*, char&) { ++typed; };
        form_->Edit1->OnKeyUp = [&](TObject*, std::uint16_t&, TShiftState) { ++releases; };
        QTest::mouseClick(Box(), Qt::LeftButton);
        QWidget* form = QtWidget(form_.get());
        QWindow* window = form->windowHandle();
        const QPoint next = QtWidget(form_->BitBtn2)->mapTo(form, QtWidget(form_->BitBtn2)->rect().center());
        auto input = [&] {
            QTest::keyClick(window, Qt::Key_5);
            QTest::keyClick(window, Qt::Key_Return);
            QTest::mouseClick(window, Qt::LeftButton, {}, next);
            return QStringList {QString::number(clicks), QString::number(typed), QString::number(releases)};
        };
        const QString text = BoxText();
        QStringList underMessage;
        Support::MessageWatcher messages(false);
        messages.onOpen = [&](QMessageBox* open) {
            underMessage = input() << BoxText();
            open->done(QMessageBox::Ok);
        };
        ShowMessage("open");
        QCOMPARE(messages.seen.size(), 1);
        QCOMPARE(underMessage, (QStringList {"0", "0", "0", text}));
        QCOMPARE(input(), (QStringList {"1", "2", "2"}));
    }

    // A click from code is a click like the others: under a message it does
    // nothing, after it the handler runs.
    void clickFromCodeUnderAMessageDoesNothing()
    {
        int clicks = 0;
        form_->BitBtn2->OnClick = [&](TObject*) { ++clicks; };
        int underMessage = -1;
        Support::MessageWatcher messages(false);
        messages.onOpen = [&](QMessageBox* open) {
            form_->BitBtn2->Click();
            underMessage = clicks;
            open->done(QMessageBox::Ok);
        };
        ShowMessage("open");
        QCOMPARE(messages.seen.size(), 1);
        QCOMPARE(underMessage, 0);
        form_->BitBtn2->Click();
        QCOMPARE(clicks, 1);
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
        Support::DrainPostedEvents();
        QCOMPARE(messages.seen.size(), 1);
        QCOMPARE(messages.seen[0].icon, QMessageBox::Critical);
        QCOMPARE(messages.seen[0].text, QStringLiteral("'%1' is not a valid integer value").arg(shown));
        QCOMPARE(messages.seen[0].format, Qt::PlainText);
        QCOMPARE(StartNumber, 7u);
        QCOMPARE(BoxText(), pasted);
    }
};

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
