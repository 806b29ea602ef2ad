#pragma once
// The translation tokens: constants whose value is their own identifier,
// passed to Translate. Each registers itself while the program's statics are
// built; the start-up checks then refuse a token registered twice and one that
// the dictionary's token list lacks, but for the program's own tokens, which
// carry built-in texts for a dictionary that lacks them. The registry lives
// with the tokens, so a program that asks it anything holds every token.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Dravenco {

struct BuiltInTexts {
    std::wstring english;
    std::wstring italian;
};

// Every token registered, and each registration that repeated one.
class TokenRegistry {
public:
    // Gives back the text, which initialises the token's constant.
    std::wstring Register(std::wstring text);
    // One of the program's own tokens, with the texts it takes where a dictionary lacks it.
    std::wstring RegisterOwn(std::wstring text, BuiltInTexts texts);
    // Each repeated registration as "'" + token + "'", joined by ",".
    std::wstring RepeatedList() const;
    const std::set<std::wstring>& Registered() const { return registered_; }
    const std::map<std::wstring, BuiltInTexts>& Own() const { return own_; }

private:
    std::set<std::wstring> registered_;
    std::map<std::wstring, BuiltInTexts> own_;
    std::vector<std::wstring> repeated_;
};

// The program's own registry, which every token constant joins.
std::wstring RegisterToken(std::wstring text);
std::wstring RegisterOwnToken(std::wstring text, BuiltInTexts texts);
std::wstring RepeatedTokenList();
const std::set<std::wstring>& RegisteredTokens();  // the program's own ones included
const std::map<std::wstring, BuiltInTexts>& OwnTokens();

#define X571M_TOKEN(identifier) extern const std::wstring identifier;
#define X571M_OWN_TOKEN(identifier, english, italian) extern const std::wstring identifier;
#include "core/TokenList.h"
#include "core/OwnTokenList.h"
#undef X571M_OWN_TOKEN
#undef X571M_TOKEN

}  // namespace Dravenco
