/*
 * Keeps one table of the document's commands, each with its dictionary token and the rule for its
 * state, and evaluates a single row on request. DocCommandItems hands out the table;
 * DocCommandState combines a row with a document and the number of open documents into a text and
 * two optional states. The result is not kept, so a caller has to ask again to see a change in the
 * document or the language.
 */
#include "app/CommandStates.h"

#include "app/CommandIds.h"
#include "core/Dictionary.h"
#include "document/DviDocF.h"
#include "document/DviDocIStd.h"
#include "network/InstrNetOpt.h"

namespace Dravenco {

// The table is built on the first call and shared by later ones; as a function static it lives on,
// so callers may keep the reference.
const std::vector<CommandItem>& DocCommandItems() {
    using enum StateRule;
    // A row gives the command's id, its token and its rule. A new command that only needs a label
    // takes just a row here; one with a state of its own also needs a StateRule value and a case
    // in DocCommandState. Commands such as WindowClose and AppExit have no row, so their labels do
    // not come from this table.
    static const std::vector<CommandItem> labels = {
        {Cmd::EditEdit, L"CTW_ID_EDIT_EDIT", textOnly},
        {Cmd::EditAdd, L"CTW_ID_EDIT_ADD", textOnly},
        {Cmd::EditRemove, L"CTW_ID_EDIT_REMOVE", textOnly},
        {Cmd::EditGlobal, L"CTW_ID_EDIT_GLOBAL", textOnly},
        {Cmd::EditRx, L"CTW_ID_EDIT_RX", rxEnabled},
        {Cmd::EditTroubleshootSComm, L"CTW_ID_EDIT_TROUBLESHOOT_S_COMM", troubleshooting},
        {Cmd::EditProgram, L"CTW_ID_EDIT_PROGRAM", textOnly},
        {Cmd::ViewOptions, L"CTW_ID_VIEW_OPTIONS", textOnly},
        {Cmd::ViewStatus, L"CTW_ID_VIEW_STATUS", textOnly},
        {Cmd::ViewGraphic, L"CTW_ID_VIEW_GRAPHIC", textOnly},
        {Cmd::ViewRxStatus, L"CTW_ID_VIEW_RX_STATUS", textOnly},
        {Cmd::ViewCloseStatus, L"CTW_ID_VIEW_CLOSE_STATUS", textOnly},
        {Cmd::EditFontOption, L"CTW_ID_EDIT_FONT_OPTION", textOnly},
        {Cmd::EditFontForStatus, L"CTW_ID_EDIT_FONTFORSTATUS", textOnly},
        {Cmd::EditFontForGraph, L"CTW_ID_EDIT_FONTFORGRAPH", textOnly},
        {Cmd::EditLogin, L"CTW_ID_EDIT_LOGIN", userLogged},
        {Cmd::EditChangePass, L"CTW_ID_EDIT_CHANGE_PASS", textOnly},
        {Cmd::GraphLineThickness, L"CTW_ID_Graph_Line_Thickness", textOnly},
        {Cmd::EditDateFormat, L"CTW_ID_EDIT_DATEFORMAT", textOnly},
        {Cmd::EditGraphicDateAngle, L"CTW_ID_EDIT_GRAPHICDATEANGLE", textOnly},
        {Cmd::EditDateRightAlign, L"CTW_ID_EDIT_DATE_RIGHT_ALIGN", dateRightAlign},
        {Cmd::GraphicNumberFormat, L"CTW_ID_GRAPHIC_NUMBER_FORMAT", textOnly},
        {Cmd::EditGraphicSpacing, L"CTW_ID_EDIT_GRAPHIC_SPACING", regularSpacing},
        {Cmd::EditLanguage, L"CTW_ID_EDIT_LANGUAGE", textOnly},
        {Cmd::EditFontForProgram, L"CTW_ID_EDIT_FONTFORPROGRAM", textOnly},
        {Cmd::EditChangePassSup, L"CTW_ID_EDIT_CHANGE_PASS_SUP", textOnly},
        {Cmd::EditLoginSup, L"CTW_ID_EDIT_LOGIN_SUP", supervisorLogged},
        {Cmd::EditRowsPerColumn, L"CTW_ID_EDIT_ROWSPERCOLUMN", textOnly},
        {Cmd::EditTimeIntervalsAsDhms, L"CTW_ID_EDIT_TIME_INTERVALS_AS_DHMS", timeAsDhms},
        {Cmd::InstrumentUserManual, L"CTW_ID_INSTRUMENT_USER_MANUALS", textOnly},
        {Cmd::EditModifyTheAlarmProgr, L"CTW_ID_EDIT_MODIFY_THE_ALARM_PROGR", textOnly},
        {Cmd::EditTestTheAlarmProgr, L"CTW_ID_EDIT_TEST_THE_ALARM_PROGR", textOnly},
        {Cmd::KaltanoMonitorHelp, L"CTW_ID_PROGRAM_HELP", textOnly},
        {Cmd::ViewExportExcel, L"CTW_ID_VIEW_EXPORT_EXCEL", textOnly},
        {Cmd::ShowPyGUI, nullptr, textOnly},
        {Cmd::PythonAPIHelp, L"CTW_ID_PYTHON_API_HELP", alwaysEnabled},
        {Cmd::FileNew, L"CTW_ID_FILE_NEW", textOnly},
        {Cmd::FileOpen, L"CTW_ID_FILE_OPEN", atMostOneDocument},
        {Cmd::FileClose, L"CTW_ID_FILE_CLOSE", textOnly},
        {Cmd::FileSave, L"CTW_ID_FILE_SAVE", textOnly},
        {Cmd::FileSaveAs, L"CTW_ID_FILE_SAVE_AS", textOnly},
        {Cmd::FilePrintSetup, L"CTW_ID_FILE_PRINT_SETUP", textOnly},
        {Cmd::FilePrint, L"CTW_ID_FILE_PRINT", textOnly},
        {Cmd::FilePrintPreview, L"CTW_ID_FILE_PRINT_PREVIEW", textOnly},
        {Cmd::EditCopy, L"CTW_ID_EDIT_COPY", textOnly},
        {Cmd::EditCut, L"CTW_ID_EDIT_CUT", textOnly},
        {Cmd::EditPaste, L"CTW_ID_EDIT_PASTE", textOnly},
        {Cmd::EditUndo, L"CTW_ID_EDIT_UNDO", textOnly},
        {Cmd::WindowNew, L"CTW_ID_WINDOW_NEW", textOnly},
        {Cmd::AppAbout, L"CTW_ID_APP_ABOUT", textOnly},
        {Cmd::ViewToolbar, L"CTW_ID_VIEW_TOOLBAR", textOnly},
        {Cmd::ViewStatusBar, L"CTW_ID_VIEW_STATUS_BAR", textOnly},
    };
    return labels;
}

// For the EditRx row the text is the translation of CTW_ID_EDIT_RX, check is what RxEn returns,
// and enable stays empty. The document is only read, never changed.
CommandState DocCommandState(const CommandItem& command, const DviDocIStd& document, size_t openDocuments) {
    // Both states start empty, which is not the same as false: empty means that no rule decided
    // the state. The token is tested before it is translated, because the ShowPyGUI row has none;
    // in its fixed text, the part after the tab is the shortcut in the form wxWidgets menu labels
    // use.
    CommandState state{command.token ? Translate(command.token) : L"Python GUI\tALT+P", {}, {}};
    // Fetched before the rule is looked at, so the graph settings must be reachable for every row,
    // although only dateRightAlign and regularSpacing use them.
    const GraphOptions& graph = document.RDviDocF().GetPIGph().gO;
    // Each rule fills at most one of the two states, so an item gets a check mark or an enabled
    // state from here, not both. There is no default case, which lets a compiler that checks enum
    // switches point out a rule without a case.
    switch (command.rule) {
        case StateRule::textOnly: break;
        case StateRule::rxEnabled: state.check = RxEn(*document.PINOC()); break;
        case StateRule::troubleshooting: state.check = TroubleshootSComm(*document.PINOC()); break;
        case StateRule::userLogged: state.check = document.IsLogged(); break;
        case StateRule::supervisorLogged: state.check = document.IsLoggedSup(); break;
        case StateRule::dateRightAlign: state.check = graph.gphDRA_.Ref(); break;
        case StateRule::regularSpacing: state.check = graph.gphRSp_.Ref(); break;
        case StateRule::timeAsDhms: state.check = document.TimeAsDHMS(); break;
        // The caller supplies the count: 0 or 1 gives true, 2 gives false. Both answers are
        // written out, so an item disabled earlier can be enabled again when a document closes.
        case StateRule::atMostOneDocument: state.enable = openDocuments <= 1; break;
        // Unlike textOnly, this gives a definite true, so the caller has a state to apply.
        case StateRule::alwaysEnabled: state.enable = true; break;
    }
    return state;
}

}  // namespace Dravenco
