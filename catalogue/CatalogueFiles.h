#pragma once
// Where the catalogue's table files lie, and the numbers of the verbose output.
#include <cstddef>
#include <string>

namespace Dravenco {

// The table file in the folder "XML" below the given folder.
std::wstring TablePath(const std::wstring& folder, const std::wstring& fileName);

// A count of rows in decimal, as the verbose output writes it.
std::wstring CountText(std::size_t count);

}  // namespace Dravenco
