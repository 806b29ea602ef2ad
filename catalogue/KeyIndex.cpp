/*
 * Writes a comma after every key, then drops the last one unless the list is empty.
 */
#include "catalogue/KeyIndex.h"

namespace Dravenco {

std::wstring RepetitionList(const std::vector<std::wstring>& keys) {
    std::wstring list;
    for (const auto& key : keys) list += L"'" + key + L"',";
    if (!list.empty()) list.pop_back();
    return list;
}

}  // namespace Dravenco
