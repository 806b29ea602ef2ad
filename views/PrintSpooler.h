#pragma once
// Handing a PostScript file to the machine's print system, through its own
// command ("lpr", else "lp") with an argument vector; why nothing was
// printed, in the operator's words, when it could not be.
#include <optional>
#include <string>

namespace Dravenco {

// The print system's command as found on PATH; none on a machine without one.
std::optional<std::string> PrintCommand();

// Empty when the print system took the file; else the message that says why
// nothing was printed.
std::wstring SpoolPostScript(const std::string& command, const std::string& file);

}  // namespace Dravenco
