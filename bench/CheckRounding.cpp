// SPDX-License-Identifier: MIT
#include "bench/DivisionBatch.h"
#include "primes/division/RoundingCheck.h"

#include <chrono>
#include <cstdio>

// Runs the exhaustive rounding check on each path marked exact and prints its pairs, time and
// largest error. One failing path makes the status 1; a path the processor lacks is reported but
// does not count as a failure.
int CheckRounding()
{
    int failures = 0;
    for (const DivisionPathEntry& path : DivisionPaths()) {
        if (!path.exact)
            continue;
        if (!path.available) {
            std::printf("%-9s not on this processor, not checked\n", path.name);
            continue;
        }
        const auto began = std::chrono::steady_clock::now();
        const RoundingReport report = CheckRoundingExhaustively(path);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        std::printf("%-9s %llu pairs checked in %.1f s: %s; largest error before rounding %.4f, "
                    "divisor %u, quotient %u\n",
            path.name, (unsigned long long)report.pairs, seconds,
            report.failures ? "FAILED" : "every quotient exact", double(report.largestError),
            report.worstDivisor, report.worstQuotient);
        // Counts paths, not wrong quotients: a path with 5 failures adds 1.
        failures += report.failures ? 1 : 0;
    }
    return failures ? 1 : 0;
}
