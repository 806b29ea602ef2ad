#pragma once
// Every translation token registers itself here while the program's statics
// are built; the start-up checks then refuse a token registered twice and one
// that the dictionary's token list lacks.
#include <set>
#include <string>

namespace Dravenco {

// The value that initialises the token's constant (the text itself).
std::wstring RegisterToken(std::wstring text);

// Each repeated registration as "'" + token + "'", joined by ",".
std::wstring RepeatedTokenList();

const std::set<std::wstring>& RegisteredTokens();

}  // namespace Dravenco
