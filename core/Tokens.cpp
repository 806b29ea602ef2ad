#include "core/Tokens.h"

namespace Dravenco {
namespace {

// Reached through a function so that it exists before the first token
// registers, whatever the order in which the program's statics are built.
TokenRegistry& TheRegistry() {
    static TokenRegistry registry;
    return registry;
}

}  // namespace

std::wstring TokenRegistry::Register(std::wstring text) {
    if (!registered_.insert(text).second) repeated_.push_back(text);
    return text;
}

std::wstring TokenRegistry::RepeatedList() const {
    std::wstring list;
    for (const auto& token : repeated_) list += L"'" + token + L"',";
    if (!list.empty()) list.pop_back();
    return list;
}

std::wstring RegisterToken(std::wstring text) { return TheRegistry().Register(std::move(text)); }
std::wstring RepeatedTokenList() { return TheRegistry().RepeatedList(); }
const std::set<std::wstring>& RegisteredTokens() { return TheRegistry().Registered(); }

#define X571M_TOKEN(identifier) const std::wstring identifier = RegisterToken(L## #identifier);
#include "core/TokenList.h"
#undef X571M_TOKEN

}  // namespace Dravenco
