#include "scripting/ScriptPresence.h"

#include "core/Clock.h"
#include "scripting/PythonServices.h"

namespace Dravenco::Python {

bool ScriptPresence::Exists(const std::wstring& file) {
    const time_t now = Now();
    {
        const std::lock_guard lock(mutex_);
        const auto found = seen_.find(file);
        if (found != seen_.end() && now - found->second.checked < kRecheckSeconds && now >= found->second.checked)
            return found->second.exists;
    }
    // Looked at outside the lock: a slow disk holds up no other thread.
    const bool exists = FileExistsCatch(file);
    const std::lock_guard lock(mutex_);
    seen_.insert_or_assign(file, Seen{exists, now});
    return exists;
}

}  // namespace Dravenco::Python
