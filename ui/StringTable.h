#pragma once
// The program's string table: the English texts of the menu and system
// commands by command id, as the menus and the status bar take them.
#include <optional>
#include <string>

namespace Dravenco {

std::optional<std::wstring> LoadStringTableText(int id);  // nothing when there is no such id

}  // namespace Dravenco
