#include "scripting/ScriptPresence.h"

#include "core/Clock.h"
#include "scripting/PythonServices.h"

namespace Dravenco::Python {

HookScripts HookScriptsOnDisk(const std::wstring& folder, const std::wstring& hook) {
    return {FileExistsCatch(EventScriptPath(folder, hook + L"Ante.py")),
            FileExistsCatch(EventScriptPath(folder, hook + L"Post.py"))};
}

HookScripts ScriptPresence::In(const std::wstring& folder) {
    const MonotonicTime now = MonotonicNow();
    {
        const std::lock_guard lock(mutex_);
        const auto found = seen_.find(folder);
        if (found != seen_.end() && now - found->second.checked < kRecheck)
            return found->second.scripts;
    }
    // Looked at outside the lock: a slow disk holds up no other thread.
    const HookScripts scripts = HookScriptsOnDisk(folder, hook_);
    const std::lock_guard lock(mutex_);
    seen_.insert_or_assign(folder, Seen{scripts, now});
    return scripts;
}

}  // namespace Dravenco::Python
