// What every fuzz target shares: a check that stops the run when an
// invariant breaks, so that libFuzzer keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>

inline void fuzz_require(bool ok, const char *what) {
    if (!ok) {
        fprintf(stderr, "fuzz check failed: %s\n", what);
        abort();
    }
}
