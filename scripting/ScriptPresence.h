#pragma once
// Whether a hook script exists, remembered for a few seconds: the signal hook
// runs at least once a second and must not look at the disk on every call,
// yet a script the operator adds while the program runs is seen soon after.
#include <ctime>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Dravenco::Python {

class ScriptPresence {
public:
    static constexpr time_t kRecheckSeconds = 2;

    bool Exists(const std::wstring& file);

private:
    struct Seen {
        bool exists;
        time_t checked;
    };
    std::mutex mutex_;
    std::unordered_map<std::wstring, Seen> seen_;
};

}  // namespace Dravenco::Python
