/*
 * Shows the screen that gives the player's progress out as text and merges such a text back in. An
 * export goes to the clipboard and, where there is a place for it, to a file. Text to import
 * arrives by paste or from a file, and both ways end in importText, which keeps a plan in plan_
 * and shows its figures beside the present ones. Nothing is applied until the player presses
 * merge; merging, cancelling or a failed import drops the plan. Clipboard answers may come late,
 * so update looks for them each frame through exporting_ and waitingForPaste_.
 */
#include "transfer/transfer_layer.h"

#include "levels/progress_messages.h"
#include "platform/base/log.h"
#include "platform/files/documents_folder.h"
#include "platform/files/download.h"
#include "platform/files/text_file.h"
#include "platform/input/clipboard.h"
#include "platform/input/page_files.h"
#include "transfer/transfer_texts.h"
#include "ui/caption_button.h"
#include "ui/screen_frame.h"
#include "ui/ui_kit.h"
#include "ui/visible_area.h"
#include "util/text.h"

#include <cstdio>
#include <optional>

using namespace platform;
namespace tt = transfertext;

namespace {

constexpr Color kInk{60, 40, 30, 255};
constexpr Color kFault{180, 20, 20, 255};
constexpr float kCaptionSize = 50;
constexpr float kNoteSize = 28;
constexpr float kWrapWidth = 720;
// The table of what a text holds: a name column and two figure columns.
constexpr float kNameX = 150, kTextX = 420, kHereX = 665;
constexpr float kHeaderY = 640, kRowGap = 52;
constexpr int kRows = 5;
// Left-out entries named one by one before "and N more".
constexpr std::size_t kNamed = 3;

// The settings' wide button; a smaller one keeps its caption within the plate.
std::unique_ptr<ImageButton> bigButton(const std::string& caption, Vec2 at,
                                       Button::Callback callback, float scale = 1) {
    // Dividing by the scale undoes the shrinking the caption gets with its button. At 0.55 the
    // size asked for is 50 * 0.7 / 0.55, about 63.6, which is drawn at 35.
    CaptionButton made = makeCaptionButton(
        "menuBG2.png", caption, kCaptionSize * (scale < 1 ? 0.7f : 1) / scale, std::move(callback));
    made.button->setScale(scale);
    made.button->setPosition(at.x, at.y);
    // The button is a member of a local, which a return does not move by itself, so the move must
    // be written out.
    return std::move(made.button);
}

// Adds a centred, wrapping label and hands back a reference, so that a label made empty in init
// can be given its text later.
Ref<Label> note(Node& parent, const std::string& text, Vec2 at, float size, int z = 1) {
    auto label = Label::createWithFont(text, kGameFont, size);
    label->setFixedWidth(kWrapWidth);
    label->setAlignment(TextAlign::Center);
    label->setColor(kInk);
    label->setPosition(at.x, at.y);
    return parent.addChild(std::move(label), z);
}

// The shown text is used as a printf format, so it may hold at most two %d and no other
// conversions. A text with one %d ignores b. The result is cut at 95 bytes.
std::string formatted(const Text& t, int a, int b = 0) {
    char buf[96];
    std::snprintf(buf, sizeof buf, t.shown(), a, b);
    return buf;
}

// The figures of one column, row by row.
std::vector<std::string> column(const ProgressSummary& s) {
    // One entry for each of the kRows rows, in the order of the names in init; importText indexes
    // the result by row, so a new row has to be added in all three places.
    return {formatted(tt::kLevelsStars, s.passed[0], s.stars[0]),
            formatted(tt::kLevelsStars, s.passed[1], s.stars[1]), std::to_string(s.coins),
            std::to_string(s.puzzles), std::to_string(s.days)};
}

// "a, b, c and 4 more".
std::string named(const std::vector<std::string>& items) {
    // With seven items this gives the first three, separated by commas, and then kMore with 4. An
    // empty list gives an empty string.
    std::string out;
    for (std::size_t i = 0; i < items.size() && i < kNamed; ++i) out += (i ? ", " : "") + items[i];
    if (items.size() > kNamed) out += formatted(tt::kMore, static_cast<int>(items.size() - kNamed));
    return out;
}

} // namespace

std::unique_ptr<Scene> TransferLayer::createScene(const ScreenContext& context,
                                                  const std::string& droppedFile) {
    // A dropped file is imported only once the scene is built, because the outcome is shown in the
    // table and message labels. The layer has to be looked for among the scene's children, as
    // sceneWith returns the scene and not the layer.
    auto scene = sceneWith<TransferLayer>(context);
    if (scene && !droppedFile.empty()) {
        for (Node* child : scene->children()) {
            if (auto* layer = dynamic_cast<TransferLayer*>(child)) layer->importFile(droppedFile);
        }
    }
    return scene;
}

bool TransferLayer::init() {
    if (!Layer::init()) return false;
    const Size vis = visibleDesignSize();
    addPaperScreenFrame(*this, [this](Button& b) { menuBackCallback(b); });
    auto title = Label::createWithFont(tt::kTitle.shown(), kGameFont, vis.width * 25 / 400);
    title->setPosition(vis.width / 2, 1360);
    addChild(std::move(title), 1);

    note(*this, tt::kIntro.shown(), {400, 1225}, 32);
    auto menu = Menu::create();
    // With the menu at the origin, the buttons' positions are positions on the screen.
    menu->setPosition(0, 0);
    menu->addButton(
        bigButton(tt::kExport.shown(), {400, 1095}, [this](Button& b) { menuExportCallback(b); }));
    const auto paste = [this](Button& b) { menuPasteCallback(b); };
    if (pageHasFileChooser()) {
        // A page also chooses the file: the two side by side where the desktop's Paste is.
        menu->addButton(bigButton(tt::kPaste.shown(), {215, 865}, paste, 0.55f));
        menu->addButton(bigButton(
            tt::kChoose.shown(), {585, 865}, [this](Button& b) { menuChooseCallback(b); }, 0.55f));
    } else {
        menu->addButton(bigButton(tt::kPaste.shown(), {400, 865}, paste));
    }
    addChild(std::move(menu), 1);
    exportNote_ = note(*this, "", {400, 985}, kNoteSize);
    note(*this, (pageHasFileChooser() ? tt::kDropOnPage : tt::kDropHint).shown(), {400, 770},
         kNoteSize);

    // The parent of the headings, the figures and the question below them, so that showComparison
    // can hide them all at once. It must exist before cell is first called.
    table_ = addChild(Node::create(), 1);
    // The same order as the figures that column returns.
    const Text* names[kRows] = {&tt::kRelax, &tt::kChallenge, &tt::kCoins, &tt::kPuzzles,
                                &tt::kDays};
    const auto cell = [this](const std::string& text, float x, float y) {
        auto label = Label::createWithFont(text, kGameFont, 30);
        label->setColor(kInk);
        label->setPosition(x, y);
        return table_->addChild(std::move(label), 0);
    };
    cell(tt::kInText.shown(), kTextX, kHeaderY);
    cell(tt::kHere.shown(), kHereX, kHeaderY);
    for (int r = 0; r < kRows; ++r) {
        // Rows run downwards from the headings: the first lies at 640 - 52 = 588 and the fifth at
        // 640 - 260 = 380, above the question at 305.
        const float y = kHeaderY - kRowGap * static_cast<float>(r + 1);
        cell(names[r]->shown(), kNameX, y);
        textColumn_[r] = cell("", kTextX, y);
        hereColumn_[r] = cell("", kHereX, y);
    }
    note(*table_, tt::kAsk.shown(), {400, 305}, kNoteSize, 0);
    auto ask = Menu::create();
    ask->setPosition(0, 0);
    auto merge = bigButton(
        tt::kMerge.shown(), {215, 205}, [this](Button& b) { menuMergeCallback(b); }, 0.55f);
    auto cancel = bigButton(
        tt::kCancel.shown(), {585, 205}, [this](Button& b) { menuCancelCallback(b); }, 0.55f);
    ask->addButton(std::move(merge));
    ask->addButton(std::move(cancel));
    askMenu_ = addChild(std::move(ask), 1);
    // Between the drop line and the table: the foot of the screen is the ad banner's.
    message_ = note(*this, "", {400, 700}, 26);
    // Hidden until importText has figures to show, which also keeps the merge and cancel buttons
    // away while there is no plan.
    showComparison(false);

    enableKeys();
    scheduleUpdate();
    return true;
}

void TransferLayer::onKeyReleased(Key key) {
    if (key == Key::Back) doBack();
}

void TransferLayer::menuBackCallback(Button&) {
    doBack();
}

void TransferLayer::doBack() {
    // The back key and the back button both end here, and either may come again before the screen
    // is gone; the flag lets navigation go back only once.
    if (leaving_) return;
    leaving_ = true;
    navigation_.back();
}

void TransferLayer::showComparison(bool shown) {
    if (table_) table_->setVisible(shown);
    if (askMenu_) askMenu_->setVisible(shown);
}

// An empty text clears the line and is not logged. The colour is set each time, so an ordinary
// message after a fault does not stay red.
void TransferLayer::showMessage(const std::string& text, bool fault) {
    if (!message_) return;
    // The page's tests follow the screen by its log.
    if (!text.empty()) debugLog("progress screen says: %s", text.c_str());
    message_->setText(text);
    message_->setColor(fault ? kFault : kInk);
}

void TransferLayer::menuExportCallback(Button&) {
    const std::string text = exportProgress();
    exporting_ = copyToClipboard(text);
    // The note of an earlier export must not stand beside this one's. Where there is neither a
    // documents folder nor a page with a file chooser, it stays empty and only the clipboard's
    // result is shown.
    savedNote_.clear();
    if (const std::string folder = documentsFolder(); !folder.empty()) {
        const std::string path = folder + "/quilvane-progress-" + todayStr("-") + ".txt";
        std::string why;
        savedNote_ = writeTextFile(path, text, why) ? tt::kSavedAs.shown() + path
                                                    : tt::kNotSaved.shown() + why;
    } else if (pageHasFileChooser()) {
        // A browser has no folder of the player's: the file goes where its downloads go.
        const std::string name = "quilvane-progress-" + todayStr("-") + ".txt";
        savedNote_ =
            offerDownload(name, text) ? tt::kDownloaded.shown() + name : tt::kNotDownloaded.shown();
    }
    showExportNote();
}

// Runs once straight from the export button and again from update when the clipboard has answered.
// While the answer is pending, the note shows only what became of the file, below an empty line.
// Once it is settled, the text is logged and exporting_ is let go, so update does not call this
// again.
void TransferLayer::showExportNote() {
    if (!exportNote_ || !exporting_) return;
    // Copied only once the device said so: a browser's clipboard may answer frames later.
    const ShareOutcome outcome = exporting_->outcome;
    std::string said = outcome == ShareOutcome::Copied   ? tt::kCopied.shown()
                       : outcome == ShareOutcome::Failed ? tt::kNotCopied.shown()
                                                         : "";
    if (!savedNote_.empty()) said += "\n" + savedNote_;
    exportNote_->setText(said);
    if (outcome == ShareOutcome::Pending) return;
    // The page's tests follow the screen by its log.
    debugLog("progress screen says: %s", said.c_str());
    exporting_.reset();
}

void TransferLayer::menuPasteCallback(Button&) {
    if (waitingForPaste_) return;
    // One character past the longest text, so that a longer one is refused as too long
    // rather than as cut short.
    if (!requestClipboardText(kLargestProgressText + 1)) {
        // A request that is refused outright is treated like an empty clipboard, and the waiting
        // flag stays clear so that the button can be pressed again.
        pasted(std::string());
        return;
    }
    // The flag must be set before update is called, which otherwise returns without looking. The
    // direct call lets text that is already there be shown within the same press.
    waitingForPaste_ = true;
    update(0);
}

void TransferLayer::menuChooseCallback(Button&) {
    // The file chosen comes back as a dropped one (importFile).
    choosePageFile();
}

void TransferLayer::update(float) {
    if (exporting_ && exporting_->outcome != ShareOutcome::Pending) showExportNote();
    // A browser hands the clipboard over a moment later; the desktop at once.
    if (!waitingForPaste_) return;
    // No value means the answer has not come yet, so waiting goes on. An empty string is an
    // answer, and pasted reports it as an empty clipboard.
    if (std::optional<std::string> text = takeClipboardText()) {
        waitingForPaste_ = false;
        pasted(*text);
    }
}

void TransferLayer::pasted(const std::string& text) {
    if (text.empty()) {
        // An earlier plan goes too, so that merge cannot apply a text the screen no longer shows.
        plan_.reset();
        showComparison(false);
        showMessage(tt::kClipboardEmpty.shown(), true);
        return;
    }
    importText(text);
}

// Reads at most kLargestProgressText and hands good text to importText. A file that cannot be read
// ends any import in progress, just as an empty paste does.
void TransferLayer::importFile(const std::string& path) {
    const FileText file = readTextFile(path, kLargestProgressText);
    if (file.ok()) {
        importText(file.text);
        return;
    }
    plan_.reset();
    showComparison(false);
    // The general wording stands unless one of the three known faults replaces it.
    const Text* why = &tt::kFileUnreadable;
    if (file.fault == FileFault::Missing) why = &tt::kFileMissing;
    if (file.fault == FileFault::NotAFile) why = &tt::kFileNotAFile;
    if (file.fault == FileFault::TooLarge) why = &tt::kFileTooLarge;
    showMessage(why->shown(), true);
}

void TransferLayer::importText(const std::string& text) {
    // Replaces any plan still waiting, so a second text takes over from the first without a
    // cancel.
    plan_ = std::make_unique<ImportPlan>(planImport(text));
    if (!plan_->ok()) {
        showComparison(false);
        // The fault is read out of the plan, so the plan can be dropped only after this message.
        showMessage(progressFaultText(plan_->text.fault).shown(), true);
        plan_.reset();
        return;
    }
    const std::vector<std::string> inText = column(plan_->textSummary);
    const std::vector<std::string> here = column(plan_->hereSummary);
    for (int r = 0; r < kRows; ++r) {
        if (textColumn_[r]) textColumn_[r]->setText(inText[static_cast<std::size_t>(r)]);
        if (hereColumn_[r]) hereColumn_[r]->setText(here[static_cast<std::size_t>(r)]);
    }
    showComparison(true);
    debugLog("progress screen asks to merge a text of %d and %d levels passed",
             plan_->textSummary.passed[0], plan_->textSummary.passed[1]);
    // Entries that were left out do not stop the import: the rest can still be merged, and the
    // message names up to three of them in the ordinary colour. With none left out, the empty
    // string clears an older message.
    std::vector<std::string> leftOut;
    for (const LeftOut& l : plan_->text.leftOut) leftOut.push_back(leftOutText(l, ctx_.isJapanese));
    showMessage(leftOut.empty() ? std::string() : tt::kLeftOut.shown() + named(leftOut), false);
}

void TransferLayer::menuMergeCallback(Button&) {
    // Without a plan there is nothing to merge. As the plan is dropped below, a second press does
    // not apply it again.
    if (!plan_) return;
    const bool changed = applyImportInPlay(ctx_, *plan_);
    std::string said = changed ? tt::kMerged.shown() : tt::kNothingNew.shown();
    // What did not fit is listed in the plan itself, so it is read before the reset.
    if (!plan_->merged.notFitted.empty())
        said += std::string("\n") + tt::kNotFitted.shown() + named(plan_->merged.notFitted);
    plan_.reset();
    showComparison(false);
    showMessage(said, false);
}

void TransferLayer::menuCancelCallback(Button&) {
    // Dropping the plan is all that cancelling takes, since only menuMergeCallback applies it.
    plan_.reset();
    showComparison(false);
    showMessage(tt::kCancelled.shown(), false);
}
