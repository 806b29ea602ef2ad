/*
 * Keeps the English command texts in a constant map and finds them by command id. Each value packs
 * two texts around one line feed: for 57603 these are "Save the active document" and "File save".
 * BuildStatusPromptMap cuts at the line feed and takes the first part as its key, so a prompt
 * reworded here must still equal the text the status bar receives, or it is no longer translated.
 * Each id in kStatusPromptIds needs an entry here, since a missing one ends the program at the
 * first prompt lookup. An entry outside that list, such as 57608, is simply not in the prompt map.
 */
#include "ui/StringTable.h"

#include <map>

namespace Dravenco {

namespace {

// Each text is the status-bar prompt, a line feed and the tool tip.
const std::map<int, std::wstring> kStringTable = {
    {32771, L"Edit the options of an instrument\nEdit edit"},
    {32772, L"Add an instrument to the network\nEdit add"},
    {32773, L"Remove an instrument from the network\nEdit remove"},
    {32775, L"Switch periodic reception on or off\nEdit rx"},
    {32776, L"Switch serial line troubleshooting on or off\nEdit troubleshoot s comm"},
    {32808, L"Log in to change the instruments and options\nEdit login"},
    {32821, L"Choose the language of the user interface\nEdit language"},
    {57600, L"Create a new document\nFile new"},
    {57601, L"Open an existing document\nFile open"},
    {57602, L"Close the active document\nFile close"},
    {57603, L"Save the active document\nFile save"},
    {57604, L"Save the active document with a new name\nFile save as"},
    {57605, L"Change the printing options\nFile page setup"},
    {57606, L"Change the printer and printing options\nFile print setup"},
    {57607, L"Print the active document\nFile print"},
    {57608, L"Print the active document using current options\nQuick print"},
    {57609, L"Display full pages\nFile print preview"},
    {57616, L"Open this document\nFile mru file1"},
    {57617, L"Open this document\nFile mru file2"},
    {57618, L"Open this document\nFile mru file3"},
    {57619, L"Open this document\nFile mru file4"},
    {57620, L"Open this document\nFile mru file5"},
    {57621, L"Open this document\nFile mru file6"},
    {57622, L"Open this document\nFile mru file7"},
    {57623, L"Open this document\nFile mru file8"},
    {57624, L"Open this document\nFile mru file9"},
    {57625, L"Open this document\nFile mru file10"},
    {57626, L"Open this document\nFile mru file11"},
    {57627, L"Open this document\nFile mru file12"},
    {57628, L"Open this document\nFile mru file13"},
    {57629, L"Open this document\nFile mru file14"},
    {57630, L"Open this document\nFile mru file15"},
    {57631, L"Open this document\nFile mru file16"},
    {57632, L"Erase the selection\nEdit clear"},
    {57633, L"Erase everything\nEdit clear all"},
    {57634, L"Copy the selection and put it on the clipboard\nEdit copy"},
    {57635, L"Cut the selection and put it on the clipboard\nEdit cut"},
    {57636, L"Find the specified text\nEdit find"},
    {57637, L"Insert the clipboard contents\nEdit paste"},
    {57640, L"Repeat the last action\nEdit repeat"},
    {57641, L"Replace specific text with different text\nEdit replace"},
    {57642, L"Select the entire document\nEdit select all"},
    {57643, L"Undo the last action\nEdit undo"},
    {57644, L"Redo the previously undone action\nEdit redo"},
    {57648, L"Open another window for the active document\nWindow new"},
    {57649, L"Arrange icons at the bottom of the window\nWindow arrange"},
    {57650, L"Arrange windows so they overlap\nWindow cascade"},
    {57651, L"Arrange windows as non-overlapping tiles\nWindow tile horz"},
    {57652, L"Arrange windows as non-overlapping tiles\nWindow tile vert"},
    {57653, L"Split the active window into panes\nWindow split"},
    {57664, L"Display program information, version number and copyright\nApp about"},
    {57665, L"Quit the application; prompts to save documents\nApp exit"},
    {57680, L"Switch to the next window pane\nNext pane"},
    {57681, L"Switch back to the previous window pane\nPrev pane"},
    {59392, L"Show or hide the toolbar\nView toolbar"},
    {59393, L"Show or hide the status bar\nView status bar"},
    {61184, L"Change the window size\nSize"},
    {61185, L"Change the window position\nMove"},
    {61186, L"Reduce the window to an icon\nMinimize"},
    {61187, L"Enlarge the window to full size\nMaximize"},
    {61188, L"Switch to the next document window\nNextwindow"},
    {61189, L"Switch to the previous document window\nPrevwindow"},
    {61190, L"Close the active window and prompt to save the documents\nClose"},
    {61202, L"Restore the window to normal size\nRestore"},
    {61203, L"Activate the task list\nTasklist"},
    {61215, L"Activate this window\nMdichild"},
    {61445, L"Close print preview mode\nPreview close"},
};

}  // namespace

// Takes the program's own ids, not the toolkit's. An id that went through WxId has to come back
// through ProgramId first: 57603 is 0xE103, WxId makes it 0x6103, and that number has no entry
// here.
std::optional<std::wstring> LoadStringTableText(int id) {
    // The map is filled while the program's globals are being constructed, in no fixed order
    // against globals of other source files. A lookup must therefore not run from another global's
    // constructor; the prompt map keeps to this by being built at its first use.
    const auto found = kStringTable.find(id);
    // Nothing, rather than an empty text, lets BuildStatusPromptMap tell a missing id from an
    // entry without words and throw.
    if (found == kStringTable.end()) return std::nullopt;
    // Returns a copy, so the caller may cut it up.
    return found->second;
}

}  // namespace Dravenco
