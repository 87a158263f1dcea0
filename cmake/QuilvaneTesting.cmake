# quilvane_test(NAME name SOURCES a.cpp ... LIBS lib ... [LABELS l ...] [TIMEOUT s])
# One GoogleTest executable registered with CTest. Every test runs headless and with its own
# data folder, so tests never touch the player's saved state or need a display, and with the
# debug log shown, so a failure's output has it.
#
# The temporary folder of every test is this build's test-tmp/, emptied before a ctest run and
# checked to be empty again after it (tests/CMakeLists.txt): a test that leaves files behind
# fails the run, and two builds testing at once share nothing. Each test runs with a HOME and a
# runtime folder of its own there (tests/support/own_home.sh), made fresh and removed after it,
# so what a library keeps in them (the sound server's runtime links) never outlives the test.
#
# The leak checker skips what tests/support/lsan_suppressions.txt names: leaks inside system
# libraries that no caller can free.
#
# Sanitizer builds run several times slower: their time limits, and the waits inside tests that
# read QUILVANE_TEST_TIME_SCALE (tests/support/time_scale.h), are that many times longer.
include(GoogleTest)
find_package(GTest REQUIRED)
set(QUILVANE_TEST_TMPDIR ${CMAKE_BINARY_DIR}/test-tmp)
file(MAKE_DIRECTORY ${QUILVANE_TEST_TMPDIR})
if(QUILVANE_SANITIZE)
  set(QUILVANE_TEST_TIME_SCALE 5)
else()
  set(QUILVANE_TEST_TIME_SCALE 1)
endif()

function(quilvane_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  math(EXPR T_TIMEOUT "${T_TIMEOUT} * ${QUILVANE_TEST_TIME_SCALE}")
  set(data_home ${CMAKE_BINARY_DIR}/test-data/${T_NAME})
  file(MAKE_DIRECTORY ${data_home})
  # gtest_discover_tests splits list-valued PROPERTIES, so ENVIRONMENT would keep only its first
  # variable; running each test through `cmake -E env` sets them all, discovery included.
  set_target_properties(${T_NAME} PROPERTIES CROSSCOMPILING_EMULATOR
    "${CMAKE_COMMAND};-E;env;SDL_VIDEODRIVER=dummy;SDL_RENDER_DRIVER=software;SDL_AUDIODRIVER=dummy;XDG_DATA_HOME=${data_home};QUILVANE_SOURCE_DIR=${CMAKE_SOURCE_DIR};QUILVANE_BINARY_DIR=${CMAKE_BINARY_DIR};QUILVANE_DEBUG_LOG=1;TMPDIR=${QUILVANE_TEST_TMPDIR};TEST_TMPDIR=${QUILVANE_TEST_TMPDIR};QUILVANE_TEST_TIME_SCALE=${QUILVANE_TEST_TIME_SCALE};LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/support/lsan_suppressions.txt;/bin/sh;${CMAKE_SOURCE_DIR}/tests/support/own_home.sh")
  # An empty LABELS value would vanish from the list and shift the properties after it.
  set(properties TIMEOUT ${T_TIMEOUT} FIXTURES_REQUIRED quilvane_tmp)
  if(T_LABELS)
    list(APPEND properties LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${T_NAME}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${properties})
endfunction()
