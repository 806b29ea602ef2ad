#pragma once
// The buttons of the small input boxes built at run time: OK, Cancel, and
// Reset, which copies the box's initial value back into its edited value and
// refills the controls from it.
#include <functional>

namespace Dravenco {

inline constexpr int kInputBoxOk = 9000;
inline constexpr int kInputBoxCancel = 9001;
inline constexpr int kInputBoxReset = 9002;

struct InputBoxHandlers {
    std::function<void()> ok;
    std::function<void()> cancel;
    std::function<void()> reset;
};

// False when the id is none of the three.
bool RouteInputBoxCommand(int id, const InputBoxHandlers& handlers);

}  // namespace Dravenco
