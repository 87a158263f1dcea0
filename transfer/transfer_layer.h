#pragma once

#include "levels/progress_merge.h"
#include "platform/input/clipboard.h"
#include "platform/menu/menu.h"
#include "platform/nodes/label.h"
#include "platform/nodes/layer.h"
#include "ui/screen_context.h"

#include <memory>
#include <string>

// Moving progress: Export copies the progress text to the clipboard and, where there is a
// documents folder, saves it there as a file named on screen (a browser downloads it); Paste, a
// file dropped on the window or the page, or one chosen in the page's chooser, reads a text, shows
// what it holds next to what is here, and merges only when the player presses Merge.
class TransferLayer : public platform::Layer {
public:
    // `droppedFile`: a file dropped on the window, read as soon as the screen is up.
    static std::unique_ptr<platform::Scene> createScene(const ScreenContext& context,
                                                        const std::string& droppedFile = "");

    explicit TransferLayer(const ScreenContext& context)
        : ctx_(context.play), navigation_(context.navigation) {}
    ~TransferLayer() override = default;
    bool init() override;
    void onKeyReleased(platform::Key key) override;
    void update(float dt) override;

    void menuBackCallback(platform::Button& sender);
    void menuExportCallback(platform::Button& sender);
    void menuPasteCallback(platform::Button& sender);
    void menuChooseCallback(platform::Button& sender);
    void menuMergeCallback(platform::Button& sender);
    void menuCancelCallback(platform::Button& sender);

    // A file dropped on the window while this screen is shown.
    void importFile(const std::string& path);
    // A progress text from anywhere (the clipboard, a file, the page's own paste).
    void importText(const std::string& text);

    const char* kind() const override { return "progress-transfer"; }

private:
    void showExportNote();
    void doBack();
    void showComparison(bool shown);
    void showMessage(const std::string& text, bool fault);
    void pasted(const std::string& text);

    Global& ctx_;
    ScreenNavigation& navigation_;
    std::string droppedFile_;
    platform::Ref<platform::Label> exportNote_, message_;
    platform::Ref<platform::Menu> askMenu_;
    platform::Ref<platform::Node> table_;
    platform::Ref<platform::Label> textColumn_[5], hereColumn_[5];
    std::unique_ptr<ImportPlan> plan_;
    bool leaving_ = false;
    bool waitingForPaste_ = false;
    // The export's copy while the device has not answered, and where its file went.
    std::shared_ptr<platform::ShareAttempt> exporting_;
    std::string savedNote_;
};
