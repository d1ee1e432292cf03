// SPDX-License-Identifier: MIT
#include "primes/Batch.h"

#include "platform/Dialogs.h"
#include "platform/SysUtils.h"
#include "primes/Grid.h"
#include "primes/ListingForm.h"
#include "primes/division/TrialDivision.h"

// Refuses a start above the limit, else clears the grid and has WalkBatch hand over the primes to
// be drawn.
std::uint32_t StartNumber = 1;
std::uint8_t CandidateStep = 2;

void ShowPrimes()
{
    if (StartNumber > StartLimit) {
        ShowMessage("number too big");
        return;
    }
    ClearGrid();
    // Taken before the walk, which moves StartNumber on; the callback would otherwise compare the
    // current candidate.
    const bool fromTwo = StartNumber < SmallStart;
    WalkBatch<PassesTrialDivision>(
        StartNumber, CandidateStep, [fromTwo](std::uint32_t prime, std::uint8_t index) {
            if (index == 0 && !fromTwo)
                Form1->Edit1->Text = IntToStr(prime);
            DrawPrime(prime, index);
        });
}
