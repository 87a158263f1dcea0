#pragma once

#include "levels/video_reward.h"
#include "platform/engine/engine.h"
#include "select/grid_geometry.h"
#include "ui/screen_context.h"
#include "ui/word_button.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CMessageBox;
class QListLayer;

// The level selection screen of one mode: the mode's title, how many levels are cleared,
// the coins with the video offer, and the paged grid of levels. A tap opens an open level
// in the game screen or offers to unlock a locked one for a coin; drags and the arrows turn
// the pages. It shows the play context: coming back on top it catches up with what the
// screens above changed (a solve, a reset, the level left, coins). A cleared level's best
// solution is watched by a long press on it, by W on the focused one, or by the button beside
// the progress and then a tap.
class LevelLayer : public platform::Layer {
public:
    static std::unique_ptr<platform::Scene> createScene(const ScreenContext& context);

    explicit LevelLayer(const ScreenContext& context)
        : ctx_(context.play), navigation_(context.navigation) {}

    ~LevelLayer() override;
    // Also when a pop uncovers the screen: it shows the model again before the next frame.
    void onEnterTransitionFinished() override;
    void update(float dt) override;
    bool init() override;
    void onTouchesBegan(const platform::Touches& touches) override;
    void onTouchesMoved(const platform::Touches& touches) override;
    void onTouchesEnded(const platform::Touches& touches) override;
    void onKeyReleased(platform::Key key) override;
    // Page Up and Page Down turn pages as the arrow buttons do.
    void onKeyPressed(const platform::KeyPress& press) override;

    void menuBackCallback(platform::Button& sender);
    void menuSettingsCallback(platform::Button& sender);
    void doPrevPage();
    void doNextPage();
    void doNCoins();

    void showRewardedDlg(const std::string& text);
    void onRewardedMBClosed(std::int32_t result);
    void onMBClosed(std::int32_t result);

    void updateProgress();
    void addDots();
    void updatePrevNext();
    void updateLabelNCoins();

    void updateQNumber(int ix);
    void updateStars(int ix);
    void updateQPage();
    void updateAllQuestions();

    // What the screen shows, for its tests and the benchmark.
    int shownPage() const { return page; }
    bool messageBoxShown() const { return mbShown; }
    QListLayer* grid() const { return qListLayer.get(); }
    platform::Label* progressText() const { return progressLabel.get(); }
    platform::Label* coinText() const { return coinLabel.get(); }
    platform::ImageButton* prevArrow() const { return prevItem.get(); }
    platform::ImageButton* nextArrow() const { return nextItem.get(); }
    CMessageBox* openBox() const { return msgBox.get(); }
    // The level under the keyboard focus, and the frame drawn around its cell.
    int focusedLevel() const { return focusedCell; }
    // The button to a cleared level's best solution; armed, the next tap on one watches it.
    WordButton* watchButton() const { return watchItem.get(); }
    bool watchArmed() const { return watchArmed_; }
    // Opens level L on the replay of its best solution, when it has been passed.
    bool watchLevel(int L);
    platform::FrameNode* cellFocus() const { return cellFrame.get(); }
    const std::vector<platform::Ref<platform::Sprite>>& pageDots() const { return dots; }

private:
    // Stores the page just changed and shows it on the arrows and dots.
    void pageChanged(bool flush);
    void turnPage(int step, bool flush);
    void tapAt(platform::Vec2 start);
    // What a tap on level L does: open it, or offer to unlock it.
    void openLevel(int L);
    // A tap on level L, or a press on its cell by a screen reader.
    void pressLevel(int L);
    // The grid's cells for a screen reader.
    void describeGrid();
    // The grid's keys (ui/grid_keys.h) while no box is open.
    bool cellsClaim(const platform::KeyPress& press);
    void cellKey(const platform::KeyPress& press);
    void moveCellFocus(int dColumn, int dRow);
    // Keeps the focus on the shown page and the frame on the focused cell.
    void placeCellFocus();
    void openBoxOver(std::unique_ptr<CMessageBox> box);
    void openGame();
    void openSettings();
    // Shows again what of the model changed since shownRevision, on top or back on top.
    void showChanges();
    // The record's cells that differ from shownRec, shown again.
    void catchUp();

    Global& ctx_;
    ScreenNavigation& navigation_;
    bool mbShown = false;
    bool touchReady = true;
    GridGeometry geo;
    platform::Vec2 touchBeganPos;
    platform::Ref<platform::Label> progressLabel;
    platform::Ref<platform::Label> coinLabel;
    platform::Ref<platform::ImageButton> prevItem, nextItem;
    std::int32_t unlockQix = 0;
    std::int32_t page = 0;
    std::vector<platform::Ref<platform::Sprite>> dots;
    platform::Ref<CMessageBox> msgBox;
    platform::Ref<QListLayer> qListLayer;
    platform::Ref<platform::FrameNode> cellFrame;
    platform::Ref<WordButton> watchItem;
    bool watchArmed_ = false;
    std::int64_t touchBeganMicros = 0;
    void menuWatchCallback();
    void updateWatchButton();
    // The record as the grid shows it.
    std::string shownRec;
    std::unique_ptr<RewardListener> rewards;
    ModelChanges::Revision shownRevision = 0;
    bool entered = false;
    int focusedCell = 0;
    // From the first key on the cells to the next touch.
    bool cellFocusShown = false;
};
