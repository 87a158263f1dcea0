# cmake -DFOLDER=dir -DSTEP=empty|check -P temporary_folder.cmake
# empty: makes FOLDER an empty folder. check: fails, naming them, if files are left in FOLDER,
# and removes them so the next run starts clean.
if(STEP STREQUAL "empty")
  file(REMOVE_RECURSE "${FOLDER}")
  file(MAKE_DIRECTORY "${FOLDER}")
  return()
endif()
file(GLOB left LIST_DIRECTORIES true "${FOLDER}/*" "${FOLDER}/.*")
if(left)
  list(SORT left)
  string(REPLACE ";" "\n  " shown "${left}")
  file(REMOVE_RECURSE ${left})
  message(FATAL_ERROR "The tests left these in their temporary folder:\n  ${shown}")
endif()
