#pragma once
// Groups, sub-groups and remarks: the two levels of headings under which the
// parameters of an older-network model are arranged, and the remark texts a
// parameter can carry. Read once at start-up, groups first, then sub-groups
// (which name their group), then remarks; read-only afterwards.
#include <string>
#include <vector>

#include <xercesc/dom/DOMDocument.hpp>

namespace Dravenco {

struct GroupXML {
    std::wstring groupId;
    int groupDlg = 0;   // dictionary position of the heading text
    int groupUser = 0;  // dictionary position of the user text
    std::wstring groupSlDy;
};

struct GroupSubXML {
    std::wstring groupSubId;
    unsigned groupSubGroup = 0;  // position of its group in the group table
    int groupSubDlg = 0;
    int groupSubUser = 0;
    std::wstring groupSubSlDy;
};

struct RemXML {
    std::wstring remId;
    int remUser = 0;
};

// Fill a table from a parsed document; false when there is no document.
bool GroupListLoad(const xercesc::DOMDocument* document, bool verbose);
bool GroupSubListLoad(const xercesc::DOMDocument* document, bool verbose);
bool RemListLoad(const xercesc::DOMDocument* document, bool verbose);

// Read the table file that the manifest check chooses in folder + "/XML/".
bool LoadGroupTable(std::wstring folder, bool verbose);
bool LoadGroupSubTable(std::wstring folder, bool verbose);
bool LoadRemTable(std::wstring folder, bool verbose);

// The keys met again after their first row, as the start-up message lists them.
std::wstring RepeatedGroupList();
std::wstring RepeatedGroupSubList();
std::wstring RepeatedRemList();

// The first row with the key; GroupBadRef, GroupSubBadRef or RemBadRef without one.
unsigned GroupPos(const std::wstring& key);
unsigned GroupSubPos(const std::wstring& key);
unsigned RemPos(const std::wstring& key);

// std::out_of_range for a position beyond the table.
const GroupXML& GroupAt(unsigned position);
const GroupXML& GroupAt(const std::wstring& key);
const GroupSubXML& GroupSubAt(unsigned position);
const GroupSubXML& GroupSubAt(const std::wstring& key);
const RemXML& RemAt(unsigned position);
const RemXML& RemAt(const std::wstring& key);

}  // namespace Dravenco
