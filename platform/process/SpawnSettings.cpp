/*
 * Holds the attributes and file actions of a posix_spawn call from construction until after the
 * spawn, with the caller's redirections added in between.
 */
#include "platform/process/SpawnSettings.h"

#include <signal.h>
#include <unistd.h>

namespace Dravenco {

SpawnSettings::SpawnSettings() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributes_);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes_, &none);
    // Ignored signals stay ignored across exec unless reset here.
    posix_spawnattr_setsigdefault(&attributes_, &all);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
}

void SpawnSettings::OwnProcessGroup() {
    // Setting flags replaces them all, so the constructor's are read back and kept.
    short flags = 0;
    posix_spawnattr_getflags(&attributes_, &flags);
    posix_spawnattr_setpgroup(&attributes_, 0);
    posix_spawnattr_setflags(&attributes_, static_cast<short>(flags | POSIX_SPAWN_SETPGROUP));
}

SpawnSettings::~SpawnSettings() {
    posix_spawnattr_destroy(&attributes_);
    posix_spawn_file_actions_destroy(&actions_);
}

const posix_spawn_file_actions_t* SpawnSettings::FinalActions() {
    // Actions run in the order added: closing earlier would take away descriptors that a
    // redirection still has to duplicate.
    posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
    return &actions_;
}

}  // namespace Dravenco
