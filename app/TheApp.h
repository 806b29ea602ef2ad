#pragma once
// The application: one instance per user, its logs, its tables loaded behind
// the splash, the templates and the main frame; a main loop that no exception
// ends; the stop line at the end.
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/snglinst.h>

#include "app/DocTemplates.h"
#include "app/WxUi.h"

namespace Dravenco {

class TheApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;
    bool OnExceptionInMainLoop() override;

private:
    bool CheckSingleInstance();
    bool BuildWindows();
    std::vector<std::wstring> Arguments() const;

    WxPrompts prompts_;
    std::unique_ptr<wxSingleInstanceChecker> instance_;
    wxDocManager* manager_ = nullptr;  // deleted at the end, with its templates
    std::unique_ptr<TheAppIMFC> parts_;
};

// The document manager of the program: its recent-file list has 16 entries
// under the program's command ids.
wxDocManager* MakeDocManager();
// Installs the document's open action under the scripts' hook.
void InstallDocumentOpenAction();

}  // namespace Dravenco
