/*
 * Holds the AppUi in use as an unowned pointer, so an installed object must outlive its use; the
 * pointer starts at a silent object that answers cancel and picks no file.
 */
#include "app/AppUi.h"

namespace Dravenco {
namespace {

class SilentUi final : public AppUi {
public:
    void MessageBox(const std::wstring&, const std::wstring&, BoxIcon) override {}
    void Beep(AppBeep) override {}
    Answer AskYesNoCancel(const std::wstring&) override { return Answer::cancel; }
    std::wstring PickFile(bool, const std::wstring&, const std::wstring&) override { return L""; }
    void BeginWait() override {}
    void EndWait() override {}
};

SilentUi silent;
AppUi* installed = &silent;

}  // namespace

AppUi& TheUi() { return *installed; }

AppUi* InstallUi(AppUi* ui) {
    AppUi* previous = installed;
    installed = ui ? ui : &silent;
    // Null means the silent default both ways, so handing this result back to InstallUi restores
    // it.
    return previous == &silent ? nullptr : previous;
}

}  // namespace Dravenco
