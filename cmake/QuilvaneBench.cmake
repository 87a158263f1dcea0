# quilvane_bench(NAME name SOURCES a.cpp ... LIBS lib ...)
# A Google Benchmark executable, run by `make bench` through the run-benches target.
find_package(benchmark REQUIRED)
if(NOT TARGET run-benches)
  add_custom_target(run-benches)
endif()

function(quilvane_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS;ARGS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
  add_custom_target(run-${B_NAME}
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
            $<TARGET_FILE:${B_NAME}> ${B_ARGS}
    DEPENDS ${B_NAME} USES_TERMINAL)
  add_dependencies(run-benches run-${B_NAME})
endfunction()
