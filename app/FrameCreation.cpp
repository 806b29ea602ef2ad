/*
 * Makes view frames whose view receives one extra value, and uses them to open an instrument
 * window in a program-view frame. CreateNewFrameEx wraps the value in a context that the view
 * reads through CreatingContext during its own creation, emptying it when it takes the value over.
 * NewPrgFrame then reads that emptiness to decide who frees the window. InstallInstrumentWindows
 * connects these openers, and the settings export and import, to the instrument windows' hooks.
 */
#include "app/FrameCreation.h"

#include "app/ChildFrm.h"
#include "app/DocTemplates.h"
#include "app/DviDoc.h"
#include "app/PrgDocView.h"
#include "document/DviDocF.h"
#include "document/DviDocIStd.h"
#include "editors/IWFrm.h"
#include "editors/IXFrm.h"
#include "network/InstrPrograms.h"
#include "views/DocumentForExport.h"
#include "views/SettingsCommands.h"

namespace Dravenco {
namespace {

// Points to a local of the running CreateNewFrameEx, so a view may use it only while it is being
// made and must not keep it.
CCreateContextEx* creating = nullptr;

// Publishes the context while the view is made, and hands back what the
// view left of the extra value, however the making ends.
class CreatingScope {
public:
    CreatingScope(CCreateContextEx& context, boost::any& extra) : context_(context), extra_(extra) {
        // Creations can nest: the outer context is remembered here and comes back when the inner
        // scope ends.
        previous_ = creating;
        creating = &context_;
    }
    ~CreatingScope() {
        creating = previous_;
        extra_ = context_.extra_;
    }
    CreatingScope(const CreatingScope&) = delete;
    CreatingScope& operator=(const CreatingScope&) = delete;

private:
    CCreateContextEx& context_;
    boost::any& extra_;
    CCreateContextEx* previous_;
};

}  // namespace

CCreateContextEx* CreatingContext() { return creating; }

wxFrame* MyCMultiDocTemplate::CreateNewFrameEx(wxDocument* document, wxFrame* other, boost::any& extra) {
    if (!GetViewClassInfo()) return nullptr;
    CCreateContextEx context{GetViewClassInfo(), document, this, nullptr, other, extra};
    wxView* view = nullptr;
    {
        // The block ends before the frame is looked up, so extra already holds what the view left;
        // an exception from CreateView writes it back too.
        CreatingScope scope(context, extra);
        view = CreateView(document, wxDOC_SILENT);
    }
    return view ? wxDynamicCast(view->GetFrame(), wxFrame) : nullptr;
}

PrgHost* NewPrgFrame(DviDocIStd& document, std::unique_ptr<InstrWBase> window) {
    auto* doc = dynamic_cast<DviDoc*>(&document.RDviDocF().RDviDoc());
    if (!doc) return nullptr;
    // The any holds a plain pointer, not ownership: until the view empties it, the unique_ptr
    // still frees the window on each early return.
    boost::any extra(window.get());
    // Once the view has taken the window it frees it, also when making the
    // view fails after that.
    const auto releaseIfTaken = [&] {
        // An empty extra means the view has the window, so release drops the pointer without
        // deleting; keeping it would free the window twice.
        if (extra.empty()) (void)window.release();
    };
    wxFrame* frame = nullptr;
    try {
        frame = TheTemplates().pTplPrg_->CreateNewFrameEx(doc, nullptr, extra);
    } catch (...) {
        releaseIfTaken();
        throw;
    }
    releaseIfTaken();
    auto* child = wxDynamicCast(frame, ChildFrm);
    auto* view = child ? dynamic_cast<PrgDocView*>(child->GetView()) : nullptr;
    if (!view || !view->Page()) return nullptr;
    view->Activate(true);
    child->Show();
    view->OnUpdate(nullptr, nullptr);
    return view->Page();
}

void InstallInstrumentWindows() {
    SetPrgFrameOpener(NewPrgFrame);
    IXFrmServices& services = InstalledIXFrmServices();
    // The services pass the document itself, while the settings commands work on what
    // DocumentForExport makes of it, hence these small adapters.
    services.exportSettings = [](const DviDocIStd& document, MBNd& n, int add, int sad, const InsMBPars& settable,
                                 const std::vector<boost::any>& values) {
        ExportSettings(DocumentForExport(document), n, add, sad, settable, values);
    };
    services.importSettings = [](const DviDocIStd& document, MBNd& n, int add, int sad, const InsMBPars& settable,
                                 std::vector<boost::any>& values) {
        return ImportSettings(DocumentForExport(document), n, add, sad, settable, values);
    };
    IWFrmServices& older = InstalledIWFrmServices();
    older.exportSettings = [](const DviDocIStd& document, Node& n, int add, const InstrPars& settable,
                              const std::vector<boost::any>& values) {
        ExportSettings(DocumentForExport(document), n, add, settable, values);
    };
    older.importSettings = [](const DviDocIStd& document, Node& n, int add, const InstrPars& settable,
                              std::vector<boost::any>& values) {
        return ImportSettings(DocumentForExport(document), n, add, settable, values);
    };
    SetInstrProgramHook([](DviDocIStd& document, int32_t add, bool expanded) { OpenIWFrm(document, add, expanded); });
    SetInsMBProgramHook([](DviDocIStd& document, int32_t add, int32_t sad, bool expanded) {
        OpenIXFrm(document, add, sad, expanded);
    });
}

}  // namespace Dravenco
