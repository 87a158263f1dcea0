#pragma once

#include "platform/menu/button.h"
#include "platform/nodes/label.h"

#include <memory>
#include <string>

namespace platform {

// A button that is only its text, in the program-wide default font and size as they are
// when the button is made. Pressed, the text grows a little; disabled, it turns grey.
class TextButton : public Button {
public:
    static std::unique_ptr<TextButton> create(const std::string& text, Callback callback = {});
    // In a font and size of its own, whatever the default.
    static std::unique_ptr<TextButton> create(const std::string& text, const std::string& font,
                                              float fontSize, Callback callback);

    // The default for text buttons made from now on: a font file or a system font name.
    static void setDefaultFont(const std::string& font);
    static void setDefaultFontSize(int size);
    static const std::string& defaultFont();
    static int defaultFontSize();

    Label& label() { return *label_; }
    void setPressed(bool pressed) override;
    const char* kind() const override { return "text-button"; }
    std::string detail() const override { return label_ ? label_->text() : std::string(); }

protected:
    void onEnabledChanged() override;

private:
    Ref<Label> label_;
};

} // namespace platform
