#include "core/Tokens.h"

#include <vector>

namespace Dravenco {
namespace {

// Reached through a function so that it exists before the first token
// registers, whatever the order in which the program's statics are built.
struct Registry {
    std::set<std::wstring> registered;
    std::vector<std::wstring> repeated;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

std::wstring RegisterToken(std::wstring text) {
    Registry& registry = TheRegistry();
    if (!registry.registered.insert(text).second) registry.repeated.push_back(text);
    return text;
}

std::wstring RepeatedTokenList() {
    std::wstring list;
    for (const auto& token : TheRegistry().repeated) list += L"'" + token + L"',";
    if (!list.empty()) list.pop_back();
    return list;
}

const std::set<std::wstring>& RegisteredTokens() { return TheRegistry().registered; }

#define X571M_TOKEN(identifier) const std::wstring identifier = RegisterToken(L## #identifier);
#include "core/TokenList.h"
#undef X571M_TOKEN

}  // namespace Dravenco
