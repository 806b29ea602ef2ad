# One static library per folder: every .cpp of the folder goes in.
function(x571m_folder_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# One GoogleTest program per test folder: every *_test.cpp of the folder goes in,
# and each test case becomes a CTest test. MAIN gives the suite its own main()
# in place of GoogleTest's; DISCOVER_AT_TEST_TIME lists the cases when CTest
# runs rather than when the suite is built (a suite that needs a display lists
# them inside the display CTest runs under).
function(x571m_test_suite name)
  cmake_parse_arguments(SUITE "DISCOVER_AT_TEST_TIME" "MAIN" "LIBS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  add_executable(${name} ${sources} ${SUITE_MAIN})
  if(SUITE_MAIN)
    set(gtest_main GTest::gtest)
  else()
    set(gtest_main GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${SUITE_LIBS} x571m_test_support ${gtest_main} GTest::gmock)
  set(labels ${SUITE_LABELS})
  if(NOT labels)
    set(labels unit)
  endif()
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
    PROPERTIES LABELS "${labels}" TIMEOUT 300 ${lock}
    DISCOVERY_TIMEOUT 60
    ${discovery})
endfunction()

# A libFuzzer target, run for a fixed time by CTest.
function(x571m_fuzz_target name source)
  add_executable(${name} ${source})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined -g)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${ARGN})
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
  file(MAKE_DIRECTORY ${corpus})
  add_test(NAME ${name}
    COMMAND ${name} -max_total_time=30 -timeout=10 -print_final_stats=1 ${corpus} ${CMAKE_CURRENT_SOURCE_DIR}/seeds/${name})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 120)
endfunction()
