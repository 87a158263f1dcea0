#pragma once

#include "platform/menu/button.h"
#include "platform/nodes/layer.h"

#include <cstdint>
#include <functional>
#include <memory>

// The overlay that asks before the progress is cleared. It reports through closeCallback
// (1 for yes, 2 for no) and never removes itself: its owner does. While it shows it holds the
// input; the back key, which answers nothing, goes to backCallback.
class ConfirmLayer : public platform::Layer {
public:
    static constexpr std::int32_t kResultYes = 1;
    static constexpr std::int32_t kResultNo = 2;

    static std::unique_ptr<ConfirmLayer> create();

    ~ConfirmLayer() override = default;
    bool init() override;

    void menuYesCallback(platform::Button& sender);
    void menuNoCallback(platform::Button& sender);

    std::function<void(std::int32_t)> closeCallback;
    std::function<void()> backCallback;

    const char* kind() const override { return "confirm"; }

private:
    void report(std::int32_t result);
};
