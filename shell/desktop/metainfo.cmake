# quilvane_metainfo(OUT BASE_URL): writes the AppStream file. Software centres want each
# screenshot as a web address, so the README's shots (docs/screenshots/) go in only when the
# build names where they are published; without one the file leaves screenshots out.
function(quilvane_metainfo out base_url)
  set(QUILVANE_METAINFO_SCREENSHOTS "")
  if(base_url)
    if(NOT base_url MATCHES "/$")
      string(APPEND base_url "/")
    endif()
    set(kind default)
    foreach(shot "title-en|The title screen" "game-en|A level in play"
                 "result-en|A level passed, with its stars" "select-en|Level selection")
      string(REPLACE "|" ";" parts "${shot}")
      list(GET parts 0 file)
      list(GET parts 1 caption)
      string(APPEND QUILVANE_METAINFO_SCREENSHOTS
        "    <screenshot type=\"${kind}\">\n"
        "      <caption>${caption}</caption>\n"
        "      <image>${base_url}${file}.png</image>\n"
        "    </screenshot>\n")
      set(kind extra)
    endforeach()
    set(QUILVANE_METAINFO_SCREENSHOTS "  <screenshots>\n${QUILVANE_METAINFO_SCREENSHOTS}  </screenshots>\n")
  endif()
  configure_file(${CMAKE_SOURCE_DIR}/shell/desktop/org.quilvane.Quilvane.metainfo.xml.in ${out} @ONLY)
endfunction()
