// Linked into every test program of the address-sanitizer tree: the settings
// of the address, undefined-behaviour and leak checkers, built in so that a
// suite started by hand behaves as under CTest.

// A suite that embeds the interpreter unwinds every allocation fully, so that
// what the binding library keeps for the process (its cache of type names,
// made inside the C++ runtime) is seen to be its own and matches its
// suppression.
extern "C" const char* __asan_default_options() {
#ifdef X571M_ASAN_FULL_UNWIND
    return "check_initialization_order=1:detect_stack_use_after_return=1:fast_unwind_on_malloc=0";
#else
    return "check_initialization_order=1:detect_stack_use_after_return=1";
#endif
}

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }

extern "C" const char* __lsan_default_options() { return "suppressions=" X571M_LEAK_SUPPRESSIONS; }
