#include "views/TableSignals.h"

#include <array>
#include <initializer_list>

#include "core/Dictionary.h"
#include "core/Tokens.h"
#include "network/NetAddressLists.h"

namespace Dravenco {
namespace {

bool In(DocSignal signal, std::initializer_list<int> signals) {
    for (int s : signals)
        if (s == signal) return true;
    return false;
}

// Odd signals name a node's row and the even one after each names a sub row. 9 and 10 are in
// neither list: they fall through to nothing here, while the status view redraws a row for them.
SignalAction OptionsAction(DocSignal s) {
    if (In(s, {1, 3, 5, 7, 19, 21, 23, 25, 27, 29})) return SignalAction::nodeRow;
    if (In(s, {2, 4, 6, 8, 20, 22, 24, 26, 28, 30})) return SignalAction::subRow;
    if (In(s, {31, 32, 35, 36, 37, 38, 42, 47})) return SignalAction::wholeView;
    return SignalAction::nothing;
}

SignalAction StatusAction(DocSignal s) {
    if (In(s, {1, 3, 5, 7, 9, 19, 21, 23, 25})) return SignalAction::nodeRow;
    if (In(s, {2, 4, 6, 8, 10, 20, 22, 24, 26})) return SignalAction::subRow;
    if (In(s, {31, 32, 35, 36, 37, 38, 43})) return SignalAction::wholeView;
    return SignalAction::nothing;
}

// Even signals are missing on purpose: 2 yields nothing, so it writes no text, while 1 changes the
// status bar and leaves the log alone.
SignalAction SerialAction(DocSignal s) {
    if (In(s, {1, 3, 5, 7, 9, 19, 21, 23, 25})) return SignalAction::statusOnly;
    if (s == dsStatusFont) return SignalAction::wholeView;
    if (s == dsSrLogLine) return SignalAction::logLine;
    if (s == dsSrLogDropped) return SignalAction::logDropped;
    return SignalAction::nothing;
}

// One token per view: options, status, serial (the serial view knows only the
// odd member of each pair).
struct TokenRow {
    int first, second;
    const std::wstring* options;
    const std::wstring* status;
    const std::wstring* serial;
};

// A signal without a partner has its number in both fields, so one test serves pairs and single
// signals. The result points into a static table and stays valid after the call; it is null when
// no row names the signal.
const TokenRow* FindTokenRow(DocSignal s) {
    static const std::array<TokenRow, 24> rows{{
        {1, 2, &CTW_RX_OK, &CTW_RX_OK, &CTW_RX_OK},
        {3, 4, &CTW_RX_KO, &CTW_RX_KO, &CTW_RX_KO},
        {5, 6, &CTW_RY_OK, &CTW_RY_OK, &CTW_RY_OK},
        {7, 8, &CTW_RY_KO, &CTW_RY_KO, &CTW_RY_KO},
        {9, 10, nullptr, &CTW_TY_OK, &CTW_TY_OK},
        {19, 20, &CTW_RG_OK, &CTW_RG_OK, &CTW_RG_OK},
        {21, 22, &CTW_RG_KO, &CTW_RG_KO, &CTW_RG_KO},
        {23, 24, &CTW_RH_OK, &CTW_RH_OK, &CTW_RH_OK},
        {25, 26, &CTW_RH_KO, &CTW_RH_KO, &CTW_RH_KO},
        {27, 28, &CTW_ID_EDINSTR_PRINT_NEXT, nullptr, nullptr},
        {29, 30, &CTW_ID_EDINSTR_UPD_NEXT, nullptr, nullptr},
        {31, 32, &CTW_ID_EDIT_EDIT, &CTW_ID_EDIT_EDIT, &CTW_ID_EDIT_EDIT},
        {34, 34, &CTW_ID_EDIT_LANGUAGE, &CTW_ID_EDIT_LANGUAGE, &CTW_ID_EDIT_LANGUAGE},
        {35, 36, &CTW_ID_EDIT_ADD, &CTW_ID_EDIT_ADD, &CTW_ID_EDIT_ADD},
        {37, 38, &CTW_ID_EDIT_REMOVE, &CTW_ID_EDIT_REMOVE, &CTW_ID_EDIT_REMOVE},
        {39, 39, &CTW_ID_EDIT_RX, &CTW_ID_EDIT_RX, &CTW_ID_EDIT_RX},
        {40, 40, &CTW_ID_EDIT_LOGIN, &CTW_ID_EDIT_LOGIN, &CTW_ID_EDIT_LOGIN},
        {41, 41, &CTW_ID_EDIT_LOGIN_SUP, &CTW_ID_EDIT_LOGIN_SUP, &CTW_ID_EDIT_LOGIN_SUP},
        {42, 42, &CTW_ID_EDIT_FONT_OPTION, nullptr, nullptr},
        {43, 43, nullptr, &CTW_ID_EDIT_FONTFORSTATUS, &CTW_ID_EDIT_FONTFORSTATUS},
        {47, 47, &CTW_ID_EDIT_TIME_INTERVALS_AS_DHMS, nullptr, nullptr},
        {48, 49, nullptr, nullptr, &CTW_Serial_Line_Troubleshooting},
    }};
    for (const TokenRow& row : rows)
        if (row.first == s || row.second == s) return &row;
    return nullptr;
}

}  // namespace

// These common signals are tested before the kind, so the lists per kind need not name them and an
// entry there would have no effect.
SignalAction ActionFor(TableKind kind, DocSignal s) {
    if (s == dsSavedAs) return SignalAction::frameTitle;
    if (s == dsLanguage) return SignalAction::language;
    if (In(s, {39, 40, 41})) return SignalAction::statusOnly;
    switch (kind) {
        case TableKind::options: return OptionsAction(s);
        case TableKind::status: return StatusAction(s);
        case TableKind::serial: return SerialAction(s);
    }
    return SignalAction::nothing;
}

bool ShowsStatusText(SignalAction action) {
    return action != SignalAction::nothing && action != SignalAction::frameTitle;
}

// Null has two causes: no row names the signal, or its row has no token for this kind. Signal 9
// finds a row but gives null for the options view; signal 2 gives null for the serial view because
// only 1 is that row's first.
const std::wstring* StatusTokenFor(TableKind kind, DocSignal s) {
    const TokenRow* row = FindTokenRow(s);
    if (!row) return nullptr;
    switch (kind) {
        case TableKind::options: return row->options;
        case TableKind::status: return row->status;
        case TableKind::serial:
            // The serial view's pairs 48/49 both count; of the instrument pairs only the odd signal.
            return s == row->first || s == dsSrLogDropped ? row->serial : nullptr;
    }
    return nullptr;
}

// The network must not change during the call, so the caller holds its lock. The names are copied
// into the result. With node 5 named "Pump" and no sub address, the text starts "5 - Pump: ".
std::wstring StatusTextFor(const InstrNet& net, TableKind kind, int adS, DocSignal s) {
    const int add = AddFromAdS(adS), sad = SadFromAdS(adS);
    std::wstring text;
    if (add != 0) {
        text += std::to_wstring(add);
        // Presence is asked before the name is fetched. For dsRemoved the name is skipped without
        // asking, even if the address is occupied.
        if (s != dsRemoved && net.IsPresent(add)) text += L" - " + net.GetPresent(add).NOpt().nm_.Ref();
        text += L": ";
    }
    if (sad != 0 && kind != TableKind::serial) {
        text += std::to_wstring(sad);
        if (s != dsMbRemoved && IsPresent(net, add, sad)) text += L" - " + GetPresent(net, add, sad).NOpt().nm_.Ref();
        text += L": ";
    }
    const std::wstring* token = StatusTokenFor(kind, s);
    return text + (token ? Translate(*token) : L"???");
}

}  // namespace Dravenco
