// SPDX-License-Identifier: MIT
#pragma once

// The program's window made afresh for every test, and the user's ways of
// working it: the number box, the two buttons, the grid read back.

#include "platform/qt/QtWidget.h"
#include "tests/Support.h"
#include "window/Unit1.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>

#include <memory>

class CommandFixture : public QObject {
    Q_OBJECT

protected:
    QWidget* Box() const { return QtWidget(form_->Edit1); }
    QString BoxText() const { return QString::fromStdString(form_->Edit1->Text); }
    QStringList Cells() const { return Support::GridCells(form_->PaintBox1); }
    void Type(const QString& text) { QTest::keyClicks(Box(), text); }
    void ClickNext() { QTest::mouseClick(QtWidget(form_->BitBtn2), Qt::LeftButton); }
    void ClickRestart() { QTest::mouseClick(QtWidget(form_->BitBtn1), Qt::LeftButton); }
    // Clicks into the box and empties it with backspace, as a user would.
    void ClearBox();
    // Messages are dismissed with Return, as a user at the keyboard does:
    // the press closes the message, the release goes to the number box.
    void DismissWithReturn(Support::MessageWatcher& messages);
    // Replaces the box's text with the clipboard's, as the box's menu does.
    void Paste(const QString& text);

    std::unique_ptr<TForm1> form_;

private slots:
    void initTestCase() { application_ = Support::StartApplication(); }
    void init() { form_ = Support::NewWindow(); }
    void cleanup()
    {
        Support::ResetMessages();
        form_.reset();
    }
    void cleanupTestCase() { application_.reset(); }

private:
    std::unique_ptr<TApplication> application_;
};
