// SPDX-License-Identifier: MIT
#pragma once

#include "primes/ListingForm.h"

#include <memory>

// The least window the listing draws in: a grid area of 800 by 500 pixels in
// the grid's font, and a number box; not shown yet. Made Form1 while it lives.
std::unique_ptr<TListingForm> MakeListingForm();
