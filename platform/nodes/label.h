#pragma once

#include "platform/nodes/node.h"
#include "platform/render/image.h"
#include "platform/render/text_layout.h"

#include <memory>
#include <string>

namespace platform {

// Text in a TTF file font or a system font, white unless coloured. Its size is known as soon
// as it is made (screens lay out from label heights); it is rasterised for the scale it is
// shown at, and again only when its text, style or that scale change. Japanese shows in
// every font: characters the font lacks come from the Japanese face.
class Label : public Node {
public:
    Label(std::string text, TextStyle style);
    // `fontFile` is found through the resource search paths (e.g. "fonts/sp-setofont.ttf").
    static std::unique_ptr<Label> createWithFont(const std::string& text,
                                                 const std::string& fontFile, float size);
    // `fontName` is a system font name: "Arial", "Meiryo".
    static std::unique_ptr<Label> createWithSystemFont(const std::string& text,
                                                       const std::string& fontName, float size);

    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    // Alignment of the lines within the label's width.
    void setAlignment(TextAlign align);
    // A fixed width that the text wraps to (0: none, as wide as its longest line).
    void setFixedWidth(float width);
    const TextStyle& style() const { return style_; }
    std::size_t lineCount() const { return block_.lines.size(); }

    void draw(Canvas& canvas, const Affine& world) override;
    const char* kind() const override { return "label"; }
    std::string detail() const override { return text_; }

private:
    void relayout();

    std::string text_;
    TextStyle style_;
    TextBlock block_;
    std::shared_ptr<Image> raster_;
    float rasterScale_ = 0;
};

} // namespace platform
