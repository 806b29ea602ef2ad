/*
 * Turns the English prompt shown in the status bar into the user's language. The list of ids and
 * tokens is joined with the string table into a map from prompt text to dictionary position, built
 * at the first lookup and then kept. StatusPromptTranslator asks that map about the bar's text and
 * remembers the last text it dealt with, so that its own output is not looked up again.
 */
#include "ui/StatusPrompts.h"

#include <cstdlib>

#include <wx/msgdlg.h>

#include "core/Dictionary.h"
#include "core/TextConvert.h"
#include "ui/StringTable.h"

namespace Dravenco {

// The size is also written in the header and both must change with the list: too many entries do
// not compile, too few leave entries with id 0 and a null token. An id added here needs a
// string-table entry too.
const std::array<StatusPromptId, 66> kStatusPromptIds = {{
    {32771, L"CTW_TBL_ID_EDIT_EDIT"},
    {32772, L"CTW_TBL_ID_EDIT_ADD"},
    {32773, L"CTW_TBL_ID_EDIT_REMOVE"},
    {32775, L"CTW_TBL_ID_EDIT_RX"},
    {32776, L"CTW_TBL_ID_EDIT_TROUBLESHOOT_S_COMM"},
    {32808, L"CTW_TBL_ID_EDIT_LOGIN"},
    {32821, L"CTW_TBL_ID_EDIT_LANGUAGE"},
    {57600, L"CTW_TBL_ID_FILE_NEW"},
    {57601, L"CTW_TBL_ID_FILE_OPEN"},
    {57602, L"CTW_TBL_ID_FILE_CLOSE"},
    {57603, L"CTW_TBL_ID_FILE_SAVE"},
    {57604, L"CTW_TBL_ID_FILE_SAVE_AS"},
    {57605, L"CTW_TBL_ID_FILE_PAGE_SETUP"},
    {57606, L"CTW_TBL_ID_FILE_PRINT_SETUP"},
    {57607, L"CTW_TBL_ID_FILE_PRINT"},
    {57609, L"CTW_TBL_ID_FILE_PRINT_PREVIEW"},
    {57616, L"CTW_TBL_ID_FILE_MRU_FILE1"},
    {57617, L"CTW_TBL_ID_FILE_MRU_FILE2"},
    {57618, L"CTW_TBL_ID_FILE_MRU_FILE3"},
    {57619, L"CTW_TBL_ID_FILE_MRU_FILE4"},
    {57620, L"CTW_TBL_ID_FILE_MRU_FILE5"},
    {57621, L"CTW_TBL_ID_FILE_MRU_FILE6"},
    {57622, L"CTW_TBL_ID_FILE_MRU_FILE7"},
    {57623, L"CTW_TBL_ID_FILE_MRU_FILE8"},
    {57624, L"CTW_TBL_ID_FILE_MRU_FILE9"},
    {57625, L"CTW_TBL_ID_FILE_MRU_FILE10"},
    {57626, L"CTW_TBL_ID_FILE_MRU_FILE11"},
    {57627, L"CTW_TBL_ID_FILE_MRU_FILE12"},
    {57628, L"CTW_TBL_ID_FILE_MRU_FILE13"},
    {57629, L"CTW_TBL_ID_FILE_MRU_FILE14"},
    {57630, L"CTW_TBL_ID_FILE_MRU_FILE15"},
    {57631, L"CTW_TBL_ID_FILE_MRU_FILE16"},
    {57632, L"CTW_TBL_ID_EDIT_CLEAR"},
    {57633, L"CTW_TBL_ID_EDIT_CLEAR_ALL"},
    {57634, L"CTW_TBL_ID_EDIT_COPY"},
    {57635, L"CTW_TBL_ID_EDIT_CUT"},
    {57636, L"CTW_TBL_ID_EDIT_FIND"},
    {57637, L"CTW_TBL_ID_EDIT_PASTE"},
    {57640, L"CTW_TBL_ID_EDIT_REPEAT"},
    {57641, L"CTW_TBL_ID_EDIT_REPLACE"},
    {57642, L"CTW_TBL_ID_EDIT_SELECT_ALL"},
    {57643, L"CTW_TBL_ID_EDIT_UNDO"},
    {57644, L"CTW_TBL_ID_EDIT_REDO"},
    {57648, L"CTW_TBL_ID_WINDOW_NEW"},
    {57649, L"CTW_TBL_ID_WINDOW_ARRANGE"},
    {57650, L"CTW_TBL_ID_WINDOW_CASCADE"},
    {57651, L"CTW_TBL_ID_WINDOW_TILE_HORZ"},
    {57652, L"CTW_TBL_ID_WINDOW_TILE_VERT"},
    {57653, L"CTW_TBL_ID_WINDOW_SPLIT"},
    {57664, L"CTW_TBL_ID_APP_ABOUT"},
    {57665, L"CTW_TBL_ID_APP_EXIT"},
    {57680, L"CTW_TBL_ID_NEXT_PANE"},
    {57681, L"CTW_TBL_ID_PREV_PANE"},
    {59392, L"CTW_TBL_ID_VIEW_TOOLBAR"},
    {59393, L"CTW_TBL_ID_VIEW_STATUS_BAR"},
    {61184, L"CTW_TBL_AFX_IDS_SCSIZE"},
    {61185, L"CTW_TBL_AFX_IDS_SCMOVE"},
    {61186, L"CTW_TBL_AFX_IDS_SCMINIMIZE"},
    {61187, L"CTW_TBL_AFX_IDS_SCMAXIMIZE"},
    {61188, L"CTW_TBL_AFX_IDS_SCNEXTWINDOW"},
    {61189, L"CTW_TBL_AFX_IDS_SCPREVWINDOW"},
    {61190, L"CTW_TBL_AFX_IDS_SCCLOSE"},
    {61202, L"CTW_TBL_AFX_IDS_SCRESTORE"},
    {61203, L"CTW_TBL_AFX_IDS_SCTASKLIST"},
    {61215, L"CTW_TBL_AFX_IDS_MDICHILD"},
    {61445, L"CTW_TBL_AFX_IDS_PREVIEW_CLOSE"},
}};

StringTableMissing::StringTableMissing(int id)
    : std::runtime_error("BuildStatusPromptMap: no string-table entry for id " + IntToStr(id)), id(id) {}

StatusPromptMap BuildStatusPromptMap(const std::function<std::optional<std::wstring>(int)>& loadString) {
    // The map hands the ids to the second loop in ascending order, which decides who wins a shared
    // prompt.
    std::map<int, int> positionOfId;
    for (const StatusPromptId& entry : kStatusPromptIds) positionOfId[entry.id] = TokenPos(entry.token);

    StatusPromptMap prompts;
    for (const auto& [id, position] : positionOfId) {
        const std::optional<std::wstring> text = loadString(id);
        if (!text) throw StringTableMissing(id);
        // The entry holds the prompt, a line feed and the tool tip.
        prompts[text->substr(0, text->find(L'\n'))] = position;
    }
    return prompts;
}

namespace {

const StatusPromptMap& Prompts() {
    // The map is built once. DictBadPos is not caught here: it reaches the caller, and the next
    // call tries to build the map again.
    static const StatusPromptMap prompts = [] {
        try {
            return BuildStatusPromptMap(LoadStringTableText);
        } catch (const StringTableMissing&) {
            wxMessageBox("Error during string table loading. Closing the application", wxMessageBoxCaptionStr, wxOK);
            std::exit(EXIT_FAILURE);
        }
    }();
    return prompts;
}

}  // namespace

std::pair<bool, int> LookupStatusPrompt(const std::wstring& text) {
    const StatusPromptMap& prompts = Prompts();
    const auto found = prompts.find(text);
    if (found == prompts.end()) return {false, 0};
    return {true, found->second};
}

StatusPromptTranslator::StatusPromptTranslator(std::function<std::pair<bool, int>(const std::wstring&)> lookup)
    : lookup_(std::move(lookup)) {}

std::optional<std::wstring> StatusPromptTranslator::Replacement(const std::wstring& current) {
    // The bar may ask again with an unchanged text, which ends here without a lookup.
    if (current.empty() || current == lastSet_) return std::nullopt;
    const auto [found, position] = lookup_(current);
    if (!found) {
        // Unknown texts are remembered too, so they are looked up once while they stay in the bar.
        lastSet_ = current;
        return std::nullopt;
    }
    // Has to be the very text the bar will show: when it comes back as `current`, the first test
    // stops it from being treated as a new prompt.
    lastSet_ = TranslateAt(position);
    return lastSet_;
}

}  // namespace Dravenco
