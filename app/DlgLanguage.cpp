/*
 * Lets the user pick a dictionary language and hands it back as an index into the dictionary's
 * list. AskLanguage puts the opening text into selection_, runs the dialog, and has ChosenLanguage
 * turn the confirmed text back into an index. The dialog copies the entries once when it is
 * constructed, so the text is searched in the same list it was offered from.
 */
#include "app/DlgLanguage.h"

#include <wx/combobox.h>

#include "core/Dictionary.h"
#include "editors/SmallTemplates.h"
#include "editors/TemplateDialog.h"
#include "editors/templates/InterfWin.h"
#include "editors/templates/WinConstants.h"
#include "ui/DlgControls.h"

namespace Dravenco {

using namespace Win;
using namespace SmallTemplates;

namespace {

constexpr int kLanguageCombo = 1001;
constexpr uint32_t kSimpleCombo = 1;  // list always open, typed text allowed

// The title and button captions given here are replaced by translations in OnInitDialog.
VUC LanguageTemplate() {
    std::vector<InterfItem> items{Container(L"Please select a language", 179, 75)};
    items.push_back(Control(IDOK, CLS_BUTTON, WS_TABSTOP | BS_DEFPUSHBUTTON, L"OK", 135, 7, 31, 14));
    items.push_back(Control(IDCANCEL, CLS_BUTTON, WS_TABSTOP, L"Cancel", 135, 24, 31, 14));
    items.push_back(
        Control(kLanguageCombo, CLS_COMBOBOX, WS_TABSTOP | WS_VSCROLL | kSimpleCombo, L"", 7, 7, 118, 61));
    return InterfWin(std::move(items)).WinTemplate();
}

class DlgLanguage : public TemplateDialog {
public:
    DlgLanguage() : TemplateDialog(LanguageTemplate()), entries_(LanguageEntries()) {}

    const std::vector<std::wstring>& Entries() const { return entries_; }
    // Carries the text both ways: set before DoModal, it fills the edit field, and after saving it
    // holds what the user picked or typed.
    std::wstring selection_;

protected:
    void OnInitDialog() override {
        TemplateDialog::OnInitDialog();
        wxDialog* window = GetWindow();
        window->SetTitle(Translate(L"CTW_ID_PLS_SEL_LNG"));
        EditSetText(window, IDOK, Translate(L"CTW_OK"));
        EditSetText(window, IDCANCEL, Translate(L"CTW_Cancel"));
        wxComboBox& combo = Combo();
        for (const std::wstring& entry : entries_) combo.Append(entry);
        combo.SetValue(selection_);
    }
    void DoDataExchange(DataExchange& dx) override {
        // Only saving is handled here; OnInitDialog has already filled the combo box.
        if (dx.saveAndValidate) selection_ = Combo().GetValue().ToStdWstring();
    }

private:
    wxComboBox& Combo() const {
        auto* combo = dynamic_cast<wxComboBox*>(DlgItem(GetWindow(), kLanguageCombo));
        if (!combo) throw BadDlgItem("no combo box");
        return *combo;
    }

    std::vector<std::wstring> entries_;
};

}  // namespace

// An entry's position is the number that lng holds, so skipping or sorting entries would select
// the wrong language.
std::vector<std::wstring> LanguageEntries() {
    std::vector<std::wstring> entries;
    for (const Language& language : GetLanguages()) entries.push_back(language.first + L" : " + language.second);
    return entries;
}

size_t OpeningEntry(unsigned lng, size_t entries, int languageInUse) {
    // With 3 entries and lng 5, a language in use of 1 gives 1, and one of -1 gives 0. With no
    // entries the result is still 0, which is then no valid index.
    if (lng < entries) return lng;
    return languageInUse >= 0 && static_cast<size_t>(languageInUse) < entries ? static_cast<size_t>(languageInUse) : 0;
}

bool ChosenLanguage(const std::wstring& selection, const std::vector<std::wstring>& entries, unsigned& lng) {
    // The first match decides, so of two equal texts the later one cannot be chosen. Typed text
    // that matches no entry ends in false with lng unchanged.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] != selection) continue;
        if (i == lng) return false;
        lng = static_cast<unsigned>(i);
        return true;
    }
    return false;
}

bool AskLanguage(unsigned& lng) {
    DlgLanguage dialog;
    // Must come before the indexing below, which needs at least one entry.
    if (dialog.Entries().empty()) return false;
    dialog.selection_ = dialog.Entries()[OpeningEntry(lng, dialog.Entries().size(), GetLanguage())];
    if (dialog.DoModal() != IDOK) return false;
    return ChosenLanguage(dialog.selection_, dialog.Entries(), lng);
}

}  // namespace Dravenco
