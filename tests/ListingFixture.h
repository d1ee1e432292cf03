// SPDX-License-Identifier: MIT
#pragma once

// The least window the listing draws in, made once for a whole suite: a grid
// area of 800 by 500 pixels in the grid's font, and a number box. Made Form1
// while it lives.

#include "primes/ListingForm.h"
#include "tests/Support.h"

#include <QImage>
#include <QObject>

#include <memory>

class ListingFixture : public QObject {
    Q_OBJECT

protected:
    TCanvas* Canvas() const { return form_->PaintBox1->Canvas; }
    QImage Surface() const { return Support::Surface(form_->PaintBox1); }

    std::unique_ptr<TListingForm> form_;

private slots:
    void initTestCase();
    // No message outlives the test that opened it.
    void cleanup() { Support::ResetMessages(); }
    void cleanupTestCase();

private:
    std::unique_ptr<TApplication> application_;
};
