#include "core/XmlArchiveEnd.h"

#include <iterator>
#include <stdexcept>
#include <string>

namespace Dravenco {

void CheckXmlArchiveEnd(std::wistream& in) {
    const auto position = in.tellg();
    const std::wstring rest{std::istreambuf_iterator<wchar_t>(in), std::istreambuf_iterator<wchar_t>()};
    in.clear();
    in.seekg(position);
    const size_t start = rest.find_first_not_of(L" \t\r\n");
    const std::wstring end = L"</boost_serialization>";
    if (position == std::wistream::pos_type(-1) || start == std::wstring::npos || rest.compare(start, end.size(), end) != 0)
        throw std::runtime_error("The archive does not end with its closing root element");
    // Whatever follows the archive would be lost at the next save.
    if (rest.find_first_not_of(L" \t\r\n", start + end.size()) != std::wstring::npos)
        throw std::runtime_error("Content follows the closing root element of the archive");
}

}  // namespace Dravenco
