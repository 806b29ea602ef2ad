#pragma once
// What the core needs of the application before the application shell exists:
// the flag that custom table files are in use, and the program's folder.
#include <string>

namespace Dravenco {

// Set when a custom table file is chosen; nothing in the program clears it
// during the run.
void MarkCustomXmlRes();
bool IsCustomXmlRes();
// For tests, which start the program many times in one process.
void ForgetCustomXmlRes();

// The folder of the running program, without a trailing separator.
std::wstring GetProgramFolder();

}  // namespace Dravenco
