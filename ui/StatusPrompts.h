#pragma once
// The status bar shows the prompts of highlighted menu and system commands in
// the user's language: the prompts, taken from the string table in English,
// lead to the dictionary positions of their translations.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace Dravenco {

struct StatusPromptId {
    int id;
    const wchar_t* token;
};
// In ascending id order: where two ids share a prompt, the higher one wins.
extern const std::array<StatusPromptId, 66> kStatusPromptIds;

using StatusPromptMap = std::map<std::wstring, int>;  // prompt text → dictionary position

// A string-table entry of an id that should be there.
struct StringTableMissing : std::runtime_error {
    explicit StringTableMissing(int id);
    int id;
};

// Throws StringTableMissing, and DictBadPos for a token the dictionary lacks.
StatusPromptMap BuildStatusPromptMap(const std::function<std::optional<std::wstring>(int)>& loadString);

// Built from the program's string table at the first call. A missing entry
// tells the user and ends the process: the status bar could not work.
std::pair<bool, int> LookupStatusPrompt(const std::wstring& text);  // position 0 when not found

// The status bar's paint handling: which text to show in place of the bar's.
class StatusPromptTranslator {
public:
    explicit StatusPromptTranslator(std::function<std::pair<bool, int>(const std::wstring&)> lookup = LookupStatusPrompt);
    // The translation to set, or nothing when the bar's text stays. A text
    // set here is not translated again, so a language change shows at the
    // next prompt.
    std::optional<std::wstring> Replacement(const std::wstring& current);

private:
    std::function<std::pair<bool, int>(const std::wstring&)> lookup_;
    std::wstring lastSet_;
};

}  // namespace Dravenco
