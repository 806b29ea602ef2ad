/*
 * Keeps one process-wide post target behind a mutex; callers get a shared_ptr of their own, so a
 * replaced target lives until they release it.
 */
#include "document/PostTarget.h"

#include <mutex>

namespace Dravenco {
namespace {

std::mutex targetLock;
std::shared_ptr<PostTarget> installedTarget;

}  // namespace

void SetPostTarget(std::shared_ptr<PostTarget> target) {
    std::lock_guard lock(targetLock);
    installedTarget = std::move(target);
}

std::shared_ptr<PostTarget> CurrentPostTarget() {
    std::lock_guard lock(targetLock);
    return installedTarget;
}

}  // namespace Dravenco
