// The embedded modules: made once by their exporters, published under x571m,
// and reachable to scripts through x571m.OnDemand.
#include "scripting/EventHooks.h"
#include "scripting/ModuleRegistry.h"
#include "tests/scripting/ScriptTest.h"

namespace Dravenco::Testing {
namespace {

using namespace Dravenco::Python;

// A module whose body fails, registered like any other.
bp::object Export_x571mFaultyIfNotYet() {
    // The exception does not leave the exporter: it comes back as an error object, which the tests
    // below read with GetError.
    return ExportModuleIfNotYet(L"_x571mFaulty", [] { throw std::invalid_argument("no table"); });
}
// The variable exists for its initializer, which puts the exporter in the registry before any test
// runs. Its value is not used.
[[maybe_unused]] const int registeredFaulty = RegisterExporter(L"Export_x571mFaultyIfNotYet", &Export_x571mFaultyIfNotYet);

class Registry : public ScriptTest {};

TEST_F(Registry, ScriptsReachTheErrorClassThroughTheBaseModule) {
    EXPECT_EQ(Eval<std::wstring>("x571m.Err.Err('m').GetMsg()"), L"m");
    const GILGuard guard;
    EXPECT_EQ(GetError(bp::eval("x571m.Err.Err('from a script')", MainNamespace())).second, L"from a script");
    // Python modules compare by identity, so this shows one module under two names, not two equal
    // ones.
    EXPECT_TRUE(bp::import("_x571mErr") == bp::eval("x571m.Err", MainNamespace()));
}

TEST_F(Registry, AModuleNeverCreatedDoesNotExist) {
    const GILGuard guard;
    try {
        ManagerInstance().ModuleGet(L"nope");
        // Reached only when nothing was thrown. FAIL() returns from the test and throws nothing,
        // so the handler below does not swallow it.
        FAIL() << "no exception";
    } catch (const std::range_error& error) {
        EXPECT_STREQ(error.what(), "Module nope does not exist!");
    }
    // The logged line has text before the message, hence the leading space, while the exception's
    // own text is compared whole.
    EXPECT_NE(Errors().find(L" Module nope does not exist!\n"), std::wstring::npos);
    EXPECT_THROW(ManagerInstance().ScriptGet(L"/never/loaded.py"), std::range_error);
    EXPECT_NE(Errors().find(L" Script /never/loaded.py has not been loaded yet!\n"), std::wstring::npos);
}

TEST_F(Registry, OnDemandMakesEveryRegisteredModuleOnceAndAFailureIsLoggedOnce) {
    // The second call meets modules that exist and one that has failed. If it tried the failed one
    // again, the count of its error below would be 2.
    Run("x571m.OnDemand.InitAllOfModOnDemand()\n"
        "x571m.OnDemand.InitAllOfModOnDemand()\n");
    // Publishing drops the "_x571m" prefix: _x571mOnSendAlarm is imported under its full name and
    // is the same object as x571m.OnSendAlarm.
    for (const char* published : {"OnOnOpenDocumentDo", "OnPostSignalDo", "OnSendAlarm", "OnShowPyGUI"}) {
        EXPECT_TRUE(Eval<bool>(std::string("hasattr(x571m, '") + published + "')")) << published;
        EXPECT_TRUE(Eval<bool>(std::string("__import__('_x571m") + published + "') is x571m." + published))
            << published;
    }
    for (const char* published : {"Types", "RTType", "Instr", "InstrPar", "InstrCommand", "InsMB", "ModbusPar",
                                  "InstrNet", "InstrNode", "InstrNetOptions", "InsMBNet", "InsMBNode", "ModbusNtw",
                                  "ModbusPrt", "DviDocIStd", "SerCommNewAction"}) {
        EXPECT_TRUE(Eval<bool>(std::string("__import__('_x571m") + published + "') is x571m." + published))
            << published;
    }
    EXPECT_FALSE(Eval<bool>("hasattr(x571m, 'Faulty')"));
    const std::wstring failure = L"Error in DP::InitModuleCatch to init the module _x571mFaulty. "
                                 L"The exception is std::invalid_argument no table";
    EXPECT_EQ(Count(Errors(), failure), 1u) << Errors();
    const GILGuard guard;
    // Asking the exporter directly gives the same error once more, and the unchanged count after
    // it shows that the failure was remembered, not met again.
    EXPECT_EQ(GetError(Export_x571mFaultyIfNotYet()).second, failure);
    EXPECT_EQ(Count(Errors(), failure), 1u);
}

TEST_F(Registry, AddModuleCatchRunsTheBodyAndGivesTheModuleOrALoggedErr) {
    const GILGuard guard;
    int ran = 0;
    const bp::object made = AddModuleCatch(L"_x571mAdded", [&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(made == bp::import("_x571mAdded"));
    // The name is taken by now, and the call gives the existing module back instead of a new one.
    EXPECT_TRUE(AddModuleCatch(L"_x571mAdded", [] {}) == made);

    const bp::object failed = AddModuleCatch(L"_x571mNot", [] { throw std::invalid_argument("no body"); });
    const std::wstring failure = L"Error in DP::AddModuleCatch to init the module _x571mNot. "
                                 L"The exception is std::invalid_argument no body";
    EXPECT_EQ(GetError(failed).second, failure);
    EXPECT_EQ(Count(Errors(), failure), 1u);
}

TEST_F(Registry, ASecondExportReturnsTheSameModuleSilently) {
    const GILGuard guard;
    // Whether this call makes the module or finds it made by an earlier test does not matter, as
    // the logs are copied after it.
    const bp::object first = Export_x571mOnSendAlarmIfNotYet();
    const std::wstring activity = Activity(), errors = Errors();
    EXPECT_TRUE(Export_x571mOnSendAlarmIfNotYet() == first);
    EXPECT_TRUE(bp::eval("x571m.OnDemand.Export_x571mOnSendAlarmIfNotYet()", MainNamespace()) == first);
    EXPECT_EQ(Activity(), activity);
    EXPECT_EQ(Errors(), errors);
}

TEST_F(Registry, AnExportReachedFromItsOwnPreparationGetsNone) {
    const GILGuard guard;
    bp::object inner;
    // A std::function and not auto, because the lambda calls itself by this name. The outer call
    // runs its preparation, which calls the exporter again; that inner call gets None instead of
    // recursing without end, and the outer one still returns the module.
    const std::function<bp::object()> exporter = [&] {
        return ExportModuleIfNotYet(L"_x571mSelfDependent", [] {}, [&] { inner = exporter(); });
    };
    EXPECT_FALSE(exporter().is_none());
    EXPECT_TRUE(inner.is_none());
}

TEST_F(Registry, NamesOutsideTheFamilyArePublishedWhole) {
    const GILGuard guard;
    // Without the "_x571m" prefix there is nothing to cut off, whereas _x571mErr appears as
    // x571m.Err.
    SetPythonNamespace(L"Elsewhere", bp::str("here"));
    EXPECT_EQ(Eval<std::wstring>("x571m.Elsewhere"), L"here");
}

}  // namespace
}  // namespace Dravenco::Testing
