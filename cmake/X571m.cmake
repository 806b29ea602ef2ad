# A library exports the headers of its own folder only: an include tree of
# its own in the build tree holds a link to the folder under the folder's path,
# so that "network/Node.h" is found by what links the network library and by
# nothing else.
function(x571m_export_folder target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(tree ${PROJECT_BINARY_DIR}/include/${target})
  get_filename_component(parent ${tree}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${tree}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${tree})
endfunction()

# One static library per folder: every .cpp of the folder goes in. The
# library links what the folder includes: the layer check (tests/) reads the
# folder of each library from the list kept here.
function(x571m_folder_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  x571m_export_folder(${name})
  target_link_libraries(${name} PUBLIC ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY X571M_FOLDER_LIBRARIES "${folder}=${name}")
endfunction()

# In a sanitizer tree, a test program carries the tree's sanitizer settings
# (tests/sanitizers), so that they hold however the program is started.
function(x571m_sanitizer_runtime target)
  if(X571M_SANITIZE STREQUAL "address")
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/sanitizers/AddressSanitizerSettings.cpp)
    target_compile_definitions(${target} PRIVATE
      X571M_LEAK_SUPPRESSIONS="${PROJECT_SOURCE_DIR}/tests/sanitizers/leaks-of-gui-libraries.supp")
  elseif(X571M_SANITIZE STREQUAL "thread")
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/sanitizers/ThreadSanitizerSettings.cpp)
  endif()
endfunction()

# One GoogleTest program per test folder: every *_test.cpp of the folder goes in,
# and each test case becomes a CTest test. MAIN gives the suite its own main()
# in place of GoogleTest's; DISCOVER_AT_TEST_TIME lists the cases when CTest
# runs rather than when the suite is built (a suite that needs a display lists
# them inside the display CTest runs under). SUPPORT core links only the test
# support below the communication layer (suites of the folders under comm).
# LABELS defaults to unit; the target tests_<label> builds the suites of a label.
#
# The whole program also runs as one CTest test named after the suite, only in
# the configuration "whole" (`ctest -C whole -L whole`), so that a test leaving
# process-wide state changed fails there; plain `ctest` runs the cases alone.
function(x571m_test_suite name)
  cmake_parse_arguments(SUITE "DISCOVER_AT_TEST_TIME" "MAIN;SUPPORT" "LIBS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  add_executable(${name} ${sources} ${SUITE_MAIN})
  if(SUITE_MAIN)
    set(gtest_main GTest::gtest)
  else()
    set(gtest_main GTest::gtest_main)
  endif()
  if(SUITE_SUPPORT STREQUAL "core")
    set(support x571m_test_support_core)
  else()
    set(support x571m_test_support)
  endif()
  target_link_libraries(${name} PRIVATE ${SUITE_LIBS} ${support} ${gtest_main} GTest::gmock)
  x571m_sanitizer_runtime(${name})
  set(labels ${SUITE_LABELS})
  if(NOT labels)
    set(labels unit)
  endif()
  foreach(label IN LISTS labels)
    if(NOT TARGET tests_${label})
      add_custom_target(tests_${label})
    endif()
    add_dependencies(tests_${label} ${name})
  endforeach()
  if(SUITE_DISCOVER_AT_TEST_TIME)
    set(discovery DISCOVERY_MODE PRE_TEST)
  endif()
  # GUI cases share one display, its pointer and its keyboard: one at a time,
  # so that a click lands on the window it was meant for.
  if("gui" IN_LIST labels)
    set(lock RESOURCE_LOCK display)
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES TIMEOUT 300 ${lock}
    DISCOVERY_TIMEOUT 60
    ${discovery})
  # The discovery would split a list of labels into properties of its own: the
  # labels go on the listed cases from a file CTest reads after the list.
  set(labels_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
  file(WRITE ${labels_file}
    "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${labels}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_file})
  add_test(NAME ${name} COMMAND ${name} CONFIGURATIONS whole WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES LABELS "whole;${labels}" TIMEOUT 900 ${lock})
endfunction()

# A libFuzzer target, run for a fixed time by CTest; the target fuzz_targets
# builds them all and only what they link.
function(x571m_fuzz_target name source)
  add_executable(${name} ${source})
  if(NOT TARGET fuzz_targets)
    add_custom_target(fuzz_targets)
  endif()
  add_dependencies(fuzz_targets ${name})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})  # the tests' own helpers
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
  file(MAKE_DIRECTORY ${corpus})
  add_test(NAME ${name}
    COMMAND ${name} -max_total_time=30 -timeout=10 -print_final_stats=1 ${corpus} ${CMAKE_CURRENT_SOURCE_DIR}/seeds/${name})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 120)
endfunction()
