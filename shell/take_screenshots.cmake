# cmake -DRUNNER=... -DOUT=... -DWORK=... [-DPNGQUANT=...] -P take_screenshots.cmake
# Plays each screen in the headless runner, in English and Japanese, on a fresh store and a
# fixed date and seed, and writes OUT/<screen>-<language>.png. The result dialog is reached by asking
# for hints until level 1 is solved and closing the interstitial. The puzzle creator's screens: the editor with a puzzle
# built by taps, My puzzles with it saved, a wrong code typed, and today's puzzle played. The
# best solution's replay four steps in, and the review of a solve with one wasted move. Today's
# puzzle's statistics after two days solved by hints, and a day's result dialog. The progress
# screen with the example progress text dropped on it, before the merge. The game, level
# selection and editor once more in the high-contrast look; and the screen of a second copy.
# One seed for the game screen's random piece colours, pictures and blinks: every run draws
# the same shots.
set(seed 7)
set(screens title select game result settings help puzzles editor code today replay review
  stats daily transfer game-contrast select-contrast editor-contrast)
set(build_puzzle "tap 345.4 1229.7\ntap 192 640\ntap 236.9 1229.7\ntap 562.4 1229.7\n\
tap 236.9 1121.2\ntap 562.4 1121.2\ntap 236.9 1012.7\ntap 345.4 1012.7\ntap 453.9 1012.7\n\
tap 562.4 1012.7\ntap 236.9 904.2\ntap 345.4 904.2\ntap 453.9 904.2\ntap 562.4 904.2\n\
tap 236.9 795.7\ntap 562.4 795.7\nwait 1\n")
foreach(language en ja)
  foreach(screen IN LISTS screens)
    set(store ${WORK}/${screen}-${language})
    file(REMOVE_RECURSE ${store})
    set(script "wait 0.5\n")
    set(look "")
    string(REGEX REPLACE "-contrast$" "" scene ${screen})
    if(NOT scene STREQUAL screen)
      set(look --high-contrast)
    endif()
    if(screen STREQUAL "result")
      set(scene game)
      set(script "")
      foreach(i RANGE 1 9)
        string(APPEND script "tap 533 210\nwait 0.4\n")
      endforeach()
      # The interstitial that comes a second after the solve is closed by its button.
      string(APPEND script "wait 2\ntap 725 1325\nwait 0.8\n")
    elseif(screen STREQUAL "replay")
      set(scene game)
      set(script "")
      foreach(i RANGE 1 9)
        string(APPEND script "tap 533 210\nwait 0.4\n")
      endforeach()
      # The interstitial's close button, if one has come; then the dialog's "Watch the best".
      string(APPEND script "wait 2\ntap 725 1325\nwait 0.3\ntap 253 585\nwait 0.5\n")
      string(APPEND script "key right\nkey right\nkey right\nkey right\nwait 0.6\n")
    elseif(screen STREQUAL "review")
      set(scene game)
      # A square down, the one beside it right (no nearer the exit), then hints to the exit.
      set(script "drag 487 591 487 416 20\nwait 0.3\ndrag 312 591 487 591 20\nwait 0.3\n")
      foreach(i RANGE 1 11)
        string(APPEND script "tap 533 210\nwait 0.4\n")
      endforeach()
      string(APPEND script "wait 2\ntap 725 1325\nwait 0.3\ntap 546 585\nwait 1.5\n")
    elseif(scene STREQUAL "editor")
      string(APPEND script "${build_puzzle}")
    elseif(screen STREQUAL "puzzles")
      set(scene editor)
      string(APPEND script "${build_puzzle}tap 648 470\nwait 1\ntap 152 380\nkey back\nwait 0.5\n")
    elseif(screen STREQUAL "code")
      string(APPEND script "key 2\nkey 3\nkey 4\nkey 5\nkey 6\nkey 7\nkey 8\nkey 9\nkey a\n\
key b\nkey c\nkey d\nkey e\nkey f\ntap 400 520\nwait 0.2\n")
    elseif(screen STREQUAL "transfer")
      string(APPEND script "drop ${OUT}/../progress-example.txt\nwait 0.2\n")
    elseif(screen STREQUAL "today")
      set(scene puzzles)
      string(APPEND script "tap 400 570\nwait 3\n")
    elseif(screen STREQUAL "stats" OR screen STREQUAL "daily")
      # The 21st and 22nd solved by hints (their minimums: 14 and 12 moves), each on its day.
      foreach(played 21 22)
        set(hints "wait 0.5\n")
        foreach(i RANGE 1 16)
          string(APPEND hints "key h\nwait 0.4\n")
        endforeach()
        file(WRITE ${WORK}/${screen}-${language}-${played}.txt "${hints}")
        execute_process(
          COMMAND ${RUNNER} --scene today --language ${language} --settings ${store}
                  --date 2026-12-${played} --seed ${seed} ${WORK}/${screen}-${language}-${played}.txt
          RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
        if(failed)
          message(FATAL_ERROR "the ${screen} screen's day ${played} did not play through")
        endif()
      endforeach()
      if(screen STREQUAL "daily")
        # The 23rd's dialog (37 moves), before the interstitial a second after the solve.
        set(scene today)
        foreach(i RANGE 1 37)
          string(APPEND script "key h\nwait 0.4\n")
        endforeach()
      else()
        set(scene stats)
      endif()
    endif()
    string(APPEND script "shot ${OUT}/${screen}-${language}.png\n")
    file(WRITE ${WORK}/${screen}-${language}.txt "${script}")
    execute_process(
      COMMAND ${RUNNER} --scene ${scene} --language ${language} --settings ${store}
              --date 2026-12-23 --seed ${seed} ${look} ${WORK}/${screen}-${language}.txt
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

# The screen of a second copy while another holds the settings, in both languages at once, so
# one shot. A shell takes the lock, hands the runner its script (which the runner reads whole
# before it starts) and closes the pipe, then keeps the lock a while longer.
set(store ${WORK}/elsewhere)
file(REMOVE_RECURSE ${store})
file(MAKE_DIRECTORY ${store})
file(WRITE ${WORK}/elsewhere.txt "wait 1.5\nshot ${OUT}/elsewhere.png\n")
execute_process(
  COMMAND sh -c "exec 9>'${store}/settings.lock'; flock 9; cat '${WORK}/elsewhere.txt'; exec >&-; sleep 10"
  COMMAND ${RUNNER} --settings ${store} --date 2026-12-23 --seed ${seed} -
  RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
if(failed)
  message(FATAL_ERROR "the second copy's screen did not play through")
endif()
if(PNGQUANT)
  execute_process(COMMAND ${PNGQUANT} --force --ext .png 256 ${OUT}/elsewhere.png)
endif()
