#pragma once
// The multi-language dictionary of user-interface texts. Code names a text by
// a "CTW_" token; the catalogue tables name texts by token and keep the
// token's position. Filled once at start-up from the tables "tblLng.xml",
// "tblToTranslate.xml" and one translation table per language, read-only after.
#include <string>
#include <utility>
#include <vector>

namespace Dravenco {

// Thrown by value; not standard exceptions.
struct DictError {};
struct DictBadPos : DictError {};   // a token name that is not in the token list
struct DictNotInit : DictError {};  // a language table with another number of rows than the token list

using Language = std::pair<std::wstring, std::wstring>;  // language id, local name

// Reads the tables from folder + "/XML/"; false (the reasons in the error log)
// when a table yields no document or holds a row it cannot use. Verbose
// writes what was read to the activity log.
bool LoadDictionary(std::wstring folder, bool verbose);

// Every registered token is known: each that every dictionary holds is in the
// token list, and the program's own ones that the tables lack were given
// their built-in texts (Tokens.h) by the loading.
bool DictionaryComplete();

const std::wstring& Translate(const std::wstring& token);   // throws DictBadPos
// The text of `token` with "%1" ... "%9" replaced by the pieces, so that each
// language puts them where its word order wants them; a number without a piece
// stays as written.
std::wstring Translate(const std::wstring& token, const std::vector<std::wstring>& pieces);
// One of the program's own texts: translated once a dictionary is loaded, its
// built-in English text before (the engine reads files without one).
std::wstring OwnText(const std::wstring& token, const std::vector<std::wstring>& pieces = {});
int TokenPos(const std::wstring& token);                      // throws DictBadPos
std::pair<bool, int> FindTokenPos(const std::wstring& token); // position 0 when not found
bool IsTokenKnown(std::wstring token);
// Positions as TokenPos gives them; one outside the tables throws std::out_of_range.
const std::wstring& TranslateAt(int position);
const std::wstring& TranslationAt(int position, int language);
std::wstring TranslationOf(const std::wstring& token, int language);  // throws DictBadPos

std::vector<Language> GetLanguages();
int GetLanguage();
// An index outside the language list (a negative one too) selects language 0.
void SetLanguage(int language);

}  // namespace Dravenco
