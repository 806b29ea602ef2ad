#pragma once
// Handing files to the desktop and to other programs. None waits for what it
// starts, and all answer true whatever becomes of it.
#include <string>

namespace Dravenco {

// The desktop's "open" of the file (xdg-open).
bool OpenWithShell(std::wstring path);
// Starts the file as a program, its own path as its first argument. Throws
// std::range_error for a name too long (CheckedFileName).
bool FileOpen(std::wstring fileName);
// Starts the program with the file as its argument; throws like FileOpen.
bool FileOpenWith(std::wstring program, std::wstring file);

}  // namespace Dravenco
