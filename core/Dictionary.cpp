/*
 * Loads the user-interface texts of all languages into one process-wide state and looks them up by
 * token or by position. Loading runs in a fixed order: the language list sets how many text tables
 * there are, the token list sets their length and the position of each token, and each language
 * table then fills its slots. The program's own tokens that are still absent are appended last. A
 * lookup turns the token into its position and reads that slot in the table of the current
 * language.
 */
#include "core/Dictionary.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>
#include <sstream>
#include <stdexcept>

#include "core/ConstFiles.h"
#include "core/LogStreams.h"
#include "core/Manifest.h"
#include "core/Tokens.h"
#include "core/XmlParse.h"
#include "core/XmlRows.h"

namespace Dravenco {
namespace {

// Filled by the window thread at start-up and only read afterwards; the
// current language alone changes while other threads look texts up.
struct DictionaryState {
    // Token to its index in every inner vector of translations; the index is the row number in the
    // token list, or a later number for an appended own token.
    std::unordered_map<std::wstring, int> positions;
    std::vector<Language> languages;
    // Indexed by language first, in the order of languages, then by token position. All inner
    // vectors must keep the same length, since one position serves them all.
    std::vector<std::vector<std::wstring>> translations;
    // Atomic because it may be written while other threads read it; the containers have no such
    // protection and must not change once lookups run in other threads.
    std::atomic<int> current{0};
};

// Built on the first call, so it exists even when a lookup comes from another global object's
// construction.
DictionaryState& Dict() {
    static DictionaryState state;
    return state;
}

// The verbose check reads this token's texts in every language.
const std::wstring kSampleToken = L"CTW_IE_man_in_room";

void LogBadTable(const std::wstring& path, const std::wstring& what) {
    LogError(L"Dictionary table '" + path + L"': " + what + L"\n");
}

// A language id becomes part of a file name, so it may not name a folder.
bool IsPlainLanguageId(const std::wstring& id) {
    return !id.empty() && id.find_first_of(L"/\\") == std::wstring::npos && id.find(L'\0') == std::wstring::npos;
}

bool ReadLanguages(const std::wstring& path, bool verbose) {
    const XmlParseResult parsed = ParseXmlFile(path);
    if (!parsed.Document()) return false;
    const auto rows = TableRows(*parsed.Document(), L"lng");
    std::vector<Language> languages(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto id = RowField(*rows[i], L"lngId");
        const auto local = RowField(*rows[i], L"lngLoc");
        // A missing field is refused, but an empty local name passes; only the id is checked
        // further, because it goes into file names.
        if (!id || !local) {
            LogBadTable(path, L"row " + std::to_wstring(i) + L" lacks \"lngId\" or \"lngLoc\"");
            return false;
        }
        if (!IsPlainLanguageId(*id)) {
            LogBadTable(path, L"row " + std::to_wstring(i) + L" has the language id '" + *id +
                                  L"', which may not be empty or hold a path separator");
            return false;
        }
        languages[i] = {*id, *local};
    }
    if (verbose) {
        std::wostringstream text;
        text << L"\n    language list parsed with nr. " << languages.size() << L" elements:\n";
        for (size_t i = 0; i < languages.size(); ++i)
            text << L"        " << i << L": " << languages[i].first << L" ---- " << languages[i].second << L"\n";
        LogActivity(text.str());
    }
    // Stored only after every row has passed, so a bad row leaves the language list empty.
    Dict().languages = std::move(languages);
    return true;
}

bool ReadTokenList(const std::wstring& path, bool verbose) {
    const XmlParseResult parsed = ParseXmlFile(path);
    if (!parsed.Document()) return false;
    const auto rows = TableRows(*parsed.Document(), L"tokId");
    DictionaryState& dict = Dict();
    // Gives each language one empty slot per token. The outer vector must already have its size,
    // one entry per language.
    for (auto& translations : dict.translations) translations.assign(rows.size(), std::wstring());
    dict.positions.reserve(rows.size());
    std::wostringstream text;
    if (verbose) text << L"    token list parsed with nr. " << rows.size() << L" elements.\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        std::wstring token = FirstChildText(*rows[i]);
        if (token.empty()) {
            LogBadTable(path, L"row " + std::to_wstring(i) + L" names no token");
            return false;
        }
        if (verbose) text << L"        " << i << L": " << token << L"\n";
        // A token listed twice keeps its last row: in rows 3 and 7 it gets position 7, and slot 3
        // remains unused.
        dict.positions.insert_or_assign(std::move(token), static_cast<int>(i));
    }
    if (verbose) LogActivity(text.str());
    return true;
}

bool ReadLanguageTable(const XmlTableChoice& table, size_t language, bool verbose) {
    const std::wstring& path = table.path;
    const XmlParseResult parsed = ParseXmlFile(table);
    if (!parsed.Document()) return false;
    const auto rows = TableRows(*parsed.Document(), L"trTok");
    std::vector<std::wstring>& translations = Dict().translations[language];
    // A count mismatch is thrown, not returned as false, so it passes through LoadDictionary to
    // its caller.
    if (rows.size() != translations.size()) throw DictNotInit();
    std::wostringstream text;
    if (verbose) text << L"    single language parsed with nr. " << rows.size() << L" elements.\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto token = RowField(*rows[i], L"tokRef");
        const auto translation = RowField(*rows[i], L"tokTr");
        if (!token || !translation) {
            LogBadTable(path, L"row " + std::to_wstring(i) + L" lacks \"tokRef\" or \"tokTr\"");
            return false;
        }
        // An empty translation is stored as "_", so that the text still leaves a visible mark.
        std::wstring shown = translation->empty() ? L"_" : std::move(*translation);
        if (verbose) text << L"        " << i << L" : " << *token << L"\t" << shown << L"\n";
        // The slot comes from the token, not from the row number, so a language table may list its
        // rows in another order. A token absent from the token list throws DictBadPos.
        translations[static_cast<size_t>(TokenPos(*token))] = std::move(shown);
    }
    if (verbose) LogActivity(text.str());
    return true;
}

void LogSampleToken() {
    const auto [known, position] = FindTokenPos(kSampleToken);
    if (!known) return;
    std::wostringstream text;
    text << L"\n    token '" << kSampleToken << L"' is at position " << position << L" and is translated as:\n";
    for (size_t j = 0; j < Dict().languages.size(); ++j)
        text << L"        " << j << L": " << Dict().translations[j][static_cast<size_t>(position)] << L"\n";
    text << L"\n";
    LogActivity(text.str());
}

// A site's tables written before the program's own tokens existed lack them:
// each such token takes its built-in text, and one line names them all.
void AddMissingOwnTokens() {
    DictionaryState& dict = Dict();
    int next = 0;  // the token list's row count
    // The last row always keeps its own position, since later duplicates win, so the highest
    // position plus one is the row count; an empty list gives 0.
    for (const auto& [token, position] : dict.positions) next = std::max(next, position + 1);
    std::wstring missing;
    for (const auto& [token, texts] : OwnTokens()) {
        if (dict.positions.contains(token)) continue;
        // The new position must equal the length of every inner vector, because the texts are
        // appended with push_back. With 500 rows the first missing token gets 500, and its texts
        // land at index 500.
        dict.positions[token] = next++;
        for (size_t i = 0; i < dict.languages.size(); ++i)
            dict.translations[i].push_back(dict.languages[i].first == L"IT" ? texts.italian : texts.english);
        missing += (missing.empty() ? L"" : L", ") + token;
    }
    if (!missing.empty())
        LogActivity(L"Dictionary: the tables lack the program's own tokens " + missing +
                    L"; their built-in texts are shown\n");
}

}  // namespace

// Clears everything first, so a failed load does not bring back the earlier dictionary, and
// references returned by earlier lookups become invalid.
bool LoadDictionary(std::wstring folder, bool verbose) {
    DictionaryState& dict = Dict();
    dict.positions.clear();
    dict.languages.clear();
    dict.translations.clear();
    dict.current = 0;

    if (!ReadLanguages(folder + CW_XML_tblLng, verbose)) return false;
    // Must come before the token list is read, which sizes only the inner vectors that exist by
    // then.
    dict.translations.resize(dict.languages.size());
    if (!ReadTokenList(folder + CW_XML_tblToTranslate, verbose)) return false;
    for (size_t i = 0; i < dict.languages.size(); ++i) {
        const std::wstring suffix = dict.languages[i].first + CW_XML_Extension;
        const XmlTableChoice table = ChooseXmlFile(folder + CW_XML_chkTrTo + suffix, folder + CW_XML_tblTrTo + suffix);
        if (!ReadLanguageTable(table, i, verbose)) return false;
    }
    // Must follow all language tables: it lengthens the vectors, and ReadLanguageTable compares
    // their length with its row count.
    AddMissingOwnTokens();
    if (verbose) LogSampleToken();
    return true;
}

bool DictionaryComplete() {
    for (const auto& token : RegisteredTokens())
        if (!IsTokenKnown(token)) return false;
    return true;
}

// The reference points into the table itself. A later SetLanguage does not change the text it
// refers to; it affects only new lookups.
const std::wstring& Translate(const std::wstring& token) { return TranslateAt(TokenPos(token)); }

namespace {

// Scans once from left to right, and inserted pieces are not scanned again. "%2 of %1" with the
// pieces "a" and "b" gives "b of a". One digit is read, so "%12" becomes the first piece followed
// by "2".
std::wstring Filled(const std::wstring& text, const std::vector<std::wstring>& pieces) {
    std::wstring filled;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t next = i + 1 < text.size() ? text[i + 1] : L'\0';
        // The value pieces.size() means that no placeholder starts here; a number beyond the given
        // pieces fails the next test in the same way and is copied as written.
        const size_t piece = text[i] == L'%' && next >= L'1' && next <= L'9' ? size_t(next - L'1') : pieces.size();
        if (piece < pieces.size()) {
            filled += pieces[piece];
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

}  // namespace

std::wstring Translate(const std::wstring& token, const std::vector<std::wstring>& pieces) {
    return Filled(Translate(token), pieces);
}

std::wstring OwnText(const std::wstring& token, const std::vector<std::wstring>& pieces) {
    if (FindTokenPos(token).first) return Translate(token, pieces);
    // Reached only while the token is not in the dictionary; a token that is not one of the
    // program's own either makes at() throw std::out_of_range.
    return Filled(OwnTokens().at(token).english, pieces);
}

int TokenPos(const std::wstring& token) {
    const auto [known, position] = FindTokenPos(token);
    if (!known) throw DictBadPos();
    return position;
}

// The flag is needed because position 0 is also the valid position of the first token.
std::pair<bool, int> FindTokenPos(const std::wstring& token) {
    const auto& positions = Dict().positions;
    const auto found = positions.find(token);
    if (found == positions.end()) return {false, 0};
    return {true, found->second};
}

bool IsTokenKnown(std::wstring token) { return FindTokenPos(token).first; }

const std::wstring& TranslateAt(int position) { return TranslationAt(position, Dict().current); }

const std::wstring& TranslationAt(int position, int language) {
    const auto& translations = Dict().translations;
    if (language < 0 || static_cast<size_t>(language) >= translations.size() || position < 0 ||
        static_cast<size_t>(position) >= translations[static_cast<size_t>(language)].size())
        throw std::out_of_range("No text at position " + std::to_string(position) + " of language " +
                                std::to_string(language) + " in TranslationAt");
    return translations[static_cast<size_t>(language)][static_cast<size_t>(position)];
}

std::wstring TranslationOf(const std::wstring& token, int language) {
    return TranslationAt(TokenPos(token), language);
}

std::vector<Language> GetLanguages() { return Dict().languages; }

int GetLanguage() { return Dict().current; }

void SetLanguage(int language) {
    DictionaryState& dict = Dict();
    // As unsigned, -1 becomes a very large number, so this one comparison catches negative indexes
    // too. With an empty list the result is 0, and a lookup then throws.
    dict.current = static_cast<unsigned>(language) < dict.languages.size() ? language : 0;
}

}  // namespace Dravenco
