# SPDX-License-Identifier: MIT
"""Primes by the sieve of Eratosthenes, for the scripts that check what the
program shows: no code of the program's."""


def primes_below(limit):
    marks = [True] * limit
    marks[0] = marks[1] = False
    for i in range(2, int(limit ** 0.5) + 1):
        if marks[i]:
            marks[i * i::i] = [False] * len(marks[i * i::i])
    return [n for n in range(limit) if marks[n]]
