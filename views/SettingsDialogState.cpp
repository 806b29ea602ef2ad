/*
 * Holds the request behind each settings dialog: the export constructor fills in the instrument,
 * the Browse methods replace file names, and Result returns a copy with the acceptance decided.
 */
#include "views/SettingsDialogState.h"

#include <stdexcept>

#include "network/NetAddressLists.h"
#include "network/MBNd.h"
#include "network/Node.h"
#include "views/SettingsPickers.h"

namespace Dravenco {

SettingExportState::SettingExportState(const InstrNet& network, int add, int sad) {
    args.add_ = add;
    args.sad_ = sad;
    // Exactly one of sub_ and node_ gets set, and BrowseTarget chooses its picker by sub_. The
    // instruments they point to must outlive this state.
    if (sad != 0) {
        sub_ = &GetPresent(network, add, sad);
        args.model_ = sub_->NodeInsMB().Code();
        args.name_ = sub_->NOpt().nm_.Ref();
    } else {
        node_ = &network.GetPresent(add);
        args.model_ = node_->NodeInstr().Code();
        args.name_ = node_->NOpt().nm_.Ref();
    }
}

void SettingExportState::BrowseTemplate() { args.template_ = PickFileNameForExcelTemplate(); }

void SettingExportState::BrowseTarget() {
    try {
        // A picker that throws does so before the assignment, so the old name survives.
        args.saveAs_ = sub_ ? PickFileNameForExcelExport(*sub_, args.add_, args.sad_)
                            : PickFileNameForExcelExport(*node_, args.add_);
    } catch (const std::runtime_error&) {
        // Cancelled: the dialog stays as it was.
    }
}

ExcelExportSettingsArgs SettingExportState::Result(bool endedWithOk) const {
    ExcelExportSettingsArgs result = args;
    // Worked out anew on each call, while args.accepted_ stays as it was. An empty target ends the
    // test before SameFile is called.
    result.accepted_ = endedWithOk && !args.saveAs_.empty() && !SameFile(args.saveAs_, args.template_);
    return result;
}

void SettingImportState::BrowseOrigin() {
    try {
        args.origin_ = PickFileNameForExcelImport();
    } catch (const std::runtime_error&) {
        // Cancelled: the dialog stays as it was.
    }
}

ExcelImportSettingsArgs SettingImportState::Result(bool endedWithOk) const {
    ExcelImportSettingsArgs result = args;
    result.accepted_ = endedWithOk && !args.origin_.empty();
    return result;
}

}  // namespace Dravenco
