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
