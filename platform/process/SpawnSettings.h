#pragma once
// What every child of ours starts with: no descriptor of ours beyond the
// standard three (and those the caller's actions set up first), an empty
// signal mask and default signal handling.
#include <spawn.h>

namespace Dravenco {

class SpawnSettings {
public:
    // The caller's own file actions (redirections) go in first, through Actions().
    SpawnSettings();
    ~SpawnSettings();
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    posix_spawn_file_actions_t* Actions() { return &actions_; }
    // Ends the actions by closing every descriptor above the standard three.
    const posix_spawn_file_actions_t* FinalActions();
    // The child leads a process group of its own, so that whatever it starts
    // can be ended with it.
    void OwnProcessGroup();
    const posix_spawnattr_t* Attributes() const { return &attributes_; }

private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

}  // namespace Dravenco
