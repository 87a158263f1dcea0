/*
 * Measures text at once but rasterises it late. A change of text or width goes through relayout(),
 * which lays out the block, sets the content size and drops the raster. draw() makes a new raster
 * when there is none or the scale has moved a step, and passes the ink colour along with it.
 */
#include "platform/nodes/label.h"

#include "platform/access/access_prefs.h"

#include <cmath>

namespace platform {

Label::Label(std::string text, TextStyle style) : text_(std::move(text)), style_(std::move(style)) {
    relayout();
}

std::unique_ptr<Label> Label::createWithFont(const std::string& text, const std::string& fontFile,
                                             float size) {
    TextStyle style;
    style.font = fontFile;
    style.size = size;
    return std::make_unique<Label>(text, style);
}

std::unique_ptr<Label> Label::createWithSystemFont(const std::string& text,
                                                   const std::string& fontName, float size) {
    return createWithFont(text, fontName, size);
}

void Label::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setAlignment(TextAlign align) {
    if (align == style_.align) return;
    style_.align = align;
    // Only the raster is dropped; the laid-out block and the content size are kept.
    raster_.reset();
}

void Label::setFixedWidth(float width) {
    if (width == style_.fixedWidth) return;
    style_.fixedWidth = width;
    relayout();
}

void Label::relayout() {
    block_ = layoutText(text_, style_);
    setContentSize({block_.width, block_.height});
    raster_.reset();
}

void Label::draw(Canvas& canvas, const Affine& world) {
    if (block_.lines.empty() || style_.size <= 0) return;
    // Quarter-pixel steps of font size: small drifts in scale do not re-rasterise.
    float scale = std::round(canvas.rasterScale(world) * style_.size * 4) / (style_.size * 4);
    // At font size 20 the steps are 1/80, so a scale of 1.503 becomes 120/80 = 1.5. A scale that
    // rounds to 0 draws nothing.
    if (scale <= 0) return;
    if (!raster_ || scale != rasterScale_) {
        // On a refusal nothing is drawn this time, not even an older raster of another scale; a
        // later draw tries again.
        if (!canvas.mayRasterise()) return;
        SDL_Surface* pixels = renderText(block_, style_, scale);
        raster_ = pixels ? std::make_shared<Image>(pixels, text_) : nullptr;
        rasterScale_ = scale;
    }
    if (!raster_) return;
    Color ink = drawColor();
    // Full contrast: every text black or white, whichever its own colour is nearer.
    if (accessPrefs().highContrast) {
        // The weights add up to 1000, so the threshold is scaled alike. Pure red gives 299 * 255 =
        // 76245, below 128000, and turns black.
        const int luma = 299 * ink.r + 587 * ink.g + 114 * ink.b;
        const std::uint8_t v = luma >= 128 * 1000 ? 255 : 0;
        ink = {v, v, v, ink.a};
    }
    canvas.image(raster_, world, contentSize(), ink);
}

} // namespace platform
