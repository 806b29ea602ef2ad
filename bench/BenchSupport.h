#pragma once
// What the timing programs share: their flags (a size and a number of runs)
// and the clock around one piece of work.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Dravenco::Bench {

// The flags every bench takes: the size of its work and how many runs it
// makes, the best of which counts.
struct Flags {
    long size;
    long runs;
};

// Reads "<sizeFlag> N" and "--runs R" over the defaults; anything else, or a
// number that is not above zero, prints the usage and ends the program with 2.
inline Flags ReadFlags(int argc, char** argv, const char* sizeFlag, Flags defaults) {
    Flags flags = defaults;
    for (int i = 1; i < argc; i += 2) {
        long* value = std::strcmp(argv[i], sizeFlag) == 0     ? &flags.size
                      : std::strcmp(argv[i], "--runs") == 0 ? &flags.runs
                                                            : nullptr;
        char* end = nullptr;
        const long number = value && i + 1 < argc ? std::strtol(argv[i + 1], &end, 10) : 0;
        if (!value || end == argv[i + 1] || *end != '\0' || number <= 0) {
            std::fprintf(stderr, "usage: %s [%s N] [--runs R]\n", argv[0], sizeFlag);
            std::exit(2);
        }
        *value = number;
    }
    return flags;
}

template <typename Work>
double Milliseconds(Work work) {
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

// "met" or "NOT MET" for a ratio and its target.
inline const char* Verdict(double ratio, double target) { return ratio <= target ? "met" : "NOT MET"; }

}  // namespace Dravenco::Bench
