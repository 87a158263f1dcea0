/*
 * Puts a simulated network's ads on the stage and passes input back to it. Attaching registers a
 * frame callback that advances the network and, for a simulated one, adds an AdOverlay node to the
 * stage's overlay. The node builds its banner and full-screen nodes once, then refresh() copies
 * banner() and presented() onto them each frame. Touch and key handlers read the same network
 * state directly, and a close goes back through closePresented(), so the picture follows at the
 * next refresh.
 */
#include "platform/ads/ad_overlay.h"

#include "platform/ads/simulated_ad_network.h"
#include "platform/base/log.h"
#include "platform/nodes/label.h"
#include "platform/nodes/rect_node.h"
#include "platform/scene/stage.h"

#include <cmath>
#include <memory>
#include <string>

namespace platform {

namespace {

constexpr float kWidth = 800, kHeight = 1400;
constexpr float kBannerHeight = 120;
constexpr float kCloseSize = 110, kCloseMargin = 20;
const Color kBannerFill{40, 90, 160, 255};
const Color kScreenFill{24, 24, 32, 255};
const Color kCloseFill{220, 220, 220, 255};

// Tests the square the constructor draws for the close button, edges included: x from 670 to 780
// and y from 1270 to 1380. Drawing and testing must keep to the same constants, or the button seen
// and the button felt drift apart.
bool insideClose(Vec2 p) {
    return p.x >= kWidth - kCloseMargin - kCloseSize && p.x <= kWidth - kCloseMargin &&
           p.y >= kHeight - kCloseMargin - kCloseSize && p.y <= kHeight - kCloseMargin;
}

std::unique_ptr<Label> centredLabel(const std::string& text, float size, Vec2 at) {
    auto label = Label::createWithSystemFont(text, "Arial", size);
    label->setPosition(at);
    return label;
}

// The view of the simulated network: it reads the network's state every frame and reports
// the close button; the network itself knows nothing of drawing.
class AdOverlay : public Node {
public:
    explicit AdOverlay(SimulatedAdNetwork& network) : network_(network) {
        setAnchor({0, 0});
        setContentSize({kWidth, kHeight});

        auto banner = RectNode::create(kBannerFill, kWidth, kBannerHeight);
        banner->addChild(centredLabel("Test ad", 40, {kWidth / 2, kBannerHeight / 2}));
        banner_ = addChild(std::move(banner), 0);

        auto screen = RectNode::create(kScreenFill, kWidth, kHeight);
        title_ = screen->addChild(centredLabel("", 56, {kWidth / 2, kHeight / 2 + 120}));
        unit_ = screen->addChild(centredLabel("", 32, {kWidth / 2, kHeight / 2 + 40}));
        countdown_ = screen->addChild(centredLabel("", 44, {kWidth / 2, kHeight / 2 - 80}));
        auto close = RectNode::create(kCloseFill, kCloseSize, kCloseSize);
        close->setPosition(kWidth - kCloseMargin - kCloseSize, kHeight - kCloseMargin - kCloseSize);
        auto cross = centredLabel("X", 64, {kCloseSize / 2, kCloseSize / 2});
        cross->setColor({40, 40, 40, 255});
        close->addChild(std::move(cross));
        screen->addChild(std::move(close));
        screen_ = addChild(std::move(screen), 1);
        // Hidden before the first refresh(), which compares this flag with the network's state and
        // would log a closing if the screen started visible.
        screen_->setVisible(false);

        TouchListener touches;
        // A full-screen ad takes every touch; the banner takes those that land on it.
        touches.claims = [this](const Touch& t) {
            if (network_.presented()) return true;
            return network_.banner().has_value() && t.location.y < kBannerHeight;
        };
        touches.ended = [this](const Touches& ts) {
            for (const Touch& t : ts) {
                // The touch must both start and end on the button, so a finger that slides on or
                // off it closes nothing. presented() is asked again for each touch because an
                // earlier one in the set may have closed the ad.
                if (network_.presented() && insideClose(t.startLocation) &&
                    insideClose(t.location)) {
                    network_.closePresented();
                }
            }
        };
        addTouchListener(std::move(touches));
        // Keys (back above all) must not reach the screen hidden under a full-screen ad.
        KeyListener keys;
        keys.claims = [this](Key) { return network_.presented().has_value(); };
        keys.claimsPress = [this](const KeyPress&) { return network_.presented().has_value(); };
        // Enter or Space press the close button, the ad's only button, so a player without a
        // pointer is never stuck behind it; the back key stays swallowed.
        keys.pressed = [this](const KeyPress& k) {
            const bool press = k.key == Key::Enter || k.key == Key::Space;
            // Repeats are ignored, so a key still held from before the ad came up does not close
            // it unseen.
            if (press && !k.repeat && network_.presented()) network_.closePresented();
        };
        addKeyListener(std::move(keys));
        schedule([this](float) { refresh(); });
        refresh();
    }

    const char* kind() const override { return "ad overlay"; }

private:
    void refresh() {
        banner_->setVisible(network_.banner().has_value());
        const auto& shown = network_.presented();
        // A test that plays the page waits for these lines instead of for a guessed time.
        if (shown.has_value() != screen_->isVisible())
            debugLog(shown ? "ads: a full-screen test ad is up"
                           : "ads: the full-screen test ad is closed");
        screen_->setVisible(shown.has_value());
        if (!shown) return;
        bool video = shown->kind == AdKind::RewardedVideo;
        setText(title_, video ? "Rewarded video" : "Interstitial ad");
        setText(unit_, shown->unit);
        // Stays empty for an interstitial, which clears the text an earlier video left in the
        // label.
        std::string countdown;
        if (video) {
            // Seconds are rounded up: 4.2 left reads 5 s, and the last fraction of a second reads
            // 1 s, not 0.
            countdown = shown->rewarded
                            ? "Reward earned"
                            : "Reward in " +
                                  std::to_string(static_cast<int>(std::ceil(shown->secondsLeft))) +
                                  " s";
        }
        setText(countdown_, countdown);
    }
    static void setText(const Ref<Label>& label, const std::string& text) {
        // Called every frame, so an unchanged text is left alone; a Ref is empty once its label is
        // removed.
        if (label && label->text() != text) label->setText(text);
    }

    // Held by reference, so the network must outlive this node.
    SimulatedAdNetwork& network_;
    Ref<RectNode> banner_, screen_;
    Ref<Label> title_, unit_, countdown_;
};

void runNetworkEachFrame(Stage& stage) {
    // Asks for adNetwork() on each frame instead of capturing one network for good.
    stage.addFrameCallback([](float dt) { adNetwork().update(dt); });
}

} // namespace

void attachAdsToStage(Stage& stage, SimulatedAdNetwork& network) {
    stage.addFrameCallback([&network](float dt) { network.update(dt); });
    stage.overlay().addChild(std::make_unique<AdOverlay>(network), 100);
}

void attachAdsToStage(Stage& stage) {
    // Compares addresses: only the built-in network has ads for the overlay to draw, and any other
    // just gets its updates.
    if (&adNetwork() == &builtInAdNetwork()) {
        attachAdsToStage(stage, builtInAdNetwork());
    } else {
        runNetworkEachFrame(stage);
    }
}

} // namespace platform
