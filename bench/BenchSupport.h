#pragma once
// What the timing programs share: their flags (a size and a number of runs),
// the clock around one piece of work, the spread of a figure over the runs,
// and the line that says what the figures were measured under.
#include <gnu/libc-version.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace Dravenco::Bench {

// The flags every bench takes: the size of its work and how many runs it makes.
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

// "met" or "NOT MET" for a figure and its target.
inline const char* Verdict(double figure, double target) { return figure <= target ? "met" : "NOT MET"; }

// A figure over the runs: the best, the middle one and the worst.
struct Spread {
    double best = 0, median = 0, worst = 0;
};

inline Spread SpreadOf(std::vector<double> figures) {
    if (figures.empty()) return {};
    std::sort(figures.begin(), figures.end());
    const size_t n = figures.size();
    const double median = n % 2 ? figures[n / 2] : (figures[n / 2 - 1] + figures[n / 2]) / 2;
    return {figures.front(), median, figures.back()};
}

// "best 1.2, median 1.3, worst 1.5" in the given unit.
inline std::string SpreadText(const Spread& spread, const char* unit) {
    char text[160];
    std::snprintf(text, sizeof text, "best %.1f%s, median %.1f%s, worst %.1f%s", spread.best, unit, spread.median,
                  unit, spread.worst, unit);
    return text;
}

// The machine's load over the last minute, beside its number of cores.
inline std::string MachineLoad() {
    double load[3] = {};
    char text[80];
    if (getloadavg(load, 3) > 0)
        std::snprintf(text, sizeof text, "%.2f over %ld cores", load[0], sysconf(_SC_NPROCESSORS_ONLN));
    else
        std::snprintf(text, sizeof text, "unknown over %ld cores", sysconf(_SC_NPROCESSORS_ONLN));
    return text;
}

// The allocator as the program runs with it: the C library's malloc with its
// own settings, unless the environment tunes it (said, so that a figure taken
// under tuning is never mistaken for the program's).
inline std::string Allocator() {
    std::string text = std::string("glibc ") + gnu_get_libc_version() + " malloc";
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    bool tuned = tunables && *tunables;
    if (tuned) text += std::string(", GLIBC_TUNABLES=") + tunables;
    for (const char* name : {"MALLOC_ARENA_MAX", "MALLOC_MMAP_THRESHOLD_", "MALLOC_TRIM_THRESHOLD_",
                             "MALLOC_TOP_PAD_", "MALLOC_MMAP_MAX_", "LD_PRELOAD"})
        if (const char* value = std::getenv(name); value && *value) {
            text += std::string(", ") + name + "=" + value;
            tuned = true;
        }
    return tuned ? text : text + " with its default settings, as the program runs";
}

// Taken when the bench starts; prints the conditions once the figures are in.
class Conditions {
public:
    Conditions() : loadAtStart_(MachineLoad()) {}

    // `cache` says where the files the bench reads were (or that it reads none).
    void Print(const std::string& cache, long runs) const {
        std::printf("conditions: %s; %s; %ld run%s; machine load %s at the start, %s at the end\n",
                    Allocator().c_str(), cache.c_str(), runs, runs == 1 ? "" : "s", loadAtStart_.c_str(),
                    MachineLoad().c_str());
    }

private:
    std::string loadAtStart_;
};

}  // namespace Dravenco::Bench
