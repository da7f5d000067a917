#pragma once

#include <cstdio>
#include <cstdlib>

// Fails the fuzz run, naming the check, when a condition does not hold.
#define FUZZ_CHECK(condition)                                                                          \
    do {                                                                                               \
        if (!(condition)) {                                                                            \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);        \
            std::abort();                                                                              \
        }                                                                                              \
    } while (false)
