#include "comm/LineLease.h"

#include <atomic>
#include <thread>
#include <utility>

namespace SerComm {
namespace {

// A flag rather than a mutex: a lease may end in the unwinding of a thread
// stopped in the middle of a wait, which the thread sanitizer does not see
// release a mutex.
std::atomic<bool> lineInUse{false};
thread_local int heldHere = 0;

// Waits until the line is free or `giveUp` has passed; a thread that holds
// it takes it again at once.
template <typename Until>
bool Take(Until giveUp) {
    if (heldHere == 0) {
        while (lineInUse.exchange(true, std::memory_order_acquire)) {
            if (giveUp()) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ++heldHere;
    return true;
}

}  // namespace

LineLease::LineLease() { Take([] { return false; }); }

LineLease::LineLease(Taken) {}

LineLease::LineLease(LineLease&& other) noexcept : held_(std::exchange(other.held_, false)) {}

LineLease::~LineLease() {
    if (!held_) return;
    if (--heldHere == 0) lineInUse.store(false, std::memory_order_release);
}

std::optional<LineLease> LineLease::Within(std::chrono::milliseconds wait) {
    const auto end = std::chrono::steady_clock::now() + wait;
    if (!Take([end] { return std::chrono::steady_clock::now() >= end; })) return std::nullopt;
    return LineLease(Taken{});
}

bool LineLease::HeldHere() { return heldHere > 0; }

}  // namespace SerComm
