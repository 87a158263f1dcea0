#include "select/qlist_layer.h"

#include "levels/level_pack.h"
#include "levels/saved_state.h"
#include "select/select_texts.h"
#include "ui/visible_area.h"
#include "util/text.h"

using namespace platform;

namespace {

constexpr Color kLockedNumber{192, 192, 192, 255};
constexpr Color kOpenNumber{0, 0, 0, 255};
// Fractions of 256: (96, 125, 139) and (207, 216, 220).
constexpr Color kPageBackground{96, 125, 139, 255};
constexpr Color kLastPlayed{207, 216, 220, 255};

constexpr int kStarBuiltZ = 1;
constexpr int kLockZ = 3;
constexpr int kNumberZ = 4;
// Drawn over the number, unlike the stars made with the grid.
constexpr int kStarAddedZ = 5;

bool isCleared(char ch) {
    return ch >= '0' && ch <= '3';
}

} // namespace

QListLayer::~QListLayer() = default;

std::string QListLayer::starPngName(char ch) const {
    if (!ctx_.isChallenge) return "star19.png";
    return std::string("star_x") + ch + ".png";
}

Vec2 QListLayer::qixToPos(int ix) const {
    return cellCentre(geo_, ix);
}

bool QListLayer::init() {
    if (!Layer::init()) return false;
    visibleWidth_ = visibleDesignSize().width;
    geo_ = GridGeometry::fromVisible(visibleDesignSize(), visibleDesignOrigin());
    const auto n = static_cast<std::size_t>(numQuestions());
    locks.assign(n, {});
    stars.assign(n, {});
    qNumbers.assign(n, {});
    const float numberSize = visibleWidth_ * 20 / 400;
    const int perPage = kGridColumns * kGridRows;
    for (int p = 0; p < kGridPages; ++p) {
        for (int r = 0; r < kGridRows; ++r) {
            for (int c = 0; c < kGridColumns; ++c) {
                const int ix = perPage * p + kGridColumns * r + c;
                if (ix >= numQuestions() || at(ix) >= ctx_.rec.size()) break;
                const char ch = ctx_.rec[at(ix)];
                const Vec2 pos = qixToPos(ix);
                if (ch == kRecLocked) addLock(ix);
                if (isCleared(ch)) addStar(ix, kStarBuiltZ);
                auto label = Label::createWithFont(tostr(ix + 1), kGameFont, numberSize);
                if (ch == kRecLocked) {
                    label->setColor(kLockedNumber);
                    label->setPosition(pos.x, pos.y - 20);
                } else {
                    label->setColor(kOpenNumber);
                    label->setPosition(pos.x, ctx_.isChallenge ? pos.y + 10 : pos.y);
                }
                qNumbers[at(ix)] = addChild(std::move(label), kNumberZ);
            }
        }
    }
    return true;
}

void QListLayer::addLock(int ix) {
    auto lock = Sprite::create("lock.png");
    if (!lock) return;
    lock->setScale(geo_.cellSize.width / 200 * 2 / 3);
    lock->setPosition(qixToPos(ix));
    locks[at(ix)] = addChild(std::move(lock), kLockZ);
}

void QListLayer::addStar(int ix, int z) {
    auto star = Sprite::create(starPngName(ctx_.rec[at(ix)]));
    if (!star) return;
    const Vec2 pos = qixToPos(ix);
    star->setPosition(pos.x, ctx_.isChallenge ? pos.y - 30 : pos.y);
    star->setScale(visibleWidth_ / 400);
    stars[at(ix)] = addChild(std::move(star), z);
}

void QListLayer::updateQNumber(int ix) {
    if (!hasCell(ix)) return;
    Label& number = *qNumbers[at(ix)];
    const Vec2 pos = qixToPos(ix);
    if (recordAt(ctx_.rec, ix) == kRecLocked) {
        number.setColor(kLockedNumber);
        number.setPosition(pos.x, pos.y - 20);
        if (!locks[at(ix)]) addLock(ix);
    } else {
        number.setColor(kOpenNumber);
        number.setPosition(pos);
        if (locks[at(ix)]) {
            locks[at(ix)]->removeFromParent();
            locks[at(ix)].reset();
        }
    }
}

void QListLayer::updateStars(int ix) {
    if (!hasCell(ix)) return;
    if (stars[at(ix)]) {
        stars[at(ix)]->removeFromParent();
        stars[at(ix)].reset();
    }
    if (!isCleared(recordAt(ctx_.rec, ix))) return;
    addStar(ix, kStarAddedZ);
}

void QListLayer::updateAllQuestions() {
    for (int ix = 0; ix < numQuestions(); ++ix) {
        updateQNumber(ix);
        updateStars(ix);
    }
}

void QListLayer::draw(Canvas& canvas, const Affine& world) {
    const Vec2 org = geo_.gridOrg;
    canvas.pushTransform();
    canvas.loadTransform(world);
    for (int k = 0; k < kGridPages; ++k) {
        const float dx = static_cast<float>(k) * visibleWidth_;
        canvas.solidRect({org.x + dx, org.y},
                         {org.x + geo_.gridSize.width + dx, org.y + geo_.gridSize.height},
                         kPageBackground);
    }
    const Vec2 c = qixToPos(ctx_.qix);
    const Vec2 h{geo_.cellSize.width / 2.5f, geo_.cellSize.height / 2.5f};
    canvas.solidRect(c - h, c + h, kLastPlayed);
    canvas.popTransform();
}
