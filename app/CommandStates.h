#pragma once
// The texts and states of the document's command items: while a plant
// document is open every item takes the dictionary text of its command's
// token each time its state is asked for, so a new language shows at the
// next opening of a menu; some items also carry a check mark or an enabled
// state read from the document.
#include <optional>
#include <string>
#include <vector>

namespace Dravenco {

class DviDocIStd;

enum class StateRule {
    textOnly,  // the check mark and the enabled state are left to others
    rxEnabled,
    troubleshooting,
    userLogged,
    supervisorLogged,
    dateRightAlign,
    regularSpacing,
    timeAsDhms,
    atMostOneDocument,  // enabled while no more than one document is open
    alwaysEnabled,
};

struct CommandItem {
    int id;
    const wchar_t* token;  // null: the item keeps a fixed text
    StateRule rule;
};

// The 52 commands whose items the document labels.
const std::vector<CommandItem>& DocCommandItems();

struct CommandState {
    std::wstring text;
    std::optional<bool> check;
    std::optional<bool> enable;
};

CommandState DocCommandState(const CommandItem& command, const DviDocIStd& document, size_t openDocuments);

}  // namespace Dravenco
