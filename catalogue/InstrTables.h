#pragma once
// The instrument models of the older network, read at start-up from five
// tables (alarms, models, and each model's parameters, commands and alarms),
// each chosen between its standard and check file, and read-only afterwards.
// The first row that names a model in the alarm lists gives its alarm code 0.
#include <string>
#include <vector>

#include "catalogue/Instr.h"
#include "catalogue/InstrPar.h"

namespace Dravenco {

struct AlarmXML {
    std::wstring alId;
    int alText = 0;  // dictionary position
};

struct InstrVersion {
    std::wstring s;
    std::wstring ver;
    int rev = 0;  // the leading integer of its text, 0 without one
};

struct InstrXML {
    std::wstring instrId;
    InstrVersion version;
    int alarmDefault = 0;  // dictionary position of the text of uncovered codes
};

// The table-backed model; every operation reads the tables at its position.
class Instr_XML final : public Instr {
public:
    explicit Instr_XML(int pos) : pos_(pos) {}

    const std::wstring Code() const override;
    const InstrPars GetIP() const override;
    const InstrCommands GetIC() const override;
    const std::wstring AlarmText(int code) const override;

private:
    int pos_;
};

// True when all five tables were read; false at the first table without a
// document (the later ones are not read). Bad references propagate.
bool LoadInstrTables(std::wstring folder, bool verbose);

// The model codes met again after their first row, as the start-up message lists them.
std::wstring RepeatedInstrList();

// InstrBadRef for an unknown code; the model lives until the process ends.
const Instr& GetInstr(const std::wstring& code);
// Every model code, one per row in table order.
const std::vector<std::wstring>& InstrTable();
unsigned InstrPos(const std::wstring& code);
// AlBadRef for an unknown key.
unsigned AlPos(const std::wstring& key);

// By position (std::out_of_range beyond the tables) or by key.
const InstrXML& InstrRowAt(unsigned pos);
const InstrXML& InstrRowAt(const std::wstring& code);
const std::vector<parPos>& InstrParList(unsigned pos);
const std::vector<parPos>& InstrParList(const std::wstring& code);
const std::vector<unsigned>& InstrComList(unsigned pos);
const std::vector<unsigned>& InstrComList(const std::wstring& code);
const std::vector<unsigned>& InstrAlList(unsigned pos);
const std::vector<unsigned>& InstrAlList(const std::wstring& code);
const AlarmXML& AlRowAt(unsigned pos);
const AlarmXML& AlRowAt(const std::wstring& key);

}  // namespace Dravenco
