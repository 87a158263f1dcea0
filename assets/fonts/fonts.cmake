# Fonts come from Debian's packages (installed by tools/bootstrap.sh) and are copied under the
# names the screens ask for, each with its licence beside it, so the build tree ships whole.
set(QUILVANE_FONT_SOURCES
  "sp-setofont.ttf|/usr/share/fonts/truetype/seto/setofont.ttf|/usr/share/doc/fonts-seto/copyright"
  "system-latin.ttf|/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf|/usr/share/doc/fonts-liberation2/copyright"
  "system-japanese.ttf|/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf|/usr/share/doc/fonts-motoya-l-maruberi/copyright")

set(QUILVANE_FONT_OUTPUTS "")
foreach(entry IN LISTS QUILVANE_FONT_SOURCES)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 font)
  list(GET parts 2 licence)
  foreach(file IN ITEMS "${font}" "${licence}")
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "Missing ${file}: run tools/bootstrap.sh")
    endif()
  endforeach()
  string(REGEX REPLACE "\\.ttf$" "" stem "${name}")
  set(out_font "${QUILVANE_ASSET_ROOT}/fonts/${name}")
  set(out_licence "${QUILVANE_ASSET_ROOT}/fonts/${stem}.LICENSE.txt")
  add_custom_command(
    OUTPUT "${out_font}" "${out_licence}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${QUILVANE_ASSET_ROOT}/fonts"
    COMMAND ${CMAKE_COMMAND} -E copy "${font}" "${out_font}"
    COMMAND ${CMAKE_COMMAND} -E copy "${licence}" "${out_licence}"
    DEPENDS "${font}" "${licence}"
    COMMENT "Font ${name}"
    VERBATIM)
  list(APPEND QUILVANE_FONT_OUTPUTS "${out_font}" "${out_licence}")
endforeach()

# The rounded face is under Apache-2.0, whose full text the Debian copyright file only points to.
set(apache "${QUILVANE_ASSET_ROOT}/fonts/Apache-2.0.txt")
add_custom_command(
  OUTPUT "${apache}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${QUILVANE_ASSET_ROOT}/fonts"
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/common-licenses/Apache-2.0 "${apache}"
  DEPENDS /usr/share/common-licenses/Apache-2.0
  VERBATIM)
list(APPEND QUILVANE_FONT_OUTPUTS "${apache}")
