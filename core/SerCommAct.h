#pragma once
// The sink of the progress texts of every serial transfer. A transfer gets a
// pointer to it from its caller (null: nobody listens) and never owns it.
#include <functional>
#include <string>

namespace SerComm {

enum ActionType { atDetail = 0, atMsg = 1, atWarn = 2, atErr = 3 };

struct SerCommAct {
    std::function<void(ActionType, const std::wstring&)> fun_;
};

// Hands one text, unchanged, to the sink on the calling thread. A sink with an
// empty function throws std::bad_function_call.
inline void Act(SerCommAct* sink, ActionType type, const std::wstring& text) {
    if (sink) sink->fun_(type, text);
}

}  // namespace SerComm
