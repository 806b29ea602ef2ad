#pragma once
// "Please select a language": the languages of the dictionary in a simple
// combo box (list always shown under an editable field), one entry per
// language as "<id> : <local name>".
#include <string>
#include <vector>

namespace Dravenco {

// In the order of the dictionary's language list.
std::vector<std::wstring> LanguageEntries();

// The entry the dialog opens on: the document's language, or the language in
// use when the document names one the dictionary does not have (the first
// when that is unknown too).
size_t OpeningEntry(unsigned lng, size_t entries, int languageInUse);

// The text confirmed with OK, searched exactly among the entries from the
// first: true, with lng set, only for an entry other than lng's.
bool ChosenLanguage(const std::wstring& selection, const std::vector<std::wstring>& entries, unsigned& lng);

// Runs the dialog; true when another language of the list was chosen, which
// is then in lng.
bool AskLanguage(unsigned& lng);

}  // namespace Dravenco
