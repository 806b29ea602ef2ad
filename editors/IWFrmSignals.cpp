#include "core/Dictionary.h"
#include "document/DviDocIStd.h"
#include "editors/IWFrm.h"
#include "network/FoundAgain.h"
#include "network/InstrNet.h"
#include "network/InstrNetOpt.h"

namespace Dravenco {

// A signal of the node whose form options this node copies refreshes the
// form with this node's own values and their validity.
void IWFrm::OnSignal(int adS, DocSignal signal) {
    // A node erased without its signal (by a script) closes the window at the next signal.
    if (!InstrumentPresent(*doc_->PINOC(), add_, 0)) return CloseWindow();
    const int add = AddFromAdS(adS);
    const bool concerned =
        add == 0 || add == add_ ||
        UnderNetLock(*doc_->PINOC(), [&](const InstrNet& net) { return Relative(net, add_, add); });
    if (!concerned) return;
    if (signal == dsRemoved && add == add_) return CloseWindow();

    const auto statusText = [&] { SetStatusText(SetCompletionText(add, signal)); };
    switch (signal) {
    case dsRxOk:
    case dsRgOk: {
        const Latest latest = ReadLatest();
        ShowReadings(latest, latest.validRead);
        ppv_->InvalidateView();
        statusText();
        break;
    }
    case dsRyOk:
    case dsTyOk:
    case dsRhOk: {
        const Latest latest = ReadLatest();
        ShowSettings(latest, latest.validSet);
        ppv_->InvalidateView();
        statusText();
        break;
    }
    case dsRxKo:
    case dsRyKo:
    case dsTyKo:
    case dsTmOk:
    case dsTmKo:
    case dsRgKo:
    case dsRhKo:
    case dsRxEnable:
        statusText();
        break;
    case dsSavedAs:
        UpdateTitle();
        break;
    case dsLanguage:
        UpdateTitle();
        RefreshFrameMenu();
        // only the texts change: what the operator has not sent stays
        Reopen(add_, expanded_, Keep(isValidSetForm_.Ref()));
        break;
    case dsEdited:
    case dsUserLogin:
    case dsSupLogin:
    case dsProgramFont:
    case dsPrgRows:
        Reopen(add_, expanded_);
        break;
    default:
        break;
    }
}

std::wstring SetCompletionText(int, DocSignal signal) {
    switch (signal) {
    case dsRxOk: case dsRxKo: case dsRyOk: case dsRyKo: case dsTyOk: case dsTyKo: case dsTmOk: case dsTmKo:
    case dsRgOk: case dsRgKo: case dsRhOk: case dsRhKo: case dsRxEnable:
        return Translate(*DocSignalStatusToken(signal));
    default:
        return L"???";
    }
}

}  // namespace Dravenco
