# quilvane_add_subfolders(): adds every sub-folder of the current folder that holds a
# CMakeLists.txt, in name order, so a subsystem brings its tests, tools or benchmarks in a
# folder of its own without editing a shared list.
function(quilvane_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
