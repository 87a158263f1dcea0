#pragma once

#include "core/daily_puzzle.h"
#include "core/puzzle_generator.h"
#include "creator/sliced_work.h"
#include "levels/puzzle_in_play.h"
#include "levels/saved_puzzles.h"
#include "platform/engine/engine.h"
#include "ui/message_box.h"
#include "ui/screen_context.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// "My puzzles": the way to the player's own puzzles. New puzzles come from the editor, the
// generator (four difficulties), today's date or a share code; a generated or today's puzzle
// is made here a slice a frame with its progress shown, then played on the game screen.
class MyPuzzlesLayer : public platform::Layer {
public:
    static std::unique_ptr<platform::Scene> createScene(const ScreenContext& context);

    explicit MyPuzzlesLayer(const ScreenContext& context)
        : ctx_(context.play), navigation_(context.navigation) {}

    bool init() override;
    void update(float dt) override;
    // Also when a screen above goes: the puzzle played there is over.
    void onEnterTransitionFinished() override;
    void onKeyReleased(platform::Key key) override;
    // M with the focus ring on a saved puzzle opens its choice, as a long press does.
    void onKeyPressed(const platform::KeyPress& press) override;

    void menuBackCallback(platform::Button& sender);
    void menuMakeCallback(platform::Button& sender);
    void menuGenerateCallback(Difficulty difficulty);
    void menuTodayCallback(platform::Button& sender);
    void menuCodeCallback(platform::Button& sender);
    // To today's puzzle's statistics.
    void menuStatisticsCallback(platform::Button& sender);
    // A saved puzzle's cell: plays it, after finding its minimum when that is not known.
    void menuPuzzleCallback(int index);
    void doPrevPage();
    void doNextPage();
    // Play, edit or delete saved puzzle `index`.
    void openChoice(int index);
    void menuUndoDeleteCallback(platform::Button& sender);

    // A press held this long on a saved puzzle opens its choice instead of playing it.
    static constexpr float kLongPressSeconds = 0.5f;

    // Saved puzzles a page of the grid holds.
    static constexpr int kPerPage = 8;

    // What tests read.
    bool working() const { return work_.running(); }
    platform::Label* progressText() const { return progress_.get(); }
    int shownPage() const { return page_; }
    // The saved puzzle framed as the one just solved; -1 for none.
    int markedPuzzle() const { return marker_ ? markedIndex_ : -1; }
    // The cell of saved puzzle `index` on the page shown, if it is there.
    platform::Button* puzzleCell(int index) const;
    CMessageBox* openBox() const { return box_.get(); }
    platform::Button* undoDeleteButton() const { return undoDelete_.get(); }

    const char* kind() const override { return "my-puzzles"; }

private:
    Global& ctx_;
    ScreenNavigation& navigation_;
    // Every button of the screen: one touch at a time presses one of them.
    platform::Ref<platform::Menu> menu_;
    // Makes a puzzle a slice a frame, then plays it under `name`.
    void makePuzzle(std::string name);
    // Searches saved puzzle `index`'s group a slice a frame, then plays it or says why not.
    void checkSaved(int index);
    void checkDone();
    void showProgress();
    // The page of saved puzzles, built anew from the store.
    void showSaved();
    // Back from a solve that Next brought here: the line says it, its cell is framed.
    void showSolved(const PuzzleInPlay& solved);
    void onChoiceAnswered(int index, std::int32_t result);
    void onDeleteAnswered(int index, std::int32_t result);
    void openBoxWith(std::unique_ptr<CMessageBox> box, std::function<void(std::int32_t)> answered);
    void closeBox();
    // Per frame: a saved puzzle's cell held down long enough opens its choice.
    void watchLongPress(float dt);

    std::shared_ptr<PuzzleGenerator> generator_;
    std::string pendingName_;
    std::shared_ptr<PuzzleGroup> checking_;
    int checkingIndex_ = -1;
    Board checkingBoard_;
    SlicedWork work_;
    platform::Ref<platform::Label> progress_;
    // The date under the today's puzzle button, and the day it shows.
    void showToday();
    platform::Ref<platform::Label> todayLabel_;
    CalendarDate shownDay_;
    // The day a puzzle being made is of, when it is a day's.
    CalendarDate pendingDay_;
    bool pendingDaily_ = false;
    platform::Ref<platform::Node> grid_;
    platform::Ref<platform::ImageButton> prevArrow_, nextArrow_;
    std::vector<platform::Ref<platform::Button>> cells_;
    int firstShown_ = 0;
    int page_ = 0;
    int savedCount_ = 0;
    // The saved puzzle framed as just solved; -1 for none.
    int markedIndex_ = -1;
    platform::Ref<platform::Node> marker_;
    platform::Ref<CMessageBox> box_;
    // Deleted on this visit, the last at the back, with their places: undone in turn.
    struct Deleted {
        int index;
        SavedPuzzle puzzle;
    };
    std::vector<Deleted> deleted_;
    platform::Ref<platform::ImageButton> undoDelete_;
    // The cell held down and for how long; the release of a long press plays nothing.
    int heldIndex_ = -1;
    float heldFor_ = 0;
    int longPressed_ = -1;
};
