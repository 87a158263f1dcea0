# cmake -DRUNNER=... -DOUT=... -DWORK=... [-DPNGQUANT=...] -P take_screenshots.cmake
# Plays each screen in the headless runner, in English and Japanese, on a fresh store and a
# fixed date, and writes OUT/<screen>-<language>.png. The result dialog is reached by asking
# for hints until level 1 is solved.
set(screens title select game result settings help)
foreach(language en ja)
  foreach(screen IN LISTS screens)
    set(store ${WORK}/${screen}-${language})
    file(REMOVE_RECURSE ${store})
    set(script "wait 0.5\n")
    set(scene ${screen})
    if(screen STREQUAL "result")
      set(scene game)
      set(script "")
      foreach(i RANGE 1 18)
        string(APPEND script "tap 533 210\nwait 0.4\n")
      endforeach()
      string(APPEND script "wait 0.8\n")
    endif()
    string(APPEND script "shot ${OUT}/${screen}-${language}.png\n")
    file(WRITE ${WORK}/${screen}-${language}.txt "${script}")
    execute_process(
      COMMAND ${RUNNER} --scene ${scene} --language ${language} --settings ${store}
              --date 2026-12-23 ${WORK}/${screen}-${language}.txt
      RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
    if(failed)
      message(FATAL_ERROR "the ${screen} screen in ${language} did not play through")
    endif()
    # Committed files: a 256-colour palette keeps each a few hundred kilobytes.
    if(PNGQUANT)
      execute_process(COMMAND ${PNGQUANT} --force --ext .png 256 ${OUT}/${screen}-${language}.png)
    endif()
  endforeach()
endforeach()
