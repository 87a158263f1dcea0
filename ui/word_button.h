#pragma once

#include "platform/menu/button.h"
#include "platform/nodes/label.h"

#include <memory>
#include <string>

// A button that is a word or two in the game's font, in a colour of the screen's choosing;
// its touch area follows its text when the text changes. Pressed, the text grows a little.
class WordButton : public platform::Button {
public:
    static std::unique_ptr<WordButton> create(const std::string& text, float fontSize,
                                              platform::Color color, Callback callback = {});

    void setText(const std::string& text);
    const std::string& text() const;
    platform::Label& label() { return *label_; }

    void setPressed(bool pressed) override;
    const char* kind() const override { return "word-button"; }
    std::string detail() const override { return text(); }

private:
    platform::Ref<platform::Label> label_;
};
