#pragma once
// A program folder of its own for one test: its "XML" holds the dictionary
// tables shipped with the program, then the files of each fixture set named,
// in order (a later set replaces files of an earlier one; a set's file
// "REMOVED" lists files it takes away). The logs point into the folder.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "tests/support/TempFolder.h"

namespace Dravenco::Testing {

inline const std::filesystem::path kShippedXml = std::filesystem::path(X571M_SOURCE_DIR) / "XML";
inline const std::filesystem::path kCatalogueFixtures =
    std::filesystem::path(X571M_SOURCE_DIR) / "tests" / "fixtures" / "catalogue";

class CatalogueFolder {
public:
    explicit CatalogueFolder(std::initializer_list<std::string> sets = {"custom"}) {
        namespace fs = std::filesystem;
        fs::create_directories(Xml());
        for (const auto& entry : fs::directory_iterator(kShippedXml)) {
            const std::string name = entry.path().filename().string();
            if (name == "tblLng.xml" || name == "tblToTranslate.xml" || name.rfind("tblTrTo_", 0) == 0 ||
                name.rfind("chkTrTo_", 0) == 0) {
                fs::copy_file(entry.path(), Xml() / name);
            }
        }
        for (const auto& set : sets) Overlay(kCatalogueFixtures / set);
    }

    // The folder that LoadXMLResources is given: it holds "XML".
    std::wstring Folder() const { return temp_.Wide(); }
    std::filesystem::path Xml() const { return temp_.Path() / "XML"; }

    void Write(const std::string& table, const std::string& text) const { temp_.Write("XML/" + table, text); }
    void Remove(const std::string& table) const { std::filesystem::remove(Xml() / table); }

    std::wstring ErrorLog() const { return temp_.ErrorLog(); }
    std::wstring ActivityLog() const { return temp_.ActivityLog(); }

private:
    void Overlay(const std::filesystem::path& set) const {
        namespace fs = std::filesystem;
        for (const auto& entry : fs::directory_iterator(set)) {
            if (entry.path().filename() == "REMOVED") continue;
            fs::copy_file(entry.path(), Xml() / entry.path().filename(), fs::copy_options::overwrite_existing);
        }
        std::ifstream removed(set / "REMOVED");
        for (std::string name; std::getline(removed, name);) {
            if (!name.empty()) Remove(name);
        }
    }

    TempFolder temp_;
};

// A table file of the given rows, in the layout every table shares.
inline std::string Table(const std::string& rows) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<table>\n" + rows + "</table>\n";
}

}  // namespace Dravenco::Testing
