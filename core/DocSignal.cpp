/*
 * Translates document signals into their names and status-text tokens, and checks the packed
 * addresses sent with them. The name lookup and the address check assert on values out of range,
 * while the token lookup answers null for any number it does not list.
 */
#include "core/DocSignal.h"

#include "core/Assertion.h"
#include "core/Tokens.h"

namespace Dravenco {
namespace {

// Indexed by the signal's number, so the order must follow the enumeration and a new signal needs
// its name at the same place. A name too few would leave a null pointer at the end; one too many
// does not compile.
const wchar_t* const names[docSignalCount] = {
    L"dsRedraw",     L"dsRxOk",        L"dsMbRxOk",      L"dsRxKo",         L"dsMbRxKo",     L"dsRyOk",
    L"dsMbRyOk",     L"dsRyKo",        L"dsMbRyKo",      L"dsTyOk",         L"dsMbTyOk",     L"dsTyKo",
    L"dsMbTyKo",     L"dsTmOk",        L"dsMbTmOk",      L"dsTmKo",         L"dsMbTmKo",     L"dsMbTuOk",
    L"dsMbTuKo",     L"dsRgOk",        L"dsMbRgOk",      L"dsRgKo",         L"dsMbRgKo",     L"dsRhOk",
    L"dsMbRhOk",     L"dsRhKo",        L"dsMbRhKo",      L"dsPrinted",      L"dsMbPrinted",  L"dsViewDue",
    L"dsMbViewDue",  L"dsEdited",      L"dsMbEdited",    L"dsSavedAs",      L"dsLanguage",   L"dsAdded",
    L"dsMbAdded",    L"dsRemoved",     L"dsMbRemoved",   L"dsRxEnable",     L"dsUserLogin",  L"dsSupLogin",
    L"dsOptionsFont", L"dsStatusFont", L"dsProgramFont", L"dsGraphOptions", L"dsPrgRows",    L"dsTimeFormat",
    L"dsSrLogLine",  L"dsSrLogDropped",
};

bool InRange(DocSignal signal) { return signal >= 0 && signal < docSignalCount; }

}  // namespace

const wchar_t* DocSignalName(DocSignal signal) {
    DRAVENCO_ASSERT(InRange(signal), L"Bad document signal");
    return names[signal];
}

// Signals of the two networks that report the same event share one token. The result is the
// address of the token, not a translated text, so the caller still has to look it up.
const std::wstring* DocSignalStatusToken(DocSignal signal) {
    switch (signal) {
    case dsRxOk: case dsMbRxOk: return &CTW_RX_OK;
    case dsRxKo: case dsMbRxKo: return &CTW_RX_KO;
    case dsRyOk: case dsMbRyOk: return &CTW_RY_OK;
    case dsRyKo: case dsMbRyKo: return &CTW_RY_KO;
    case dsTyOk: case dsMbTyOk: return &CTW_TY_OK;
    case dsTyKo: case dsMbTyKo: return &CTW_TY_KO;
    case dsTmOk: case dsMbTmOk: return &CTW_TM_OK;
    case dsTmKo: case dsMbTmKo: return &CTW_TM_KO;
    case dsMbTuOk: return &CTW_TU_OK;
    case dsMbTuKo: return &CTW_TU_KO;
    case dsRgOk: case dsMbRgOk: return &CTW_RG_OK;
    case dsRgKo: case dsMbRgKo: return &CTW_RG_KO;
    case dsRhOk: case dsMbRhOk: return &CTW_RH_OK;
    case dsRhKo: case dsMbRhKo: return &CTW_RH_KO;
    case dsEdited: case dsMbEdited: return &CTW_ID_EDIT_EDIT;
    case dsLanguage: return &CTW_ID_EDIT_LANGUAGE;
    case dsRxEnable: return &CTW_ID_EDIT_RX;
    case dsUserLogin: return &CTW_ID_EDIT_LOGIN;
    default: return nullptr;
    }
}

void CheckSignalAddress(int adS) {
    // 517 splits into add 5 and sad 2, since 5 + 256 * 2 = 517. Both parts need the test: -1 gives
    // add -1 with sad 0, while 65536 gives add 0 with sad 256.
    const int add = AddFromAdS(adS), sad = SadFromAdS(adS);
    DRAVENCO_ASSERT(add >= 0 && add < 256 && sad >= 0 && sad < 256, L"Address out of range");
}

}  // namespace Dravenco
