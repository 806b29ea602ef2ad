#include "document/DocSignalHook.h"

#include "document/DviDocIStd.h"

namespace Dravenco {
namespace {

// Installed on the window thread before any document opens; read there only.
PostSignalHook installedHook;

}  // namespace

void PostSignalDo(const DviDocIStd* document, int adS, DocSignal signal) { document->EmitSignal(adS, signal); }

void SetPostSignalHook(PostSignalHook hook) { installedHook = std::move(hook); }

void RunPostSignalHook(const PostSignalDoArgs& args) {
    if (installedHook) installedHook(args);
    else PostSignalDo(args.doc_, args.adS_, args.sig_);
}

}  // namespace Dravenco
