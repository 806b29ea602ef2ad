#pragma once
// Which hook scripts a document folder holds. The signal hook runs at least
// once a second, so its answer is remembered for a few seconds: no look at the
// disk on every signal, yet a script the operator adds while the program runs
// is seen soon after.
#include <mutex>
#include <string>
#include <unordered_map>

#include "core/Clock.h"

namespace Dravenco::Python {

struct HookScripts {
    bool ante = false;
    bool post = false;
};

// Looks at the disk: <folder>/hooks/events/<hook>Ante.py and …Post.py. One
// that is there but cannot be run (no regular file, not readable) counts as
// absent and is said once in the error log, until it changes.
HookScripts HookScriptsOnDisk(const std::wstring& folder, const std::wstring& hook);

class ScriptPresence {
public:
    static constexpr std::chrono::seconds kRecheck{2};

    explicit ScriptPresence(std::wstring hook) : hook_(std::move(hook)) {}
    HookScripts In(const std::wstring& folder);

private:
    struct Seen {
        HookScripts scripts;
        MonotonicTime checked;
    };
    const std::wstring hook_;
    std::mutex mutex_;
    std::unordered_map<std::wstring, Seen> seen_;
};

}  // namespace Dravenco::Python
