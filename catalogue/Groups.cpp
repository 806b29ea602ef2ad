/*
 * Fills three in-memory tables from XML and answers lookups by key or position. A load by folder
 * picks and parses a file, then the matching list loader clears its table and adds one row at a
 * time. Heading and user texts are stored as positions from TokenPos(), so the dictionary has to
 * be loaded beforehand; a sub-group stores the position of its group, which must therefore be in
 * its table already. Loading a table again can make positions and references handed out earlier
 * stale.
 */
#include "catalogue/Groups.h"

#include "catalogue/CatalogueErrors.h"
#include "catalogue/CatalogueRow.h"
#include "catalogue/KeyIndex.h"
#include "core/ConstFiles.h"
#include "core/ConstXmlNames.h"
#include "core/Dictionary.h"
#include "core/LogStreams.h"
#include "core/Manifest.h"
#include "core/XmlParse.h"
#include "core/XmlRows.h"

namespace Dravenco {

namespace {

// Created on first use, so the initialisation of another static object cannot meet a table not yet
// built; the three accessors share this pattern.
KeyedRows<GroupXML>& Groups() {
    static KeyedRows<GroupXML> table;
    return table;
}
KeyedRows<GroupSubXML>& GroupSubs() {
    static KeyedRows<GroupSubXML> table;
    return table;
}
KeyedRows<RemXML>& Rems() {
    static KeyedRows<RemXML> table;
    return table;
}

}  // namespace

bool GroupListLoad(const xercesc::DOMDocument* document, bool verbose) {
    // Without a document the table is left as it was, since clearing comes later.
    if (!document) return false;
    const auto rows = TableRows(*document, CX_group);
    if (verbose) LogActivity(L"\nGroup list parsed with nr. " + std::to_wstring(rows.size()) + L" elements:\n");
    auto& table = Groups();
    // Cleared before the rows are read: a row that throws leaves the earlier ones of this load in
    // the table, not the former contents.
    table.Clear();
    table.rows.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CatalogueRow row(*rows[i], i);
        GroupXML group;
        group.groupId = row.Text(CX_groupId);
        group.groupDlg = TokenPos(row.Text(CX_groupDlg));
        group.groupUser = TokenPos(row.Text(CX_groupUser));
        group.groupSlDy = row.Text(CX_groupSlDy);
        if (verbose) {
            LogActivity(L"\tgroupId=" + group.groupId + L"\tdialog=" + TranslateAt(group.groupDlg) + L"\tuser=" +
                        TranslateAt(group.groupUser) + L"\tdisplay=" + group.groupSlDy + L"\n");
        }
        // Copied out first, because the same call moves from the group that holds the key.
        const std::wstring key = group.groupId;
        table.Add(key, std::move(group));
    }
    // The sample row is read with unchecked indexing, so an empty table has to be ruled out first.
    if (verbose && !table.rows.empty()) {
        const std::wstring sample = L"I__";
        LogActivity(L"\tThe group " + sample + L" is: dialog=" +
                    TranslateAt(table.rows[table.SamplePos(sample)].groupDlg) + L"\n");
    }
    return true;
}

bool GroupSubListLoad(const xercesc::DOMDocument* document, bool verbose) {
    if (!document) return false;
    const auto rows = TableRows(*document, CX_groupSub);
    if (verbose) LogActivity(L"\nGroupSub list parsed with nr. " + std::to_wstring(rows.size()) + L" elements:\n");
    auto& table = GroupSubs();
    table.Clear();
    table.rows.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CatalogueRow row(*rows[i], i);
        GroupSubXML sub;
        sub.groupSubId = row.Text(CX_groupSubId);
        // A key that is not in the group table throws GroupBadRef and ends the load here; a known
        // one is kept as its zero-based position, so the third row gives 2.
        sub.groupSubGroup = GroupPos(row.Text(CX_groupSubGroup));
        sub.groupSubDlg = TokenPos(row.Text(CX_groupSubDlg));
        sub.groupSubUser = TokenPos(row.Text(CX_groupSubUser));
        sub.groupSubSlDy = row.Text(CX_groupSubSlDy);
        if (verbose) {
            LogActivity(L"\tgroupSubId=" + sub.groupSubId + L"\tdialog=" + TranslateAt(sub.groupSubDlg) + L"\tuser=" +
                        TranslateAt(sub.groupSubUser) + L"\tdisplay=" + sub.groupSubSlDy + L"\n");
        }
        const std::wstring key = sub.groupSubId;
        table.Add(key, std::move(sub));
    }
    if (verbose && !table.rows.empty()) {
        const std::wstring sample = L"IA_";
        LogActivity(L"\tThe sub group " + sample + L" is: dialog=" +
                    TranslateAt(table.rows[table.SamplePos(sample)].groupSubDlg) + L"\n");
    }
    return true;
}

// Needs only the dictionary: no field of a remark refers to a group or sub-group.
bool RemListLoad(const xercesc::DOMDocument* document, bool verbose) {
    if (!document) return false;
    const auto rows = TableRows(*document, CX_rem);
    if (verbose) LogActivity(L"\nRem list parsed with nr. " + std::to_wstring(rows.size()) + L" elements:\n");
    auto& table = Rems();
    table.Clear();
    table.rows.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CatalogueRow row(*rows[i], i);
        RemXML rem;
        rem.remId = row.Text(CX_remId);
        rem.remUser = TokenPos(row.Text(CX_remUser));
        if (verbose) LogActivity(L"\tremId=" + rem.remId + L"\tuser=" + TranslateAt(rem.remUser) + L"\n");
        const std::wstring key = rem.remId;
        table.Add(key, std::move(rem));
    }
    if (verbose && !table.rows.empty()) {
        const std::wstring sample = L"remMinusDelay";
        LogActivity(L"\tThe rem " + sample + L" is: user=" + TranslateAt(table.rows[table.SamplePos(sample)].remUser) +
                    L"\n");
    }
    return true;
}

bool LoadGroupTable(std::wstring folder, bool verbose) {
    // The parse result stays in a local until the rows are read, because they point into its
    // document; the table keeps its own copies of the texts and does not need the document
    // afterwards.
    const auto parsed = ParseXmlFile(ChooseXmlFile(folder + CW_XML_chkGroup, folder + CW_XML_tblGroup));
    return GroupListLoad(parsed.Document(), verbose);
}
bool LoadGroupSubTable(std::wstring folder, bool verbose) {
    const auto parsed =
        ParseXmlFile(ChooseXmlFile(folder + CW_XML_chkGroupSub, folder + CW_XML_tblGroupSub));
    return GroupSubListLoad(parsed.Document(), verbose);
}
bool LoadRemTable(std::wstring folder, bool verbose) {
    const auto parsed = ParseXmlFile(ChooseXmlFile(folder + CW_XML_chkRem, folder + CW_XML_tblRem));
    return RemListLoad(parsed.Document(), verbose);
}

std::wstring RepeatedGroupList() { return RepetitionList(Groups().repeated); }
std::wstring RepeatedGroupSubList() { return RepetitionList(GroupSubs().repeated); }
std::wstring RepeatedRemList() { return RepetitionList(Rems().repeated); }

// Turns a key into a position that callers can store to skip later text lookups, as a sub-group
// does with its group.
unsigned GroupPos(const std::wstring& key) { return Groups().index.PosOr<GroupBadRef>(key); }
unsigned GroupSubPos(const std::wstring& key) { return GroupSubs().index.PosOr<GroupSubBadRef>(key); }
unsigned RemPos(const std::wstring& key) { return Rems().index.PosOr<RemBadRef>(key); }

// The reference points into the table itself: copy the row if it must survive another load.
const GroupXML& GroupAt(unsigned position) { return Groups().rows.at(position); }
// A lookup by key goes through the position, so an unknown key fails in GroupPos() before the
// range check is reached.
const GroupXML& GroupAt(const std::wstring& key) { return GroupAt(GroupPos(key)); }
const GroupSubXML& GroupSubAt(unsigned position) { return GroupSubs().rows.at(position); }
const GroupSubXML& GroupSubAt(const std::wstring& key) { return GroupSubAt(GroupSubPos(key)); }
const RemXML& RemAt(unsigned position) { return Rems().rows.at(position); }
const RemXML& RemAt(const std::wstring& key) { return RemAt(RemPos(key)); }

}  // namespace Dravenco
