#pragma once

#include <QString>

#include <cstdio>
#include <cstdlib>

// A broken property is reported like a crash, so libFuzzer keeps the input that shows it.
#define FUZZ_CHECK(condition, what) \
    do { \
        if (!(condition)) { \
            std::fprintf(stderr, "broken property at %s:%d: %s\n  %s\n", __FILE__, __LINE__, #condition, \
                         qPrintable(QString(what))); \
            std::abort(); \
        } \
    } while (false)
