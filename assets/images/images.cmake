# Pieces, the girl, silhouettes and the result dialog's pictures.
quilvane_render(images/pink.png images/block.svg)
foreach(colour green blue yellow)
  quilvane_render(images/${colour}.png images/block.svg CSS images/${colour}.css)
endforeach()
quilvane_render(images/green-L.png images/block_L.svg)

quilvane_render(images/star.png screen/star.svg WIDTH 128 HEIGHT 128)
quilvane_render(images/star_gray.png screen/star.svg CSS screen/star-gray.css WIDTH 128 HEIGHT 128)
quilvane_render(images/stars.png images/stars.svg)
quilvane_render(images/restart2.png images/round_button.svg CSS images/restart.css)
quilvane_render(images/restart2-pushed.png images/round_button.svg CSS images/restart.css images/pushed.css)
quilvane_render(images/right2.png images/round_button.svg CSS images/right.css)
quilvane_render(images/right2-pushed.png images/round_button.svg CSS images/right.css images/pushed.css)

# The girl: every variant from one drawing, so blink and smile line up with the open-eyed one.
quilvane_render(images/girl-color.png images/girl/girl.svg)
quilvane_render(images/girl-color-blink.png images/girl/girl.svg CSS images/girl/blink.css)
quilvane_render(images/girl-color-smile.png images/girl/girl.svg CSS images/girl/smile.css)
quilvane_render(images/girl-line.png images/girl/girl.svg CSS images/girl/line.css)
quilvane_render(images/girl-line-blink.png images/girl/girl.svg CSS images/girl/line.css images/girl/blink.css)
quilvane_render(images/girl-line-smile.png images/girl/girl.svg CSS images/girl/line.css images/girl/smile.css)
# Found both as "girl2-color.png" and "images/girl2-color.png": one file serves both names.
quilvane_render(images/girl2-color.png images/girl/girl2.svg)

# Silhouettes, all in the shared ink of silhouette.css.
foreach(name S2x1-1 S2x1-2 S2x1-3 S2x1-4 S1x2-1 S1x2-2 S1x2-3 S1x2-4 S1x2-5 S1x2-6
             S1x1-1 S1x1-2 S1x1-3 S1x1-4 S1x3-1 S1x3-2)
  quilvane_render(images/${name}.png images/silhouettes/${name}.svg CSS images/silhouettes/silhouette.css)
endforeach()

# Settings thumbnails: a piece as it looks on the board, at half size. "pink.png" is the pink
# block face itself (it resolves to images/pink.png), so every thumbnail has its size.
quilvane_compose(images/girl-color-small.png 175 175 images/pink.png images/girl-color.png@0.9)
quilvane_compose(images/girl-line-small.png 175 175 images/pink.png images/girl-line.png@0.9)
quilvane_compose(images/girl2-color-small.png 175 175 images/pink.png images/girl2-color.png@0.9)
quilvane_compose(images/pink-silhouette.png 175 175 images/pink.png images/S1x1-1.png@0.75)
