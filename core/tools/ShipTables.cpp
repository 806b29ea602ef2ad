// Remakes the made parts of the shipped tables (see ShippedTables.h) in the
// XML folder given as the only argument, and names each file it changed.
#include <fstream>
#include <iostream>
#include <sstream>

#include "core/tools/ShippedTables.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: x571m_ship_tables <XML folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    try {
        for (const auto& table : Dravenco::MadeTables(folder)) {
            const auto file = folder / table.name;
            std::ostringstream old;
            old << std::ifstream(file, std::ios::binary).rdbuf();
            if (old.str() == table.bytes) continue;
            std::ofstream(file, std::ios::binary | std::ios::trunc) << table.bytes;
            std::cout << "made " << file.string() << "\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "x571m_ship_tables: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
