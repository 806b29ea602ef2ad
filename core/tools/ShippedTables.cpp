/*
 * Computes, without writing anything, the tables that are derived from others in the XML folder.
 * MadeTables first has ShippedTokenList join the registered tokens with those the catalogue tables
 * name, and renders them as the token list; then it makes, for the tbl tables other than the two
 * lists, a byte-for-byte chk copy and an md5 file covering both. A table that cannot be read
 * throws, so a partial set is never returned.
 */
#include "core/tools/ShippedTables.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNodeList.hpp>

#include "core/ConstFiles.h"
#include "core/FileHelpers.h"
#include "core/Manifest.h"
#include "core/Tokens.h"
#include "core/Utf8WStreamBuf.h"
#include "core/XmlParse.h"
#include "core/XmlRows.h"
#include "core/XmlText.h"

namespace Dravenco {
namespace {

const std::string kTokenList = "tblToTranslate.xml";
const std::string kLanguageList = "tblLng.xml";

// The fields by which catalogue rows name dictionary texts.
const std::set<std::wstring> kTokenFields = {
    L"groupDlg", L"groupUser", L"groupSubDlg", L"groupSubUser", L"remUser", L"parSt", L"parDlg",
    L"parUser", L"comShr",     L"comLng",      L"alText",       L"alarmDefault",
};

// These hold the dictionary itself, so they are not searched for tokens.
bool IsDictionaryTable(const std::string& name) {
    return name == kTokenList || name == kLanguageList || name.starts_with("tblTrTo_") ||
           name.starts_with("chkTrTo_");
}

std::vector<std::string> XmlFileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    // Only the last extension counts, so the made chk*.xml.md5 files are left out.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".xml") names.push_back(entry.path().filename());
    // A directory is listed in no fixed order; sorting keeps the token order, and so the made
    // token list, the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

void CollectNamedTokens(const std::filesystem::path& table, std::vector<std::wstring>& tokens) {
    const XmlParseResult parsed = ParseXmlFile(PathText(table));
    if (!parsed.Document()) throw std::runtime_error("Cannot read the table " + table.string());
    const xercesc::DOMNodeList* elements = parsed.Document()->getElementsByTagName(u"*");
    for (XMLSize_t i = 0; i < elements->getLength(); ++i) {
        const auto* element = static_cast<const xercesc::DOMElement*>(elements->item(i));
        if (!kTokenFields.count(XmlToWide(element->getTagName()))) continue;
        // The text is copied out, as the elements die with parsed at the end of the call.
        const std::wstring token = FirstChildText(*element);
        if (!token.empty()) tokens.push_back(token);
    }
}

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read " + file.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

std::vector<std::wstring> ShippedTokenList(const std::filesystem::path& xmlFolder) {
    std::vector<std::wstring> tokens(RegisteredTokens().begin(), RegisteredTokens().end());
    std::set<std::wstring> listed(tokens.begin(), tokens.end());
    std::vector<std::wstring> named;
    for (const auto& name : XmlFileNames(xmlFolder))
        if (!IsDictionaryTable(name)) CollectNamedTokens(xmlFolder / name, named);
    // insert(...).second is true only for a token not met before, so each new one is added once,
    // behind the registered ones and in the order of the sorted tables.
    for (const auto& token : named)
        if (listed.insert(token).second) tokens.push_back(token);
    return tokens;
}

std::string TokenListXml(const std::vector<std::wstring>& tokens) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!-- Made by the ship_tables build target from the program's tokens and the\n"
                      "     catalogue tables; change those, not this file. -->\n"
                      "<tblToTranslate>\n";
    for (const auto& token : tokens) xml += "  <tokId>" + WideToUtf8(token) + "</tokId>\n";
    return xml + "</tblToTranslate>\n";
}

std::vector<MadeTable> MadeTables(const std::filesystem::path& xmlFolder) {
    std::vector<MadeTable> made{{kTokenList, TokenListXml(ShippedTokenList(xmlFolder))}};
    for (const auto& name : XmlFileNames(xmlFolder)) {
        // The prefix test also drops chk files, which would otherwise get checks of their own.
        if (!name.starts_with("tbl") || name == kTokenList || name == kLanguageList) continue;
        const std::string bytes = ReadBytes(xmlFolder / name);
        // tblX.xml becomes chkX.xml, with its digests in chkX.xml.md5.
        const std::string check = "chk" + name.substr(3);
        const std::string digest = StringDigest(bytes);
        made.push_back({check, bytes});
        // One digest serves both lines because the copy has the same bytes.
        made.push_back({check + ".md5", name + " #MD5# " + digest + "\n" + check + " #MD5# " + digest + "\n"});
    }
    return made;
}

}  // namespace Dravenco
