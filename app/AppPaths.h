#pragma once
// Where the program and its logs live.
#include <string>

namespace Dravenco {

// Full path of the program file; empty when the system cannot tell.
std::wstring GetModulePath();
// $X571M_LOG_DIR when set, else ${XDG_STATE_HOME:-~/.local/state}/Kaltano,
// created when missing; the program folder when neither can be had.
std::wstring GetLogFolder();

}  // namespace Dravenco
