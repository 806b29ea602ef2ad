#pragma once
// The settings export and import tests: the demo plant's node 3 (older
// network, KC10), node 9 (KM30) and the Modbus "Meter" at (7, 5), with
// settings that differ from the models' defaults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/InsMBManual.h"
#include "catalogue/InstrParCodec.h"
#include "catalogue/MbpCodec.h"
#include "catalogue/ValueText.h"
#include "network/MBNd.h"
#include "network/NetAddressLists.h"
#include "network/Node.h"
#include "tests/views/ExportFixture.h"
#include "views/SettingsSheet.h"

namespace Dravenco::Testing {

class SettingsTest : public ExportTest {
protected:
    Node NodeAt(int add) const { return document_.Network().GetPresent(add); }
    MBNd Meter() const { return GetPresent(document_.Network(), 7, 5); }

    // The maximum of every parameter, so that nothing equals a new value.
    template <class Pars>
    static auto Maxima(const Pars& pars) {
        auto values = NewValue(pars);
        for (size_t j = 0; j < pars.size(); ++j) values[j] = pars[j]->MaxValue();
        return values;
    }
    // The texts of the values as the sheet shows them, one per parameter.
    static std::vector<std::wstring> Texts(const InstrPars& pars, const InstrParValues& values) {
        std::vector<std::wstring> texts;
        for (size_t j = 0; j < pars.size(); ++j) texts.push_back(ToWStringFmt(pars[j]->RTTPure(), values.at(j)));
        return texts;
    }
    static std::vector<std::wstring> Texts(const InsMBPars& pars, const InsMBParValues& values) {
        std::vector<std::wstring> texts;
        for (size_t j = 0; j < pars.size(); ++j) texts.push_back(ToWStringFmt(pars[j]->MRTPure(), values.at(j)));
        return texts;
    }

    static ExcelExportSettingsArgs ExportRequest(const std::wstring& target, bool useExcel, int add, int sad = 0) {
        ExcelExportSettingsArgs args;
        args.accepted_ = true;
        args.useExcel_ = useExcel;
        args.add_ = add;
        args.sad_ = sad;
        args.saveAs_ = target;
        return args;
    }
    static ExcelImportSettingsArgs ImportRequest(const std::wstring& origin, bool useExcel) {
        ExcelImportSettingsArgs args;
        args.accepted_ = true;
        args.useExcel_ = useExcel;
        args.origin_ = origin;
        return args;
    }
};

}  // namespace Dravenco::Testing
