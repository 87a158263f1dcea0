/*
 * Builds the result dialog from a SolvedResult: a panel with a verdict, a row of stars and buttons
 * that run the callbacks held in the result. create makes the whole tree through init; updateStars
 * then settles which stars show, and startEntry drops the dialog in from above. Sharing takes more
 * than one frame: the share press keeps a request in sharing_, and update polls it until an
 * outcome arrives and is written under the plates.
 */
#include "game/solved_layer.h"

#include "game/game_texts.h"
#include "platform/access/access_prefs.h"
#include "platform/actions/moves.h"
#include "platform/actions/sequence.h"
#include "platform/menu/caption.h"
#include "platform/menu/menu.h"
#include "platform/nodes/rect_node.h"
#include "ui/ui_kit.h"

using namespace platform;

namespace {

constexpr int kParticlesPerStar = 30;
// The share and statistics plates of a day's puzzle, between the stars and the verdict.
constexpr float kPlateY = 845, kPlateWidth = 190, kPlateHeight = 64;

} // namespace

std::unique_ptr<SolvedLayer> SolvedLayer::create(SolvedResult result) {
    auto layer = std::make_unique<SolvedLayer>(std::move(result));
    if (!layer->init()) return nullptr;
    return layer;
}

bool SolvedLayer::init() {
    numStars_ = 0;
    // Show-all: the visible area is the whole design area, from the origin.
    const Vec2 origin{0, 0};
    const float W = kDesignWidth, H = kDesignHeight;
    // The panel is a centred square, 80% of the design width. d is its lower left corner, t its
    // top edge, and u a seventh of its side, the height of the band that holds the stars. For a
    // width of 800, s is 640, m.x is 80 and u is about 91.
    const float s = W * 0.8f;
    const Vec2 m{(W - s) / 2, (H - s) / 2};
    const Vec2 d = origin + m;
    const float t = d.y + s;
    const float u = s / 7;

    addChild(RectNode::create({33, 33, 33, 192}, s, s), 0)->setPosition(d);
    addChild(RectNode::create({158, 158, 158, 192}, s, u), 0)->setPosition(d.x, t - u);

    // passed is asked before perfect, so a failed result reads as failed even when perfect is set.
    const Text& verdict = !result_.passed   ? gametext::kFailed
                          : result_.perfect ? gametext::kExcellent
                                            : gametext::kGoodJob;
    verdict_ = addChild(Label::createWithSystemFont(verdict.shown(), "Arial", W * 44 / 400), 0);
    verdict_->setPosition(W / 2, H / 2);

    auto menu = Menu::create();
    menu->setPosition(origin);
    // The board under the dialog stays playable by touch, but keys go round its two buttons.
    menu->setTrapsFocus(true);
    // The closures here and below hold a bare this, so no button may be pressed once the layer is
    // gone.
    auto addButton = [&](const char* normal, const char* pressed, float x,
                         void (SolvedLayer::*handler)(Button&)) {
        auto button = ImageButton::create(normal, pressed, "",
                                          [this, handler](Button& b) { (this->*handler)(b); });
        const float w = button->contentSize().width;
        // Makes the picture about 93 units wide (133.333 * 0.7). The height below is taken from w,
        // the width before scaling, so another picture size also moves the button.
        if (w > 0) button->setScale(133.333f / w * 0.7f);
        button->setPosition(x, d.y + w / 3);
        return menu->addButton(std::move(button));
    };
    restart_ = addButton("images/restart2.png", "images/restart2-pushed.png", m.x + s / 3,
                         &SolvedLayer::menuRestartCallback);
    next_ = addButton("images/right2.png", "images/right2-pushed.png", m.x + 2 * s / 3,
                      &SolvedLayer::menuNextCallback);
    if (restart_) restart_->setAccessibleName(gametext::kRestartName.shown());
    if (next_) next_->setAccessibleName(gametext::kNextName.shown());
    if (!result_.passed) next_->setEnabled(false);
    // Between the verdict and the two picture buttons, which the dialog leaves free.
    constexpr float kWordsY = 585;
    constexpr float kWordsSize = 34;
    // Without the offer watch_ stays null, while the review button is made for every result.
    if (result_.watchOffered) {
        auto watch = WordButton::create(gametext::kWatch.shown(), kWordsSize, {255, 255, 255, 255},
                                        [this](Button& b) { menuWatchCallback(b); });
        watch->setPosition(m.x + s / 3 - 40, kWordsY);
        // The ring comes to the two words after the picture buttons.
        watch->setFocusRank(1);
        watch_ = menu->addButton(std::move(watch));
    }
    auto review = WordButton::create(gametext::kReview.shown(), kWordsSize, {255, 255, 255, 255},
                                     [this](Button& b) { menuReviewCallback(b); });
    review->setPosition(m.x + 2 * s / 3 + 40, kWordsY);
    review->setFocusRank(1);
    review_ = menu->addButton(std::move(review));
    // The share line alone decides whether the plates, the state label and the per-frame update
    // exist. With an empty line share_, statistics_ and shareState_ stay null and no update is
    // scheduled here.
    if (!result_.shareLine.empty()) {
        // A day's puzzle: two small plates over the verdict, and how a share went under them.
        auto plate = [&](const Text& caption, float x, void (SolvedLayer::*handler)(Button&)) {
            auto button = ImageButton::create("button-white.png", "button-gray.png", "",
                                              [this, handler](Button& b) { (this->*handler)(b); });
            auto label = addCaption(*button, caption.shown(), kGameFont, 34, {0, 0, 0, 255});
            const Size own = button->contentSize();
            // The picture is stretched unevenly to the plate's size, and the caption, being its
            // child, would stretch too. The label's own x scale undoes that: a 95 x 64 picture
            // gets scales 2 and 1, the label gets 0.5, and the letters keep their proportions.
            if (own.width > 0 && own.height > 0) {
                button->setScaleX(kPlateWidth / own.width);
                button->setScaleY(kPlateHeight / own.height);
                if (label) label->setScaleX(button->scaleY() / button->scaleX());
            }
            button->setPosition(x, kPlateY);
            return menu->addButton(std::move(button));
        };
        share_ = plate(gametext::kShare, m.x + s / 3, &SolvedLayer::menuShareCallback);
        statistics_ =
            plate(gametext::kStatistics, m.x + 2 * s / 3, &SolvedLayer::menuStatisticsCallback);
        auto state = Label::createWithFont("", kGameFont, 30);
        state->setPosition(W / 2, kPlateY - 58);
        shareState_ = addChild(std::move(state), 1);
        scheduleUpdate();
    }
    // The menu goes to the layer last, because the buttons above are added through the local
    // pointer, which is spent after this move.
    addChild(std::move(menu), 1);

    // Called twice with the same positions, so each coloured star lies exactly over a gray one
    // until updateStars picks one of the pair. A picture that can't be made leaves its slot null,
    // which updateStars checks for.
    auto addStars = [&](const char* file, std::array<Ref<Sprite>, 3>& into) {
        for (int k = 1; k <= 3; ++k) {
            auto star = Sprite::create(file);
            if (!star) continue;
            const float pw = star->contentSize().width;
            if (pw > 0) star->setScale(u / pw * 0.7f);
            star->setPosition(static_cast<float>(k + 1) * u, t - u / 2);
            into[static_cast<std::size_t>(k - 1)] = addChild(std::move(star), 0);
        }
    };
    addStars("images/star.png", stars_);
    addStars("images/star_gray.png", grayStars_);
    return true;
}

void SolvedLayer::updateStars(int n) {
    numStars_ = n;
    // Star k is coloured when n reaches k and gray otherwise: n = 2 shows coloured stars 1 and 2
    // and gray star 3.
    for (int k = 1; k <= 3; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        if (stars_[i]) stars_[i]->setVisible(n >= k);
        if (grayStars_[i]) grayStars_[i]->setVisible(n < k);
    }
    // The stars above are set before this return, so reduced motion or a count of zero loses only
    // the particles. Otherwise the burst grows with the result, 30 particles for one star and 90
    // for three.
    if (n <= 0 || accessPrefs().reducedMotion) return;
    auto effect = FlowerEmitter::create();
    effect->setTexture("images/stars.png");
    effect->setTotalParticles(n * kParticlesPerStar);
    effect->setRadialAcceleration(-60);
    effect->setScale(kDesignWidth * 2 / 400);
    starEffect_ = addChild(std::move(effect), 0);
}

void SolvedLayer::startEntry() {
    // The position at the call is taken as the resting place, so the dialog must already stand
    // where it should end. A call during the slide would take a passing point for the end.
    const Vec2 p = position();
    const float H = kDesignHeight;
    setPosition(p.x, p.y + H);
    // Reduced motion: one short step down, with no bounce.
    if (accessPrefs().reducedMotion)
        runAction(MoveTo::create(kShortStepSeconds, p));
    else
        runAction(Sequence::create(MoveTo::create(0.3, p), JumpTo::create(0.3, p, H / 50, 2)));
}

void SolvedLayer::menuRestartCallback(Button&) {
    // Each callback is optional; calling an empty std::function would throw, so a press without
    // one does nothing.
    if (result_.onRestart) result_.onRestart();
}

void SolvedLayer::menuNextCallback(Button&) {
    if (result_.onNext) result_.onNext();
}

void SolvedLayer::menuWatchCallback(Button&) {
    if (result_.onWatch) result_.onWatch();
}

void SolvedLayer::menuReviewCallback(Button&) {
    if (result_.onReview) result_.onReview();
}

void SolvedLayer::menuShareCallback(Button&) {
    if (result_.shareLine.empty()) return;
    // Clears the last answer so that it can't be read as the answer to this share. The new request
    // replaces one still pending, whose outcome is then no longer shown.
    if (shareState_) shareState_->setText("");
    sharing_ = platform::shareText(result_.shareLine);
}

void SolvedLayer::menuStatisticsCallback(Button&) {
    if (result_.onStatistics) result_.onStatistics();
}

void SolvedLayer::update(float) {
    if (!sharing_ || sharing_->outcome == ShareOutcome::Pending) return;
    // The outcome is copied out before the request is dropped. With sharing_ empty, later frames
    // return at once, so each answer is written a single time.
    const ShareOutcome outcome = sharing_->outcome;
    sharing_.reset();
    // Copied or shared only when the device said so.
    const Text& said = outcome == ShareOutcome::Shared   ? gametext::kShared
                       : outcome == ShareOutcome::Copied ? gametext::kCopied
                                                         : gametext::kNotShared;
    if (shareState_) shareState_->setText(said.shown());
}
