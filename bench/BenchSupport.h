#pragma once
// What the timing programs share: their flags, each a name and a whole number,
// and the clock around one piece of work.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

namespace Dravenco::Bench {

struct Flag {
    const char* name;  // "--runs"
    long* value;
};

// Reads "--name N" pairs into the flags; anything else, or a number that is
// not above zero, prints the usage and gives false.
inline bool ReadFlags(int argc, char** argv, std::initializer_list<Flag> flags, const char* usage) {
    for (int i = 1; i < argc; i += 2) {
        const Flag* known = nullptr;
        for (const Flag& flag : flags)
            if (std::strcmp(argv[i], flag.name) == 0) known = &flag;
        char* end = nullptr;
        const long number = known && i + 1 < argc ? std::strtol(argv[i + 1], &end, 10) : 0;
        if (!known || end == argv[i + 1] || *end != '\0' || number <= 0) {
            std::fprintf(stderr, "usage: %s\n", usage);
            return false;
        }
        *known->value = number;
    }
    return true;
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
