/*
 * Keeps the open window in step with the document. OnSignal first closes a window whose instrument
 * is gone, then drops signals about other instruments, and sorts the rest into refreshing values,
 * showing a status text, or reopening when the layout or captions have to be rebuilt.
 * SetCompletionText supplies the status text.
 */
#include "core/Dictionary.h"
#include "document/DviDocIStd.h"
#include "editors/IXFrm.h"
#include "network/FoundAgain.h"
#include "network/InstrNetOpt.h"
#include "network/NetAddressLists.h"

namespace Dravenco {

void IXFrm::OnSignal(int adS, DocSignal signal) {
    CheckSignalAddress(adS);
    // An instrument erased without its signal (by a script) closes the window at the next signal.
    if (!InstrumentPresent(*doc_->PINOC(), add_, sad_)) return CloseParentFrame();
    const int add = AddFromAdS(adS), sad = SadFromAdS(adS);
    // An add of 0 concerns each window. Removal of the whole node is matched by add alone, ahead
    // of the lookup in the network.
    const bool concerned =
        add == 0 || (add == add_ && signal == dsRemoved) ||
        UnderNetLock(*doc_->PINOC(), [&](const InstrNet& net) { return Relative(net, add_, sad_, add, sad); });
    if (!concerned) return;
    if ((signal == dsMbRemoved && sad == sad_) || (signal == dsRemoved && add == add_)) return CloseParentFrame();

    const auto statusText = [&] { ppv_->SetStatusText(SetCompletionText(*this, add, sad, signal)); };
    switch (signal) {
    // Rewrites the readings alone, so settings typed but not yet sent survive.
    case dsMbRxOk:
    case dsMbRgOk:
        ShowLatest(true, false);
        ppv_->InvalidateView();
        statusText();
        break;
    // The settings controls are rewritten from the instrument here, which replaces any unsent
    // entries.
    case dsMbRyOk:
    case dsMbTyOk:
    case dsMbRhOk:
        ShowLatest(false, true);
        ppv_->InvalidateView();
        statusText();
        break;
    case dsMbRxKo:
    case dsMbRyKo:
    case dsMbTyKo:
    case dsMbTuOk:
    case dsMbTuKo:
    case dsMbRgKo:
    case dsMbRhKo:
    case dsRxEnable:
        statusText();
        break;
    case dsSavedAs:
        ppv_->SetTitle(WindowTitle());
        break;
    case dsLanguage:
        ppv_->SetTitle(WindowTitle());
        ppv_->RefreshMenu();
        // only the texts change: what the operator has not sent stays
        Reopen(add_, sad_, expanded_, Keep(isValidSetForm_.Ref()));
        break;
    // These reopen without a kept form: the new window starts from the instrument's values and
    // unsent entries are dropped.
    case dsMbEdited:
    case dsUserLogin:
    case dsSupLogin:
    case dsProgramFont:
    case dsPrgRows:
        Reopen(add_, sad_, expanded_);
        break;
    default:
        break;
    }
}

// The token is dereferenced, so a signal may join this list only if DocSignalStatusToken has one
// for it.
std::wstring SetCompletionText(const IXFrm&, int, int, DocSignal signal) {
    switch (signal) {
    case dsMbRxOk: case dsMbRxKo: case dsMbRyOk: case dsMbRyKo: case dsMbTyOk: case dsMbTyKo:
    case dsMbTmOk: case dsMbTmKo: case dsMbTuOk: case dsMbTuKo: case dsMbRgOk: case dsMbRgKo:
    case dsMbRhOk: case dsMbRhKo: case dsMbEdited: case dsLanguage: case dsRxEnable: case dsUserLogin:
        return Translate(*DocSignalStatusToken(signal));
    default:
        return L"???";
    }
}

}  // namespace Dravenco
