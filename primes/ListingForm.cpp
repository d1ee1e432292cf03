// SPDX-License-Identifier: MIT
#include "primes/ListingForm.h"

TListingForm* Form1 = nullptr;
