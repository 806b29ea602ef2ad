#pragma once
// Where the program and its logs live.
#include <string>

namespace Dravenco {

// Full path of the program file; empty when the system cannot tell.
std::wstring GetModulePath();
// $X571M_LOG_DIR when set, else ${XDG_STATE_HOME:-~/.local/state}/Kaltano,
// created when missing; the program folder when neither can be had.
std::wstring GetLogFolder();
// Where the single-instance lock lives: $XDG_RUNTIME_DIR, else the log folder.
std::wstring GetLockFolder();
// The settings (recent files and the rest):
// ${XDG_CONFIG_HOME:-~/.config}/x571m/x571m.conf, whatever the version;
// empty when no such folder can be made.
std::wstring GetSettingsFile();

}  // namespace Dravenco
