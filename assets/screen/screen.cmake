# Backgrounds, plates, buttons, icons and the small stars of the menus and headers.
quilvane_render(screen/japanese-paper11.png screen/paper.svg QUANTIZE)
quilvane_render(screen/dropshadow2.png screen/dropshadow.svg)
quilvane_render(screen/menuBG.png screen/menu_plate.svg)
quilvane_render(screen/menuBG2.png screen/menu_plate.svg CSS screen/menu-settings.css)

quilvane_render(screen/button-white.png screen/button.svg)
quilvane_render(screen/button-skyblue.png screen/button.svg CSS screen/button-skyblue.css)
quilvane_render(screen/button-gray.png screen/button.svg CSS screen/button-gray.css)

# Icon families: one currentColor drawing each, recoloured by the shared variant sheets.
foreach(icon_variants IN ITEMS
    "arrow_back:white,gray" "arrow_left:black,gray" "arrow_right:black,gray"
    "undo:black,gray" "restart:black,gray" "circle_outline:black,gray" "hint:black,gray"
    "settings:black,gray,white" "puzzles:black,gray")
  string(REPLACE ":" ";" pair "${icon_variants}")
  list(GET pair 0 icon)
  list(GET pair 1 variants)
  string(REPLACE "," ";" variants "${variants}")
  foreach(variant IN LISTS variants)
    if(variant STREQUAL "black")
      quilvane_render(screen/${icon}_${variant}.png screen/icons/${icon}.svg)
    else()
      quilvane_render(screen/${icon}_${variant}.png screen/icons/${icon}.svg CSS screen/icons/${variant}.css)
    endif()
  endforeach()
endforeach()
# Drawn on the dark settings plates, hence light.
quilvane_render(screen/erase.png screen/icons/erase.svg CSS screen/icons/white.css)
quilvane_render(screen/sound.png screen/icons/sound.svg CSS screen/icons/white.css)
quilvane_render(screen/lock.png screen/lock.svg)
quilvane_render(screen/dot_gray.png screen/dot.svg)
quilvane_render(screen/dot_orange.png screen/dot.svg CSS screen/dot-orange.css)

quilvane_render(screen/star19.png screen/star.svg CSS screen/star-level.css WIDTH 48 HEIGHT 48)
quilvane_render(screen/star45_gray.png screen/star.svg CSS screen/star-gray.css)
quilvane_render(screen/star_x0.png screen/star_row.svg)
foreach(n 1 2 3)
  quilvane_render(screen/star_x${n}.png screen/star_row.svg CSS screen/star-lit${n}.css)
endforeach()
