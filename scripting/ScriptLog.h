#pragma once
// Log lines of the scripting layer. An activity line begins with a line end
// and is left open, so that the outcome ("done.", "failed.") written later
// ends the same line; an error line is whole.
#include <string>

namespace Dravenco::Python {

void BeginActivityLine(const std::wstring& text);
void EndActivityLine(const std::wstring& outcome);
void ErrorLine(const std::wstring& text);

}  // namespace Dravenco::Python
