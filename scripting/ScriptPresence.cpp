#include "scripting/ScriptPresence.h"

#include <cerrno>
#include <set>

#include "core/Clock.h"
#include "core/FileHelpers.h"
#include "scripting/PythonServices.h"
#include "scripting/ScriptLog.h"

namespace Dravenco::Python {
namespace {

std::mutex reportedMutex;
std::set<std::wstring> reportedScripts;

// A missing script is the usual case and says nothing. One that is there but
// cannot be run (a FIFO, a folder, a file we may not read) is said once, until
// it is gone or can be run: the signal hook looks every few seconds.
bool ScriptOnDisk(const std::wstring& path) {
    const bool found = FileExistsCatch(path);
    const int error = found ? 0 : RegularFileError(WidePath(path));
    const bool unusable = !found && error != ENOENT && error != ENOTDIR;
    {
        const std::lock_guard lock(reportedMutex);
        if (!unusable) {
            reportedScripts.erase(path);
            return found;
        }
        if (!reportedScripts.insert(path).second) return false;
    }
    ErrorLine(L"Hook script " + path + L" not run: " + FileErrorText(error == 0 ? EACCES : error));
    return false;
}

}  // namespace

HookScripts HookScriptsOnDisk(const std::wstring& folder, const std::wstring& hook) {
    return {ScriptOnDisk(EventScriptPath(folder, hook + L"Ante.py")), ScriptOnDisk(EventScriptPath(folder, hook + L"Post.py"))};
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
