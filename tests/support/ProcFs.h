#pragma once
// What /proc says of this process, for tests that check that nothing they
// started (threads, descriptors, children) is left behind.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace Dravenco::Testing {

inline int CountEntries(const char* folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

inline int ThreadCount() { return CountEntries("/proc/self/task"); }

// The bytes the calling thread has taken through read(2) and its kin so far:
// what it read of files, whatever threads beside it read.
inline unsigned long long ThreadBytesRead() {
    std::ifstream io("/proc/thread-self/io");
    std::string field;
    unsigned long long value = 0;
    while (io >> field >> value)
        if (field == "rchar:") return value;
    return 0;
}

// A line of /proc/self/status in kB ("VmHWM", "VmRSS").
inline unsigned long long StatusKilobytes(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string field;
    while (status >> field) {
        unsigned long long value = 0;
        if (field == name + ":" && status >> value) return value;
    }
    return 0;
}

// The process's peak resident memory starts again from what it holds now.
inline bool ResetPeakMemory() {
    std::ofstream clear("/proc/self/clear_refs");
    return static_cast<bool>(clear << "5" << std::flush);
}

// The process exists and has not ended (a zombie has ended; its reaping is its parent's business).
inline bool ProcessRuns(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat)) return false;
    // pid (command) state ...: the command may hold blanks and parentheses.
    const size_t end = stat.rfind(')');
    return end != std::string::npos && end + 2 < stat.size() && stat[end + 2] != 'Z';
}
inline int OpenDescriptorCount() { return CountEntries("/proc/self/fd"); }

// Waits, a bounded while, for the condition; returns its last value. Threads
// that were told to end, and reapers of ended children, need a moment.
inline bool Eventually(const std::function<bool()>& condition, std::chrono::seconds patience = std::chrono::seconds(30)) {
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace Dravenco::Testing
