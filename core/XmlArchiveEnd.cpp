#include "core/XmlArchiveEnd.h"

#include <stdexcept>
#include <string_view>

namespace Dravenco {

void CheckXmlArchiveEnd(Utf8WideIStream& in) {
    // The bytes themselves: the rest of a file may be long, and is never
    // made wide text to be looked at.
    const std::string_view rest = in ? in.Buffer().Unread() : std::string_view();
    const size_t start = rest.find_first_not_of(" \t\r\n");
    const std::string_view end = "</boost_serialization>";
    if (!in || start == std::string_view::npos || rest.substr(start, end.size()) != end)
        throw std::runtime_error("The archive does not end with its closing root element");
    // Whatever follows the archive would be lost at the next save.
    if (rest.find_first_not_of(" \t\r\n", start + end.size()) != std::string_view::npos)
        throw std::runtime_error("Content follows the closing root element of the archive");
}

}  // namespace Dravenco
