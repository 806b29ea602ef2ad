// Linked into every test program of the address-sanitizer tree: the settings
// of the address, undefined-behaviour and leak checkers, built in so that a
// suite started by hand behaves as under CTest.

extern "C" const char* __asan_default_options() {
    return "check_initialization_order=1:detect_stack_use_after_return=1";
}

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }

extern "C" const char* __lsan_default_options() { return "suppressions=" X571M_LEAK_SUPPRESSIONS; }
