#include "levels/saved_state.h"

#include "levels/level_pack.h"
#include "levels/store_keys.h"
#include "platform/store/settings_store.h"
#include "util/text.h"

#include <algorithm>
#include <climits>

namespace {

platform::SettingsStore& store() {
    return platform::settingsStore();
}

bool inRecord(const std::string& rec, int ix) {
    return ix >= 0 && static_cast<std::size_t>(ix) < rec.size();
}

// The leading decimal digits of a piece, saturating so that a damaged entry cannot overflow.
int leadingNumber(const std::string& piece) {
    long long value = 0;
    for (char c : piece) {
        if (c < '0' || c > '9') break;
        value = std::min<long long>(value * 10 + (c - '0'), INT_MAX);
    }
    return static_cast<int>(value);
}

char starDigit(int stars) {
    return static_cast<char>('0' + std::clamp(stars, 0, 3));
}

// Levels a shorter record (from a build with fewer levels) does not reach are locked.
void padRecord(std::string& rec) {
    const auto n = static_cast<std::size_t>(numQuestions());
    if (rec.size() < n) rec.resize(n, kRecLocked);
}

} // namespace

std::string newRecord() {
    std::string rec(static_cast<std::size_t>(numQuestions()), kRecLocked);
    if (!rec.empty()) rec[0] = kRecOpen;
    return rec;
}

char recordAt(const std::string& rec, int ix) {
    return inRecord(rec, ix) ? rec[static_cast<std::size_t>(ix)] : kRecLocked;
}

ModeProgress loadModeProgress(const Global& ctx) {
    ModeProgress progress;
    progress.rec = store().getText(ctx.recKey, "");
    if (progress.rec.empty()) progress.rec = newRecord();
    for (char& c : progress.rec) {
        // The level grid shows any other character as an open level that is not cleared.
        const bool written = c == kRecLocked || c == kRecOpen || (c >= '0' && c <= '3');
        if (!written) c = kRecOpen;
    }
    padRecord(progress.rec);
    progress.best = parseStepsRec(store().getText(ctx.stepRecKey, ""));
    const auto n = static_cast<std::size_t>(numQuestions());
    if (progress.best.size() < n) progress.best.resize(n, 0);
    return progress;
}

PassChange recordPass(Global& ctx, int stars) {
    PassChange change;
    if (ctx.qix < 0 || ctx.qix >= numQuestions()) return change;
    // A record not read through loadModeProgress may be short; without the padding, passing
    // its last level would leave the next one locked.
    padRecord(ctx.rec);
    const auto ix = static_cast<std::size_t>(ctx.qix);
    const char digit = starDigit(stars);
    char& c = ctx.rec[ix];
    // Character codes: '-' sorts below every digit, so a pass never lowers stars; '=' sorts
    // above them and is tested by itself.
    if (c == kRecOpen || c < digit) {
        c = digit;
        change.starsChanged = true;
    }
    if (ctx.qix + 1 < numQuestions() && ctx.rec[ix + 1] == kRecLocked) {
        ctx.rec[ix + 1] = kRecOpen;
        change.nextOpened = true;
    }
    if (change.starsChanged || change.nextOpened) {
        store().setText(ctx.recKey, ctx.rec);
        store().flush();
        ctx.changes.note(ModelPart::Record);
    }
    return change;
}

std::vector<int> parseStepsRec(const std::string& text) {
    std::vector<int> steps;
    for (const std::string& piece : split(text, ',')) steps.push_back(leadingNumber(piece));
    return steps;
}

std::string formatStepsRec(const std::vector<int>& steps) {
    std::string text;
    for (int s : steps) {
        text += std::to_string(s);
        text += ',';
    }
    return text;
}

void saveStepsRec(const Global& ctx, const std::vector<int>& steps) {
    std::size_t used = steps.size();
    while (used > 0 && steps[used - 1] == 0) --used;
    store().setText(ctx.stepRecKey,
                    formatStepsRec(std::vector<int>(steps.begin(), steps.begin() + used)));
}

void loadCoinsWithDailyBonus(Global& ctx) {
    ctx.coins = store().getInt(key::kCoins, -1);
    // A negative older count is damage, not a debt: the player starts from none.
    if (ctx.coins < 0) ctx.coins = std::max(store().getInt(key::kLegacyCoins, kStartCoins), 0);
    const std::string today = todayStr("/");
    // Any difference counts, so a clock set back grants the bonus too.
    if (today != store().getText(key::kLastDay, "")) {
        // Stops at the largest count rather than wrapping round to a negative one.
        ctx.coins = ctx.coins > INT_MAX - kDailyBonus ? INT_MAX : ctx.coins + kDailyBonus;
        {
            // A bonus stored without its date would be granted again at the next launch.
            platform::SettingsStore::WriteGroup together(store());
            store().setInt(key::kCoins, ctx.coins);
            store().setText(key::kLastDay, today);
        }
        store().flush();
    }
    ctx.changes.note(ModelPart::Coins);
}

void settleLanguage(Global& ctx, bool deviceIsJapanese) {
    if (store().getInt(key::kLanguageJapanese, -1) < 0) {
        store().setInt(key::kLanguageJapanese, deviceIsJapanese ? 1 : 0);
        store().flush();
    }
    ctx.isJapanese = store().getInt(key::kLanguageJapanese, 1) != 0;
}

bool switchLanguage(Global& ctx) {
    const int next = store().getInt(key::kLanguageJapanese, 0) == 0 ? 1 : 0;
    ctx.isJapanese = next != 0;
    store().setInt(key::kLanguageJapanese, next);
    store().flush();
    return ctx.isJapanese;
}

bool storedJapanese() {
    return store().getInt(key::kLanguageJapanese, 0) != 0;
}

bool unlockLevel(Global& ctx, int ix) {
    if (ix < 0 || ix >= numQuestions() || recordAt(ctx.rec, ix) != kRecLocked) return false;
    if (ctx.coins <= 0) return false;
    padRecord(ctx.rec);
    ctx.rec[static_cast<std::size_t>(ix)] = kRecOpen;
    ctx.coins -= 1;
    {
        // The coin and the level it opened reach the file together or not at all.
        platform::SettingsStore::WriteGroup together(store());
        store().setText(ctx.recKey, ctx.rec);
        store().setInt(key::kCoins, ctx.coins);
    }
    // Flushed at once so that the game screen's reload and a restart both see the unlock.
    store().flush();
    ctx.changes.note(ModelPart::Record);
    ctx.changes.note(ModelPart::Coins);
    return true;
}

void addVideoReward(Global& ctx) {
    // Stops at the largest count rather than wrapping round to a negative one.
    ctx.coins = ctx.coins > INT_MAX - kVideoReward ? INT_MAX : ctx.coins + kVideoReward;
    store().setInt(key::kCoins, ctx.coins);
    ctx.changes.note(ModelPart::Coins);
}

bool spendHintCoin(Global& ctx) {
    if (ctx.coins <= 0) return false;
    ctx.coins -= 1;
    store().setInt(key::kCoins, ctx.coins);
    store().flush();
    ctx.changes.note(ModelPart::Coins);
    return true;
}

void resetProgress(Global& ctx) {
    ctx.rec = newRecord();
    {
        platform::SettingsStore::WriteGroup together(store());
        store().setText(ctx.recKey, ctx.rec);
        store().setText(ctx.stepRecKey, "");
    }
    store().flush();
    ctx.changes.note(ModelPart::Record);
    ctx.changes.note(ModelPart::RecordReset);
}

int clampLevel(int ix) {
    return std::clamp(ix, 0, std::max(numQuestions() - 1, 0));
}

int loadLastPage(const Global& ctx) {
    const int pages = (numQuestions() + kLevelsPerPage - 1) / kLevelsPerPage;
    return std::clamp(store().getInt(ctx.lpKey, 0), 0, std::max(pages - 1, 0));
}

void saveLastPage(const Global& ctx, int page, bool flush) {
    store().setInt(ctx.lpKey, page);
    if (flush) store().flush();
}

int loadLastLevel(const Global& ctx) {
    return clampLevel(store().getInt(ctx.qixKey, 0));
}

void saveLastLevel(const Global& ctx, int ix) {
    store().setInt(ctx.qixKey, ix);
}

namespace {

void storeSetting(const char* name, int value) {
    store().setInt(name, value);
    store().flush();
}

} // namespace

bool musicOn() {
    return store().getInt(key::kMusic, 1) != 0;
}
void setMusicOn(bool on) {
    storeSetting(key::kMusic, on ? 1 : 0);
}
bool soundEffectOn() {
    return store().getInt(key::kSoundEffect, 1) != 0;
}
void setSoundEffectOn(bool on) {
    storeSetting(key::kSoundEffect, on ? 1 : 0);
}
int girlPicture() {
    return store().getInt(key::kGirlPicture, 0);
}
void setGirlPicture(int picture) {
    storeSetting(key::kGirlPicture, picture);
}
bool silhouetteOn() {
    return store().getInt(key::kSilhouette, 1) != 0;
}
void setSilhouetteOn(bool on) {
    storeSetting(key::kSilhouette, on ? 1 : 0);
}
