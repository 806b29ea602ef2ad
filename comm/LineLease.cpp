#include "comm/LineLease.h"

#include <mutex>
#include <utility>

#include "core/TimedLock.h"

namespace SerComm {
namespace {

std::recursive_mutex& Line() {
    static std::recursive_mutex line;
    return line;
}

thread_local int heldHere = 0;

}  // namespace

LineLease::LineLease() {
    Line().lock();
    ++heldHere;
}

LineLease::LineLease(Taken) { ++heldHere; }

LineLease::LineLease(LineLease&& other) noexcept : held_(std::exchange(other.held_, false)) {}

LineLease::~LineLease() {
    if (!held_) return;
    --heldHere;
    Line().unlock();
}

std::optional<LineLease> LineLease::Within(std::chrono::milliseconds wait) {
    if (!Dravenco::LockWithin(Line(), wait)) return std::nullopt;
    return LineLease(Taken{});
}

bool LineLease::HeldHere() { return heldHere > 0; }

}  // namespace SerComm
