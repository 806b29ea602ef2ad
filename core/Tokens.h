#pragma once
// The translation tokens: constants whose value is their own identifier,
// passed to Translate. Each registers itself while the program's statics are
// built; the start-up checks then refuse a token registered twice and one that
// the dictionary's token list lacks. The registry lives with the tokens, so a
// program that asks it anything holds every token.
#include <set>
#include <string>
#include <vector>

namespace Dravenco {

// Every token registered, and each registration that repeated one.
class TokenRegistry {
public:
    // Gives back the text, which initialises the token's constant.
    std::wstring Register(std::wstring text);
    // Each repeated registration as "'" + token + "'", joined by ",".
    std::wstring RepeatedList() const;
    const std::set<std::wstring>& Registered() const { return registered_; }

private:
    std::set<std::wstring> registered_;
    std::vector<std::wstring> repeated_;
};

// The program's own registry, which every token constant joins.
std::wstring RegisterToken(std::wstring text);
std::wstring RepeatedTokenList();
const std::set<std::wstring>& RegisteredTokens();

#define X571M_TOKEN(identifier) extern const std::wstring identifier;
#include "core/TokenList.h"
#undef X571M_TOKEN

}  // namespace Dravenco
