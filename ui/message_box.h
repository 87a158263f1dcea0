#pragma once

#include "platform/menu/image_button.h"
#include "platform/nodes/label.h"
#include "platform/nodes/layer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The game's question box: a dimmed screen, a white box with a green title band, a message
// and one to three buttons. The owner adds it to its screen, assigns closeCallback and removes
// the box in that callback; the box never removes itself, and pressing again reports again.
// While it shows it holds the input: nothing of the screen below hears a touch or a key.
//
// Kind 4: Yes (1), No (0). Kind 5: Yes (1), No (0), After (2). Any other kind: OK (3).
// The back key reports 0 whatever the kind.
class CMessageBox : public platform::Layer {
public:
    static constexpr std::int32_t kYesNo = 4;
    static constexpr std::int32_t kYesNoAfter = 5;
    static constexpr std::int32_t kResultNo = 0;
    static constexpr std::int32_t kResultYes = 1;
    static constexpr std::int32_t kResultAfter = 2;
    static constexpr std::int32_t kResultOk = 3;

    // A button of a choice box: its caption and the result it reports.
    struct Choice {
        std::string caption;
        std::int32_t result;
    };

    CMessageBox(std::string title, std::string message, std::int32_t kind);
    ~CMessageBox() override = default;

    // Not added anywhere yet; nullptr if the setup fails.
    static std::unique_ptr<CMessageBox>
    createWithMessage(const std::string& title, const std::string& message, std::int32_t kind);
    // A question with buttons of the caller's, left to right, each large enough for a finger.
    // The back key and N report kResultNo, Y kResultYes, Enter the first button's result.
    static std::unique_ptr<CMessageBox> createWithChoices(const std::string& title,
                                                          const std::string& message,
                                                          std::vector<Choice> choices);

    bool init() override;

    // Places the button centred at (x, button row), sized to exactly 160 x 60, and adds its
    // caption to the box above the menu.
    void setupButton(platform::ImageButton& button, float x, const std::string& caption);

    // What the back key does: reports 0.
    void onNo();

    std::function<void(std::int32_t)> closeCallback;
    // Where the back key leaves the screen under the box too, after the box has reported 0.
    std::function<void()> backCallback;

    const char* kind() const override { return "message-box"; }

private:
    void report(std::int32_t result);

    const std::string title_;
    const std::string message_;
    const std::int32_t kind_;
    // Set for a choice box: its buttons in place of the kind's.
    std::vector<Choice> ownChoices_;
    platform::Ref<platform::Label> messageLabel_;
    float buttonY_ = 0;
};

// A yes/no question of the game: every question box is of kind 4 titled "Quilvane".
std::unique_ptr<CMessageBox> createGameQuestion(const std::string& message);
// A yes/no question of the game on one of its own screens: as createGameQuestion, with
// buttons large enough for a finger.
std::unique_ptr<CMessageBox> createGameYesNo(const std::string& message);
// A question of the game with buttons of its own, titled as the others.
std::unique_ptr<CMessageBox> createGameChoice(const std::string& message,
                                              std::vector<CMessageBox::Choice> choices);
