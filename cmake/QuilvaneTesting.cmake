# quilvane_test(NAME name SOURCES a.cpp ... LIBS lib ... [LABELS l ...] [TIMEOUT s])
# One GoogleTest executable registered with CTest. Every test runs headless and with its own
# data folder, so tests never touch the player's saved state or need a display, and with the
# debug log shown, so a failure's output has it.
#
# The temporary folder of every test is this build's test-tmp/, emptied before a ctest run and
# checked to be empty again after it (tests/CMakeLists.txt): a test that leaves files behind
# fails the run, and two builds testing at once share nothing.
include(GoogleTest)
find_package(GTest REQUIRED)
set(QUILVANE_TEST_TMPDIR ${CMAKE_BINARY_DIR}/test-tmp)
file(MAKE_DIRECTORY ${QUILVANE_TEST_TMPDIR})

function(quilvane_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set(data_home ${CMAKE_BINARY_DIR}/test-data/${T_NAME})
  file(MAKE_DIRECTORY ${data_home})
  # gtest_discover_tests splits list-valued PROPERTIES, so ENVIRONMENT would keep only its first
  # variable; running each test through `cmake -E env` sets them all, discovery included.
  set_target_properties(${T_NAME} PROPERTIES CROSSCOMPILING_EMULATOR
    "${CMAKE_COMMAND};-E;env;SDL_VIDEODRIVER=dummy;SDL_RENDER_DRIVER=software;SDL_AUDIODRIVER=dummy;XDG_DATA_HOME=${data_home};QUILVANE_SOURCE_DIR=${CMAKE_SOURCE_DIR};QUILVANE_BINARY_DIR=${CMAKE_BINARY_DIR};QUILVANE_DEBUG_LOG=1;TMPDIR=${QUILVANE_TEST_TMPDIR};TEST_TMPDIR=${QUILVANE_TEST_TMPDIR}")
  # An empty LABELS value would vanish from the list and shift the properties after it.
  set(properties TIMEOUT ${T_TIMEOUT} FIXTURES_REQUIRED quilvane_tmp)
  if(T_LABELS)
    list(APPEND properties LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${T_NAME}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${properties})
endfunction()
