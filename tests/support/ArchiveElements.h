#pragma once
// The element sequence of a wide XML archive as the serialization library
// writes it: one element per line, each nesting level one tab deeper.
#include <sstream>
#include <string>
#include <vector>

namespace Dravenco::Testing {

// The names of the direct children of the first element named `parent`.
inline std::vector<std::string> ChildElements(const std::string& xml, const std::string& parent) {
    std::istringstream lines(xml);
    std::string line;
    std::vector<std::string> children;
    size_t depth = std::string::npos;
    while (std::getline(lines, line)) {
        const size_t tabs = line.find_first_not_of('\t');
        if (tabs == std::string::npos || line[tabs] != '<') continue;
        const bool closing = line.compare(tabs, 2, "</") == 0;
        const size_t nameStart = tabs + (closing ? 2 : 1);
        const std::string name = line.substr(nameStart, line.find_first_of(" >/", nameStart) - nameStart);
        if (depth == std::string::npos) {
            if (!closing && name == parent) depth = tabs;
            continue;
        }
        if (tabs <= depth) break;
        if (tabs == depth + 1 && !closing) children.push_back(name);
    }
    return children;
}

}  // namespace Dravenco::Testing
