#include "ui/InputBoxCommands.h"

namespace Dravenco {

// Runs the handler before returning true; an empty handler throws std::bad_function_call, so set
// all three.
bool RouteInputBoxCommand(int id, const InputBoxHandlers& handlers) {
    switch (id) {
        case kInputBoxOk: handlers.ok(); return true;
        case kInputBoxCancel: handlers.cancel(); return true;
        case kInputBoxReset: handlers.reset(); return true;
        default: return false;
    }
}

}  // namespace Dravenco
