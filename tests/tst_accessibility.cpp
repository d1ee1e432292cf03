// SPDX-License-Identifier: MIT
#include "platform/Dialogs.h"
#include "platform/common/MessageGate.h"
#include "platform/qt/QtWidget.h"
#include "tests/Oracle.h"
#include "tests/Support.h"
#include "window/Unit1.h"

#include <QAccessible>
#include <QMap>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

// What assistive technology hears about the grid, by kind of event, for as
// long as it lives: Qt's one update handler, which hears only while
// accessibility is active, as it is when a screen reader runs.
class GridEvents {
public:
    explicit GridEvents(QObject* grid)
    {
        grid_ = grid;
        counts_.clear();
        descriptions_.clear();
        QAccessible::installUpdateHandler(&Heard);
        Accessibility()->setActive(true);
    }
    ~GridEvents()
    {
        Accessibility()->setActive(false);
        QAccessible::installUpdateHandler(nullptr);
    }
    int operator[](QAccessible::Event type) const { return counts_.value(type); }
    const QStringList& Descriptions() const { return descriptions_; }

private:
    // The platform's side, which a screen reader's bridge switches on.
    static QPlatformAccessibility* Accessibility()
    {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }
    static void Heard(QAccessibleEvent* event)
    {
        if (event->object() != grid_)
            return;
        if (event->type() == QAccessible::TableModelChanged) {
            // Only a change of the whole table tells that every cell is new.
            auto* change = static_cast<QAccessibleTableModelChangeEvent*>(event);
            QAccessibleTableInterface* table = event->accessibleInterface()->tableInterface();
            const bool whole = change->modelChangeType() == QAccessibleTableModelChangeEvent::ModelReset ||
                (change->modelChangeType() == QAccessibleTableModelChangeEvent::DataChanged &&
                    change->firstRow() == 0 && change->firstColumn() == 0 &&
                    change->lastRow() == table->rowCount() - 1 &&
                    change->lastColumn() == table->columnCount() - 1);
            if (!whole)
                return;
        }
        if (event->type() == QAccessible::DescriptionChanged)
            descriptions_ << event->accessibleInterface()->text(QAccessible::Description);
        ++counts_[event->type()];
    }
    static inline QObject* grid_ = nullptr;
    static inline QMap<QAccessible::Event, int> counts_;
    static inline QStringList descriptions_;
};

// What assistive technology is told of the window: a name for every control,
// and the grid as a table of the numbers drawn in it now.
class TestAccessibility : public QObject {
    Q_OBJECT
    std::unique_ptr<TApplication> application_;
    std::unique_ptr<TForm1> form_;

    QAccessibleTableInterface* Table() const
    {
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(QtWidget(form_->PaintBox1));
        return grid ? grid->tableInterface() : nullptr;
    }
    QAccessibleInterface* Accessible(TControl* control) const
    {
        return QAccessible::queryAccessibleInterface(QtWidget(control));
    }
    void Press(TControl* control) const
    {
        Accessible(control)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    QStringList Read() const
    {
        QStringList cells;
        QAccessibleTableInterface* table = Table();
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                cells << table->cellAt(row, column)->text(QAccessible::Name);
        return cells;
    }

private slots:
    void initTestCase() { application_ = Support::StartApplication(); }
    void init() { form_ = Support::NewWindow(); }
    void cleanup()
    {
        Support::ResetMessages();
        form_.reset();
    }
    void cleanupTestCase() { application_.reset(); }

    void everyControlHasAName_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("restart button") << "BitBtn1"
                                        << "herstarten";
        QTest::newRow("next button") << "BitBtn2"
                                     << "volgende";
        QTest::newRow("number box") << "Edit1"
                                    << "startnummer";
        QTest::newRow("label") << "Label1"
                               << "startnummer";
        QTest::newRow("link") << "Label2"
                              << "www.example.com";
        QTest::newRow("logo") << "Image1"
                              << "logo: het woord priem naast de getallen 1 tot 25, de priemgetallen donker";
        QTest::newRow("grid") << "PaintBox1"
                              << "priemgetallen";
    }
    void everyControlHasAName()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QWidget* widget = QtWidget(form_->FindControl(control.toStdString()));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), name);
    }

    // While a message is open nothing reaches the window, also not what
    // assistive technology does, which Qt's modality does not stop: no press
    // of a button or of the link, no text written into the box, no cursor
    // moved nor text selected in it. The program's own writes stand. Once the message is
    // closed, every one of them acts again.
    void nothingActsThroughAssistiveTechnologyUnderAMessage()
    {
        int restart = 0, next = 0, link = 0;
        form_->BitBtn1->OnClick = [&](TObject*) { ++restart; };
        form_->BitBtn2->OnClick = [&](TObject*) { ++next; };
        form_->Label2->OnClick = [&](TObject*) { ++link; };
        form_->Edit1->Text = "12";
        QAccessibleInterface* box = Accessible(form_->Edit1);
        QVERIFY(box->editableTextInterface() && box->textInterface());
        // Every route, each leaving a trace of its own: the box's text ends
        // "6" after all its edits, its first character selected.
        auto act = [&] {
            Press(form_->BitBtn1);
            Press(form_->BitBtn2);
            Press(form_->Label2);
            box->editableTextInterface()->insertText(0, QStringLiteral("3"));
            box->editableTextInterface()->deleteText(0, 1);
            box->editableTextInterface()->replaceText(0, 2, QStringLiteral("45"));
            box->setText(QAccessible::Value, QStringLiteral("6"));
            box->textInterface()->setCursorPosition(0);
            box->textInterface()->setSelection(0, 0, 1);
        };
        auto selection = [&] {
            int start = 0, end = 0;
            if (box->textInterface()->selectionCount() == 0)
                return QStringLiteral("none");
            box->textInterface()->selection(0, &start, &end);
            return QStringLiteral("%1-%2").arg(start).arg(end);
        };
        auto traces = [&] {
            return QStringList {QString::number(restart), QString::number(next), QString::number(link),
                QString::fromStdString(form_->Edit1->Text),
                QString::number(box->textInterface()->cursorPosition()), selection()};
        };
        // The logo does not act at all.
        QAccessibleActionInterface* logo = Accessible(form_->Image1)->actionInterface();
        QVERIFY(!logo || logo->actionNames().isEmpty());

        QStringList underMessage;
        QString ownWrite;
        Support::MessageWatcher messages(false);
        messages.onOpen = [&](QMessageBox* open) {
            act();
            underMessage = traces();
            form_->Edit1->Text = "34";
            ownWrite = QString::fromStdString(form_->Edit1->Text);
            open->done(QMessageBox::Ok);
        };
        ShowMessage("open");
        QCOMPARE(messages.seen.size(), 1);
        QCOMPARE(underMessage, (QStringList {"0", "0", "0", "12", "2", "none"}));
        QCOMPARE(ownWrite, QStringLiteral("34"));

        // Once it is closed, every route acts; a press is answered at once
        // and done from the event loop right after, and what was asked under
        // the message is not done then either.
        act();
        QCOMPARE(traces().mid(0, 3), (QStringList {"0", "0", "0"}));
        QTRY_COMPARE_WITH_TIMEOUT(traces(), (QStringList {"1", "1", "1", "6", "1", "0-1"}), 5000);
        QCoreApplication::processEvents();
        QCOMPARE(traces(), (QStringList {"1", "1", "1", "6", "1", "0-1"}));
    }

    // A write that the same pass of the event loop hands over right after
    // the message is dismissed (a screen reader's, say) is no longer under
    // it: the message counts as open only until the box is done.
    void writeRightAfterTheMessageIsDismissedIsTaken()
    {
        form_->Edit1->Text = "12";
        QAccessibleInterface* box = Accessible(form_->Edit1);
        QString afterDismissal;
        bool blockingAfter = true;
        Support::MessageWatcher messages(false);
        messages.onOpen = [&](QMessageBox* open) {
            open->done(QMessageBox::Ok);
            blockingAfter = MessageGate::Blocking();
            box->setText(QAccessible::Value, QStringLiteral("999999999"));
            afterDismissal = QString::fromStdString(form_->Edit1->Text);
        };
        ShowMessage("open");
        QCOMPARE(messages.seen.size(), 1);
        QVERIFY(!blockingAfter);
        QCOMPARE(afterDismissal, QStringLiteral("999999999"));
    }

    void gridIsATableOfTheNumbersShown()
    {
        QAccessibleTableInterface* table = Table();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 25);
        QCOMPARE(table->columnCount(), 8);
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(QtWidget(form_->PaintBox1));
        QCOMPARE(grid->role(), QAccessible::Table);
        QCOMPARE(grid->childCount(), 200);
        QCOMPARE(Read(), Support::Expected(Oracle::PrimesFrom(2, 200)));
        QAccessibleInterface* last = table->cellAt(24, 7);
        QCOMPARE(last->role(), QAccessible::Cell);
        QCOMPARE(last->tableCellInterface()->rowIndex(), 24);
        QCOMPARE(last->tableCellInterface()->columnIndex(), 7);
        QCOMPARE(grid->indexOfChild(last), 199);
        QCOMPARE(last->rect().size(), QSize(100, 20));

        // It follows what is drawn: a batch, then empty bands after a refusal.
        form_->BitBtn2->Click();
        QCOMPARE(Read(), Support::Expected(Oracle::PrimesFrom(1224, 200)));
        Support::MessageWatcher messages;
        form_->Edit1->Text = "999999999";
        Support::Repaint(*form_);
        QCOMPARE(Read().join(""), QString());
        QTRY_COMPARE(messages.seen.size(), 1);
    }

    // A new batch is told once, however many numbers it draws, with the
    // range it shows; the same batch drawn again tells nothing.
    void eachNewBatchIsToldOnce()
    {
        const auto next = Oracle::PrimesFrom(1224, 200);
        const auto first = Oracle::PrimesFrom(2, 200);
        const QString nextRange = QString("%1 tot %2").arg(next.front()).arg(next.back());
        const QString firstRange = QString("%1 tot %2").arg(first.front()).arg(first.back());
        QCoreApplication::processEvents();
        GridEvents heard(QtWidget(form_->PaintBox1));
        auto told = [&](int times) {
            return heard[QAccessible::TableModelChanged] == times &&
                heard[QAccessible::VisibleDataChanged] == times &&
                heard[QAccessible::DescriptionChanged] == times;
        };

        form_->BitBtn2->Click();
        QTRY_VERIFY_WITH_TIMEOUT(heard[QAccessible::TableModelChanged] >= 1, 5000);
        QCoreApplication::processEvents();
        QVERIFY2(told(1), "one batch, one change of the whole table");
        QCOMPARE(heard.Descriptions(), QStringList {nextRange});
        QCOMPARE(
            QAccessible::queryAccessibleInterface(QtWidget(form_->PaintBox1))->text(QAccessible::Description),
            nextRange);

        // Drawn again as the desktop asks, then a new batch as the sign that
        // whatever the repaint queued has run.
        Support::Repaint(*form_);
        QCoreApplication::processEvents();
        QVERIFY2(told(1), "a repaint of the same batch tells nothing");
        form_->BitBtn1->Click();
        QTRY_VERIFY_WITH_TIMEOUT(heard[QAccessible::TableModelChanged] >= 2, 5000);
        QCoreApplication::processEvents();
        QVERIFY2(told(2), "herstarten is one more batch");
        QCOMPARE(heard.Descriptions(), (QStringList {nextRange, firstRange}));

        // A refusal empties the bands: the table changed, and shows no range.
        Support::MessageWatcher messages;
        form_->Edit1->Text = "999999999";
        Support::Repaint(*form_);
        QTRY_VERIFY_WITH_TIMEOUT(heard[QAccessible::TableModelChanged] >= 3, 5000);
        Support::DrainPostedEvents();
        QVERIFY2(told(3), "emptied once");
        QCOMPARE(heard.Descriptions().last(), QString());
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
