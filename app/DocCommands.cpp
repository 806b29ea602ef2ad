/*
 * Maps menu command ids to functions over the document and runs one of them by its id.
 * RunDocCommand finds the function in a table built on first use and passes it the document and
 * the installed window functions. A command that changes something usually asks for the password,
 * lets the operator pick or type, makes the change, marks the document modified and posts a
 * signal. Inserting and erasing instruments goes through ChangedNet, which waits for the line,
 * while the editors receive the live network itself. Pickers work on a copy, so several commands
 * check the picked address against the live network again.
 */
#include "app/DocCommands.h"

#include <map>
#include <memory>
#include <vector>

#include "app/CommandIds.h"
#include "app/DocCommandUi.h"
#include "catalogue/InsMBTables.h"
#include "catalogue/InstrTables.h"
#include "core/Dictionary.h"
#include "core/DocSignal.h"
#include "core/LogStreams.h"
#include "core/NumberFormat.h"
#include "core/TimeStamps.h"
#include "core/Tokens.h"
#include "core/UserPrompts.h"
#include "document/DviDocF.h"
#include "document/DviDocIStd.h"
#include "document/Passwords.h"
#include "network/FoundAgain.h"
#include "network/InstrNet.h"
#include "network/InstrNetOpt.h"
#include "network/InstrPrograms.h"
#include "network/NetAddressLists.h"
#include "network/NetNodeByNode.h"

namespace Dravenco {
namespace {

using Command = void (*)(DviDocIStd&, DocCommandUi&);

// An empty supervisor password counts as the right itself: a document without one opens its
// editors with supervisor set to true, even when nobody is logged in.
bool SupervisorRights(const DviDocIStd& document) { return document.IsLoggedSup() || document.PassSup().empty(); }

// A copy of the network for a dialog that shows it (pickers, the export's
// choices): the dialog keeps nothing of the live one while it is open.
std::unique_ptr<InstrNet> Network(const DviDocIStd& document) { return CopyOfNet(*document.PINOC()); }

// With sad left at 0 the question is about the node at add; the commands here pass a sad only for
// a sub-instrument.
bool Present(const DviDocIStd& document, int add, int sad = 0) { return InstrumentPresent(*document.PINOC(), add, sad); }

void Modified(DviDocIStd& document) { document.IsModifSet(true); }

void Refuse(const std::wstring& text) { Prompts().MessageBox(text, L"", BoxIcon::stop); }

// After an instrument's editor, which writes the options in place while the
// workers poll: the mark, and the repair node by node.
void EditedNet(DviDocIStd& document) {
    // Marked before the repair, so the document stays marked even if the repair ends in an
    // exception.
    Modified(document);
    FixNetNodeByNode(*document.PINO());
}

void Edit(DviDocIStd& document, DocCommandUi& ui) {
    if (!AskForPassIfNotLogged(document)) return;
    const InstrPickResult pick = ui.pickInstrument(*Network(document), nmlExisting, 2);
    if (!pick.valid) return;
    const bool supervisor = SupervisorRights(document);
    const bool dhms = document.TimeAsDHMS();
    InstrNetOpt& net = *document.PINO();
    if (pick.sub) {
        ui.editInsMBAt(net, pick.add, pick.sad, supervisor, dhms, true);
        // An instrument a script removed while its editor was open is not
        // announced as edited: the views would look for it.
        if (Present(document, pick.add, pick.sad)) PostSignalSub(document, pick.add, pick.sad, dsMbEdited);
    } else {
        ui.editInstrAt(net, pick.add, supervisor, dhms, true);
        if (Present(document, pick.add)) PostSignalAt(document, pick.add, dsEdited);
    }
    EditedNet(document);
    // Unlike Add and Remove, which redraw on entry, this command redraws last; a refused password
    // or a cancelled picker returns without it.
    ui.redrawMenu();
}

// The workers end their transfer before the network changes, which can take
// seconds: meanwhile the operator sees the wait cursor and why.
class WaitingForTheLine {
public:
    explicit WaitingForTheLine(DocCommandUi& ui) : ui_(ui) {
        // Calling an empty std::function throws, so a table without showStatus is allowed for: the
        // operator then sees the wait cursor only.
        if (ui_.showStatus) ui_.showStatus(Translate(L"CTW_Waiting_for_the_line"));
    }
    ~WaitingForTheLine() {
        if (ui_.showStatus) ui_.showStatus(L"");
    }
    // A copy would have a destructor of its own and reset the status text while the first object
    // is still waiting.
    WaitingForTheLine(const WaitingForTheLine&) = delete;
    WaitingForTheLine& operator=(const WaitingForTheLine&) = delete;

private:
    // As a member, the cursor exists before the constructor's body shows the status text and goes
    // only after the destructor's body has reset it.
    WaitCursor cursor_;
    DocCommandUi& ui_;
};

// A change of the network that meets a transfer outlasting the wait for it
// changes nothing and says that the line is busy.
template <typename Change>
bool ChangedNet(const ImmScoped<DviDocIStd>& holder, DocCommandUi& ui, Change change) {
    // The waiting object lives inside the try block, so unwinding has already ended the wait
    // cursor and the status text when the handler opens its message box. Only LineBusy is turned
    // into false; other exceptions pass through to the caller.
    try {
        const WaitingForTheLine waiting(ui);
        ModifyNet(holder, change);
        return true;
    } catch (const LineBusy&) {
        Refuse(Translate(CTW_Line_Busy));
        return false;
    }
}

// A new instrument starts with a name in the document's language.
template <class Instrument>
Instrument NamedNew(Instrument instrument, const std::wstring& token) {
    // auto makes this a copy of the options, so the new name reaches the instrument only through
    // the setter below; changing options.nm_ alone would have no effect on it.
    auto options = instrument.NOpt();
    options.nm_ = Translate(token);
    instrument.NOpt(std::move(options));
    return instrument;
}

// Inserts first and edits afterwards: the editors are given an address, so the instrument must
// already stand in the network when they open. Until the insertion, leaving one of the dialogs
// changes nothing.
void Add(DviDocIStd& document, DocCommandUi& ui) {
    ui.redrawMenu();
    if (!AskForPassIfNotLogged(document)) return;
    const InstrPickResult pick = ui.pickInstrument(*Network(document), nmlFreeOfIndSub, 2);
    if (!pick.valid) return;
    InstrNet& net = document.PINO()->NCPIN();
    const bool supervisor = SupervisorRights(document);
    const bool dhms = document.TimeAsDHMS();
    const ImmScoped<DviDocIStd>& holder = document.RDviDocF().GetPIStd();
    const int a = pick.add, s = pick.sad;
    if (pick.sub) {
        // Asked of the live network, since the pick was made on a copy. A sub-instrument needs its
        // node present and its own place still free: for a = 5 and s = 3, node 5 must exist and
        // 5/3 must not.
        if (!Present(document, a) || Present(document, a, s)) return;
        const std::wstring code = ui.pickInstrType(InsMBTable());
        if (code.empty()) return;
        if (!ChangedNet(holder, ui, [&] {
                // The node is looked up within the change and not kept from the check above,
                // because the type picker and the wait for the line lie between the two.
                net.GetPresent(a).SubMBNet().InsertNew(s, NamedNew(MBNd(code), CTW_New_ins_modbus));
            }))
            return;
        // Cancelling the editor keeps the instrument as it was built.
        ui.editInsMBAt(*document.PINO(), a, s, supervisor, dhms, true);
        // The repair comes before the signal, so a view that reacts to the signal meets the
        // network after FixNetNodeByNode has run.
        EditedNet(document);
        PostSignalSub(document, a, s, dsMbAdded);
    } else {
        // The reverse of the sub-instrument's first condition: a node needs an address that is
        // still free in the live network.
        if (Present(document, a)) return;
        const std::wstring code = ui.pickInstrType(InstrTable());
        if (code.empty()) return;
        if (!ChangedNet(holder, ui, [&] { net.InsertNew(a, NamedNew(Node(code), CTW_New_instrument)); })) return;
        ui.editInstrAt(*document.PINO(), a, supervisor, dhms, true);
        EditedNet(document);
        PostSignalAt(document, a, dsAdded);
    }
}

void Remove(DviDocIStd& document, DocCommandUi& ui) {
    ui.redrawMenu();
    if (!AskForPassIfNotLogged(document)) return;
    const InstrPickResult pick = ui.pickInstrument(*Network(document), nmlExOfIndSub, 2);
    if (!pick.valid) return;
    InstrNet& net = document.PINO()->NCPIN();
    const ImmScoped<DviDocIStd>& holder = document.RDviDocF().GetPIStd();
    if (pick.sub) {
        // The erasing functions accept an address that has gone since the copy for the picker was
        // made. The removal is announced whenever the change went through; a busy line returns
        // before the signal.
        if (!ChangedNet(holder, ui, [&] { EraseSubIfPresent(net, pick.add, pick.sad); })) return;
        PostSignalSub(document, pick.add, pick.sad, dsMbRemoved);
    } else {
        // The node goes with its whole Modbus sub-network.
        if (!ChangedNet(holder, ui, [&] { net.EraseIfPresent(pick.add); })) return;
        PostSignalAt(document, pick.add, dsRemoved);
    }
}

void Program(DviDocIStd& document, DocCommandUi& ui) {
    ui.redrawMenu();
    if (!AskForPassIfNotLogged(document)) return;
    const InstrPickResult pick = ui.pickInstrument(*Network(document), nmlExisting, 2);
    if (!pick.valid) return;
    // An absent instrument fails here, before any window is made.
    UnderNetLock(*document.PINOC(), [&pick](const InstrNet& net) {
        const Node& node = net.GetPresent(pick.add);
        // The instrument returned is not used; the call is made for its check alone, and only when
        // the pick names a sub-instrument.
        if (pick.sub) node.CSubMBNet().GetPresent(pick.sad);
    });
    if (pick.sub) {
        OpenInsMBProgram(document, pick.add, pick.sad, false);
    } else {
        OpenInstrProgram(document, pick.add, false);
    }
}

void GlobalOptions(DviDocIStd& document, DocCommandUi& ui) {
    ui.redrawMenu();
    if (!AskForPassIfNotLogged(document)) return;
    // A cancelled editor leaves the modified mark as it was.
    if (ui.editGlobalOptions(*document.PINO())) Modified(document);
}

void EnableRx(DviDocIStd& document, DocCommandUi& ui) {
    ui.redrawMenu();
    if (!AskForPassIfNotLogged(document)) return;
    // The command carries no value, so the new state is the opposite of the stored one: a stored
    // true becomes false, and the log line ends in "off".
    const bool on = !RxEn(*document.PINOC());
    RxEn(*document.PINO(), on);
    Modified(document);
    // Signals that concern the whole document and no single instrument are posted with 0 as the
    // address, here and in the commands below.
    PostSignalAt(document, 0, dsRxEnable);
    ActivityLogStream << L"\n" + LogTimeStamp() + L" Rx enable set to " + (on ? L"on" : L"off");
}

void Troubleshoot(DviDocIStd& document, DocCommandUi& ui) {
    ui.redrawMenu();
    if (!AskForPassIfNotLogged(document)) return;
    const bool on = !TroubleshootSComm(*document.PINOC());
    TroubleshootSCommSet(*document.PINO(), on);
    // The switch is already set when its view opens. Turning it off opens nothing, and this
    // command closes no log view that is still there.
    if (on) ui.openView(document, DocViewKind::serialLog);
}

void ModifyAlarm(DviDocIStd& document, DocCommandUi& ui) {
    ui.redrawMenu();
    if (!AskForPassIfNotLogged(document)) return;
    ui.editTheAlarm(document);
}

void TestAlarm(DviDocIStd& document, DocCommandUi& ui) {
    ui.redrawMenu();
    ui.testTheAlarm(document);
}

// The kind is a template argument because the command table holds plain function pointers, which
// cannot carry captured values. Each kind so gets a function of its own with the Command
// signature; Font, GraphSwitch and Help are built the same way.
template <DocViewKind kind>
void OpenView(DviDocIStd& document, DocCommandUi& ui) {
    ui.redrawMenu();
    ui.openView(document, kind);
}

void ViewGraphic(DviDocIStd& document, DocCommandUi& ui) {
    ui.redrawMenu();
    if (!AskForPassIfNotLogged(document)) return;
    const InstrPickResult pick = ui.pickInstrument(*Network(document), nmlExisting, 2);
    if (!pick.valid) return;
    time_t from = 0, to = 0;
    bool periodic = false;
    // Both the instrument and the time span must be confirmed before a graph is made; leaving
    // either dialog ends the command with nothing opened.
    if (!ui.pickFromTo(&from, &to, &periodic)) return;
    ui.newGraphic(pick, document, from, to, periodic);
}

void ExportData(DviDocIStd& document, DocCommandUi& ui) {
    ui.redrawMenu();
    const ExcelExportArgs args = ui.pickDataExport(*Network(document));
    if (!args.accepted_.Ref()) return;
    std::optional<std::wstring> failure;
    {
        // The inner block ends the wait cursor before a message box asks the operator for a click.
        WaitCursor wait;
        failure = ui.runDataExport(document, args);
    }
    // Success is the missing value, not the empty text: an empty text is a failure that the export
    // has already explained, and neither branch shows anything for it.
    if (!failure) {
        Prompts().Beep(BeepKind::asterisk);
        Prompts().MessageBox(Translate(CTW_Export_done, {args.saveAs_}));
    } else if (!failure->empty())
        Prompts().MessageBox(*failure);
}

void PythonGui(DviDocIStd& document, DocCommandUi& ui) {
    ui.redrawMenu();
    WaitCursor wait;
    ui.showPyGUI(document);
}

// Fonts: the stored font and colour of one view, and the signal that tells it.
struct FontSlot {
    // The accessors return references into the document's content, so one pointer serves both to
    // read the stored value and to overwrite it.
    LogFontW& (*font)(DviDocF&);
    unsigned long& (*colour)(DviDocF&);
    DocSignal signal;
};

// A reference as template argument must name an object with static storage duration, which the
// slots at namespace scope below have; a slot local to a function would not compile.
template <const FontSlot& slot>
void Font(DviDocIStd& document, DocCommandUi& ui) {
    ui.redrawMenu();
    if (!AskForPassIfNotLogged(document)) return;
    DviDocF& content = document.RDviDocF();
    // The dialog works on copies, so Cancel leaves the stored pair untouched, and font and colour
    // are replaced together after OK.
    LogFontW font = slot.font(content);
    unsigned long colour = slot.colour(content);
    if (!Prompts().PickFont(font, colour)) return;
    slot.font(content) = font;
    slot.colour(content) = colour;
    Modified(document);
    PostSignalAt(document, 0, slot.signal);
}

// Lambdas without captures convert to the plain function pointers of FontSlot, which lets the
// slots be compile-time constants.
constexpr FontSlot kOptionsFont{[](DviDocF& c) -> LogFontW& { return c.GetPIMFC().oLF_.Ref(); },
                                [](DviDocF& c) -> unsigned long& { return c.GetPIMFC().oRGB_.Ref(); }, dsOptionsFont};
constexpr FontSlot kStatusFont{[](DviDocF& c) -> LogFontW& { return c.GetPIMFC().sLF_.Ref(); },
                               [](DviDocF& c) -> unsigned long& { return c.GetPIMFC().sRGB_.Ref(); }, dsStatusFont};
constexpr FontSlot kProgramFont{[](DviDocF& c) -> LogFontW& { return c.GetPIMFC().pLF_.Ref(); },
                                [](DviDocF& c) -> unsigned long& { return c.GetPIMFC().pRGB_.Ref(); }, dsProgramFont};
// The graph's font is stored among the graph options and is announced with their signal, the same
// one that the value and switch commands post.
constexpr FontSlot kGraphFont{[](DviDocF& c) -> LogFontW& { return c.GetPIGph().gO.gLF_.Ref(); },
                              [](DviDocF& c) -> unsigned long& { return c.GetPIGph().gO.gRGB_.Ref(); },
                              dsGraphOptions};

GraphOptions& Graph(DviDocIStd& document) { return document.RDviDocF().GetPIGph().gO; }

// The graph's value options: the copy is edited and assigned back whole when
// the box ends with OK and the value passes its check.
void GraphValue(DviDocIStd& document, DocCommandUi& ui, const std::function<bool(GraphOptions&)>& ask) {
    ui.redrawMenu();
    GraphOptions copy = Graph(document);
    if (!AskForPassIfNotLogged(document)) return;
    // ask answers false both for Cancel and for a value it has refused with a message of its own,
    // so nothing is stored and nothing more is said here.
    if (!ask(copy)) return;
    Graph(document) = copy;
    Modified(document);
    PostSignalAt(document, 0, dsGraphOptions);
}

void LineThickness(DviDocIStd& document, DocCommandUi& ui) {
    GraphValue(document, ui, [&ui](GraphOptions& copy) {
        float& value = copy.gphLTh_.Ref();
        // value refers into the working copy, so a refused thickness is dropped together with that
        // copy and never reaches the document.
        const float old = value;
        if (!ui.askFloat(old, 0.5f, &value, Translate(L"CTW_Gr_Line_Thickness"))) return false;
        // Asking for "above 0" also turns away a NaN, for which each comparison is false: 0.5
        // passes, while 0, -1 and NaN go on to the refusal.
        if (value > 0) return true;
        Refuse(L"The line thickness must be above 0.");
        return false;
    });
}

void DateAngle(DviDocIStd& document, DocCommandUi& ui) {
    GraphValue(document, ui, [&ui](GraphOptions& copy) {
        float& value = copy.gphDAg_.Ref();
        // The box's answer is also the answer of ask, so a confirmed angle is stored without a
        // range check here.
        return ui.askFloat(value, 10.0f, &value, Translate(L"CTW_Gr_Date_Angle"));
    });
}

void DateFormat(DviDocIStd& document, DocCommandUi& ui) {
    GraphValue(document, ui, [&ui](GraphOptions& copy) {
        std::wstring& value = copy.dteFmt_.Ref().text;
        return ui.askCString(value, CCS_DATE_FORMAT, &value, Translate(L"CTW_Date_Format"));
    });
}

void NumberFormat(DviDocIStd& document, DocCommandUi& ui) {
    GraphValue(document, ui, [&ui](GraphOptions& copy) {
        std::wstring& value = copy.gphNFm_.Ref();
        if (!ui.askWString(value, CCPGLGphNrFmt, &value, Translate(L"CTW_Gph_Nr_Fmt"))) return false;
        // By the rule in the message below, "%.1f %%" passes, while "%d" (a conversion of another
        // type) and "%f %f" (two conversions) are refused.
        if (IsSingleNumberFormat(value)) return true;
        Refuse(L"The number format must hold exactly one conversion %[flags][width][.precision] of f, F, e, E, g "
               L"or G, besides text and \"%%\".");
        return false;
    });
}

// The type of the member pointer is deduced, so a further on/off option needs only a new table
// entry, provided that its Ref() gives something that can be negated and assigned.
template <auto switchMember>
void GraphSwitch(DviDocIStd& document, DocCommandUi& ui) {
    ui.redrawMenu();
    if (!AskForPassIfNotLogged(document)) return;
    GraphOptions copy = Graph(document);
    (copy.*switchMember).Ref() = !(copy.*switchMember).Ref();
    Graph(document) = copy;
    Modified(document);
    PostSignalAt(document, 0, dsGraphOptions);
}

void RowsPerColumn(DviDocIStd& document, DocCommandUi& ui) {
    ui.redrawMenu();
    const int rows = document.PrgRows();
    if (!AskForPassIfNotLogged(document)) return;
    int typed = rows;
    if (!ui.askInt(rows, CI_Prg_Rows, &typed, Translate(L"CTW_ID_EDIT_ROWSPERCOLUMN"))) return;
    // Checked before the mark and the change: 0 and negative numbers leave the document as it was,
    // and 1 is the least value stored. No upper limit is set here.
    if (typed < 1) return Refuse(L"Rows per column must be at least 1.");
    Modified(document);
    document.PrgRowsSet(typed);
    PostSignalAt(document, 0, dsPrgRows);
}

void TimeFormat(DviDocIStd& document, DocCommandUi& ui) {
    ui.redrawMenu();
    if (!AskForPassIfNotLogged(document)) return;
    document.TimeAsDHMSSet(!document.TimeAsDHMS());
    Modified(document);
    // This is the signal that a changed row count posts, so a view that handles it responds to a
    // new time format in the same way.
    PostSignalAt(document, 0, dsPrgRows);
    PostSignalAt(document, 0, dsTimeFormat);
}

// The login is the test: logged in, the command logs out without asking.
void UserLogin(DviDocIStd& document, DocCommandUi& ui) {
    ui.redrawMenu();
    // CheckPass runs only when the user is logged out. A failed check stores false, which was the
    // state already, and the signal is posted in either case.
    document.IsLoggedSet(document.IsLogged() ? false : CheckPass(document));
    PostSignalAt(document, 0, dsUserLogin);
}

void SupervisorLogin(DviDocIStd& document, DocCommandUi& ui) {
    ui.redrawMenu();
    document.IsLoggedSupSet(document.IsLoggedSup() ? false : CheckPassSup(document));
    PostSignalAt(document, 0, dsSupLogin);
}

void ChangeUserPassword(DviDocIStd& document, DocCommandUi& ui) {
    ui.redrawMenu();
    // The answer is stored without a test, so ChangePassword has to return the password it was
    // given when nothing is to change. The supervisor's command relies on the same.
    document.PassSet(ChangePassword(document.Pass()));
}

void ChangeSupervisorPassword(DviDocIStd& document, DocCommandUi& ui) {
    ui.redrawMenu();
    document.PassSupSet(ChangePassword(document.PassSup()));
}

void Language(DviDocIStd& document, DocCommandUi& ui) {
    if (!AskForPassIfNotLogged(document)) return;
    unsigned lng = document.Lng();
    // The dialog changes the local lng; the document's language is set only when the dialog
    // answers true.
    if (ui.askLanguage(lng)) document.LngSet(lng);
}

// The argument points to a member of the table, not to a help function, so the entry is read when
// the command runs and a replaced one takes effect.
template <std::function<void()> DocCommandUi::*help>
void Help(DviDocIStd&, DocCommandUi& ui) {
    ui.redrawMenu();
    (ui.*help)();
}

const std::map<int, Command>& Commands() {
    // Built at the first call and constant afterwards. Keys are unique in a map: an id listed
    // twice would keep just one of its functions, without an error.
    static const std::map<int, Command> commands = {
        {Cmd::EditEdit, Edit},
        {Cmd::EditAdd, Add},
        {Cmd::EditRemove, Remove},
        {Cmd::EditProgram, Program},
        {Cmd::EditGlobal, GlobalOptions},
        {Cmd::EditRx, EnableRx},
        {Cmd::EditTroubleshootSComm, Troubleshoot},
        {Cmd::EditModifyTheAlarmProgr, ModifyAlarm},
        {Cmd::EditTestTheAlarmProgr, TestAlarm},
        {Cmd::ViewOptions, OpenView<DocViewKind::options>},
        {Cmd::ViewStatus, OpenView<DocViewKind::status>},
        {Cmd::ViewGraphic, ViewGraphic},
        {Cmd::ViewExportExcel, ExportData},
        {Cmd::ShowPyGUI, PythonGui},
        {Cmd::EditFontOption, Font<kOptionsFont>},
        {Cmd::EditFontForStatus, Font<kStatusFont>},
        {Cmd::EditFontForProgram, Font<kProgramFont>},
        {Cmd::EditFontForGraph, Font<kGraphFont>},
        {Cmd::GraphLineThickness, LineThickness},
        {Cmd::EditGraphicDateAngle, DateAngle},
        {Cmd::EditDateFormat, DateFormat},
        {Cmd::GraphicNumberFormat, NumberFormat},
        {Cmd::EditDateRightAlign, GraphSwitch<&GraphOptions::gphDRA_>},
        {Cmd::EditGraphicSpacing, GraphSwitch<&GraphOptions::gphRSp_>},
        {Cmd::EditRowsPerColumn, RowsPerColumn},
        {Cmd::EditTimeIntervalsAsDhms, TimeFormat},
        {Cmd::EditLogin, UserLogin},
        {Cmd::EditLoginSup, SupervisorLogin},
        {Cmd::EditChangePass, ChangeUserPassword},
        {Cmd::EditChangePassSup, ChangeSupervisorPassword},
        {Cmd::EditLanguage, Language},
        {Cmd::InstrumentUserManual, Help<&DocCommandUi::instrumentUserManual>},
        {Cmd::KaltanoMonitorHelp, Help<&DocCommandUi::kaltanoMonitorHelp>},
        {Cmd::PythonAPIHelp, Help<&DocCommandUi::pythonAPIHelp>},
    };
    return commands;
}

}  // namespace

std::vector<int> DocCommandIds() {
    std::vector<int> ids;
    // A map is walked in key order, so the ids come out ascending and each of them once.
    for (const auto& command : Commands()) ids.push_back(command.first);
    return ids;
}

bool RunDocCommand(int id, DviDocIStd& document) {
    const auto found = Commands().find(id);
    if (found == Commands().end()) return false;
    found->second(document, InstalledDocCommandUi());
    // True tells that the id belongs to a command and that the command returned, even if the
    // operator cancelled it or its value was refused.
    return true;
}

}  // namespace Dravenco
