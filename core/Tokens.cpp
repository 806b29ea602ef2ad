/*
 * Defines the token constants and the registry that each of them joins while it is being
 * initialised. The two list headers, which Tokens.h expands into extern declarations, are expanded
 * here into definitions whose initialisers call the registry.
 */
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
    // A token registered three times is listed twice: the first insertion succeeds and each later
    // one is a repeat.
    if (!registered_.insert(text).second) repeated_.push_back(text);
    return text;
}

std::wstring TokenRegistry::RegisterOwn(std::wstring text, BuiltInTexts texts) {
    // Copies the key, since text is moved from on the next line; a repeated token keeps its first
    // texts.
    own_.try_emplace(text, std::move(texts));
    return Register(std::move(text));
}

std::wstring TokenRegistry::RepeatedList() const {
    std::wstring list;
    for (const auto& token : repeated_) list += L"'" + token + L"',";
    // Drops the comma after the last entry: 'A','B', becomes 'A','B'.
    if (!list.empty()) list.pop_back();
    return list;
}

std::wstring RegisterToken(std::wstring text) { return TheRegistry().Register(std::move(text)); }
std::wstring RegisterOwnToken(std::wstring text, BuiltInTexts texts) {
    return TheRegistry().RegisterOwn(std::move(text), std::move(texts));
}
std::wstring RepeatedTokenList() { return TheRegistry().RepeatedList(); }
const std::set<std::wstring>& RegisteredTokens() { return TheRegistry().Registered(); }
const std::map<std::wstring, BuiltInTexts>& OwnTokens() { return TheRegistry().Own(); }

#define X571M_TOKEN(identifier) const std::wstring identifier = RegisterToken(L## #identifier);
#define X571M_OWN_TOKEN(identifier, english, italian) \
    const std::wstring identifier = RegisterOwnToken(L## #identifier, {english, italian});
#include "core/TokenList.h"
#include "core/OwnTokenList.h"
#undef X571M_OWN_TOKEN
#undef X571M_TOKEN

}  // namespace Dravenco
