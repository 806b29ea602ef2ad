#pragma once
// Handing files to the desktop and to other programs. None waits for what it
// starts, and once it has started something each answers true whatever
// becomes of it.
#include <string>

namespace Dravenco {

// Whether the desktop's opener (xdg-open) is an executable in the PATH.
bool DesktopOpenerFound();
// The desktop's "open" of the file (xdg-open). Without an opener the user is
// told so in a message box and the answer is false.
bool OpenWithShell(std::wstring path);
// Starts the file as a program, its own path as its first argument. Throws
// std::range_error for a name too long (CheckedFileName).
bool FileOpen(std::wstring fileName);
// Starts the program with the file as its argument; throws like FileOpen.
bool FileOpenWith(std::wstring program, std::wstring file);

}  // namespace Dravenco
