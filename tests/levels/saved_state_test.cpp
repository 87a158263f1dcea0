/*
 * Exercises the code that keeps coins, language, play mode and level progress in a settings store.
 * The tests act on a Global context and then check that context, the raw store keys, or both, so a
 * change that reaches only one side shows. In the tests of records and best counts, chooseMode
 * comes before any load or save, because it fills in the key names those calls read and write
 * under. A record is text with one character per level: '-' for locked, '=' for open but unpassed,
 * and '0' to '3' for the stars of a pass.
 */
#include "levels/global.h"
#include "levels/level_pack.h"
#include "levels/saved_state.h"
#include "levels/store_keys.h"
#include "platform/base/clock.h"
#include "tests/support/temp_store.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class SavedStateTest : public TempStoreTest {
protected:
    // Starts each test untouched, since the test framework builds a new fixture object for each
    // one.
    Global ctx;
    // Must be declared before useClock, which takes it by reference; members are destroyed in
    // reverse order, so the clock also outlives its user.
    platform::ManualClock clock{2015, 7, 4};
    platform::ScopedClock useClock{clock};
};

TEST_F(SavedStateTest, FirstStartGrantsCoinsAndStoresDeviceLanguage) {
    // Each round needs an empty store: otherwise the second would find today's date and a settled
    // language, giving no bonus and ignoring its own argument.
    for (bool japanese : {true, false}) {
        SCOPED_TRACE(japanese);
        openFreshStore();
        Global fresh;
        loadCoinsWithDailyBonus(fresh);
        settleLanguage(fresh, japanese);
        // An empty store gives 100 coins to start with, and the first day's bonus of 2 makes 102.
        EXPECT_EQ(fresh.coins, 102);
        EXPECT_EQ(store().getInt(key::kCoins, -1), 102);
        EXPECT_EQ(store().getText(key::kLastDay, ""), "2015/07/04");
        EXPECT_EQ(store().getInt(key::kLanguageJapanese, -1), japanese ? 1 : 0);
        EXPECT_EQ(fresh.isJapanese, japanese);
    }
}

TEST_F(SavedStateTest, DailyBonusOnlyWhenTheStoredDateDiffers) {
    struct Case {
        const char* lastDay;
        int coins;
    };
    // The dates are compared as text, not as days. "2015/7/4" is the clock's own day but lacks the
    // zeros, so it earns the bonus (5 + 2 = 7), and so do a later date and plain junk.
    const Case cases[] = {
        {"2015/07/04", 5}, {"2015/07/03", 7}, {"2016/01/01", 7}, {"2015/7/4", 7}, {"junk", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastDay);
        // Both keys are set again in each round, because a round that pays the bonus overwrites
        // them.
        store().setInt(key::kCoins, 5);
        store().setText(key::kLastDay, c.lastDay);
        loadCoinsWithDailyBonus(ctx);
        EXPECT_EQ(ctx.coins, c.coins);
        EXPECT_EQ(store().getInt(key::kCoins, -1), c.coins);
        // An expected count of 5 also stands for "no bonus", where the stored date must stay as it
        // was; a paid bonus replaces it with today's.
        EXPECT_EQ(store().getText(key::kLastDay, ""), c.coins == 5 ? c.lastDay : "2015/07/04");
    }
}

TEST_F(SavedStateTest, OlderHintCountBecomesTheCoins) {
    // With no count under kCoins, the load falls back to this older key.
    store().setInt(key::kLegacyCoins, 7);
    store().setText(key::kLastDay, "2015/07/04");
    loadCoinsWithDailyBonus(ctx);
    EXPECT_EQ(ctx.coins, 7);
    // On the recorded day nothing is stored until the count next changes.
    EXPECT_EQ(store().getInt(key::kCoins, -1), -1);

    // The next day brings the bonus, 7 + 2 = 9, and with it the first write under kCoins. From
    // then on the older key is no longer needed.
    clock.setDate(2015, 7, 5);
    loadCoinsWithDailyBonus(ctx);
    EXPECT_EQ(ctx.coins, 9);
    EXPECT_EQ(store().getInt(key::kCoins, -1), 9);
}

TEST_F(SavedStateTest, NegativeOlderHintCountGivesNoCoinsAndNoDebt) {
    // The -5 counts as 0, neither as a debt (-5 + 2 = -3) nor as a missing key, which would start
    // at 100. No date is stored either, so the bonus is all that remains.
    store().setInt(key::kLegacyCoins, -5);
    loadCoinsWithDailyBonus(ctx);
    EXPECT_EQ(ctx.coins, kDailyBonus);
    EXPECT_EQ(store().getInt(key::kCoins, -1), kDailyBonus);
}

TEST_F(SavedStateTest, LanguageIsSettledOnceAndSwitchedByTheButton) {
    store().setInt(key::kLanguageJapanese, 0);
    // The stored 0 wins over the device's Japanese: the argument matters only while no choice is
    // stored.
    settleLanguage(ctx, true);
    EXPECT_FALSE(ctx.isJapanese);
    // The return value is the language now in use, true for Japanese, and not a sign of success.
    EXPECT_TRUE(switchLanguage(ctx));
    EXPECT_EQ(store().getInt(key::kLanguageJapanese, -1), 1);
    EXPECT_TRUE(storedJapanese());
    EXPECT_FALSE(switchLanguage(ctx));
    EXPECT_FALSE(ctx.isJapanese);
    EXPECT_EQ(store().getInt(key::kLanguageJapanese, -1), 0);
}

TEST_F(SavedStateTest, ChoosingAModeReplacesEveryModeField) {
    // Relax is chosen first so that a field the second choice failed to replace would still hold
    // its name.
    chooseMode(ctx, PlayMode::Relax);
    EXPECT_EQ(ctx.recKey, "recBasicPackRelax");
    chooseMode(ctx, PlayMode::Challenge);
    EXPECT_TRUE(ctx.isChallenge);
    EXPECT_EQ(ctx.modeName, "Challenge");
    for (const std::string* k : {&ctx.recKey, &ctx.lpKey, &ctx.qixKey, &ctx.stepRecKey}) {
        EXPECT_EQ(k->find("Relax"), std::string::npos) << *k;
        EXPECT_NE(k->find("Challenge"), std::string::npos) << *k;
    }
}

TEST_F(SavedStateTest, ProgressLoadPadsTheRecordAndTheBestCountsToThePack) {
    const auto n = static_cast<std::size_t>(numQuestions());
    chooseMode(ctx, PlayMode::Relax);

    ModeProgress fresh = loadModeProgress(ctx);
    // With nothing stored, the first level is open and the rest are locked.
    EXPECT_EQ(fresh.rec, "=" + std::string(n - 1, '-'));
    EXPECT_EQ(fresh.best, std::vector<int>(n, 0));

    const std::string short80 = "3" + std::string(79, '=');
    store().setText(ctx.recKey, short80);
    store().setText(ctx.stepRecKey, "9,0,12,");
    const ModeProgress shortOne = loadModeProgress(ctx);
    // The subtraction is unsigned, so this expectation needs a pack of at least 80 levels.
    EXPECT_EQ(shortOne.rec, short80 + std::string(n - 80, '-'));
    // Stops the test here on a wrong size, because the next check reads four elements.
    ASSERT_EQ(shortOne.best.size(), n);
    EXPECT_EQ(std::vector<int>(shortOne.best.begin(), shortOne.best.begin() + 4),
              (std::vector<int>{9, 0, 12, 0}));

    // A record longer than the pack comes back whole, not cut. This holds only while the pack has
    // at most 120 levels, as a larger one would pad it.
    const std::string long120(120, '2');
    store().setText(ctx.recKey, long120);
    EXPECT_EQ(loadModeProgress(ctx).rec, long120);
    // The load itself writes nothing back.
    store().setText(ctx.recKey, short80);
    loadModeProgress(ctx);
    EXPECT_EQ(store().getText(ctx.recKey, ""), short80);
    EXPECT_EQ(store().getText(ctx.stepRecKey, ""), "9,0,12,");
}

// Characters the game never writes (from another program, a damaged file) read as open
// levels, and reach the store cleaned only with a write the game makes anyway.
TEST_F(SavedStateTest, JunkInARecordReadsAsOpenLevelsAndIsWrittenBackCleanWithAPass) {
    const auto n = static_cast<std::size_t>(numQuestions());
    chooseMode(ctx, PlayMode::Challenge);
    // Built in pieces so that the zero byte is kept as a character and the 'a' is not read as part
    // of the hex escape before it. The result is eight characters long.
    const std::string junk = std::string("=") + '\0' + '\xff' + "4" + "-2" + '\x7f' + "a";
    store().setText(ctx.recKey, junk);
    ASSERT_EQ(store().getText(ctx.recKey, ""), junk) << "the store keeps every byte";

    ctx.rec = loadModeProgress(ctx).rec;
    // Position by position, the zero byte, 0xff, '4', 0x7f and 'a' each become '=', while the
    // valid '=', '-' and '2' stay.
    EXPECT_EQ(ctx.rec, "====-2==" + std::string(n - 8, '-'));
    EXPECT_EQ(store().getText(ctx.recKey, ""), junk);

    ctx.qix = 0;
    recordPass(ctx, 2);
    EXPECT_EQ(store().getText(ctx.recKey, ""), "2===-2==" + std::string(n - 8, '-'));
    // The level that held '4' is open and unpassed: a pass gives it its stars.
    ctx.qix = 3;
    // Level 3 takes its one star and the locked level 4 after it opens, so "2===-2" becomes
    // "2==1=2".
    recordPass(ctx, 1);
    EXPECT_EQ(store().getText(ctx.recKey, "").substr(0, 6), "2==1=2");
}

TEST_F(SavedStateTest, BestCountsAreStoredUpToTheLastLevelWithOne) {
    chooseMode(ctx, PlayMode::Relax);
    std::vector<int> best = loadModeProgress(ctx).best;
    // Level 1 keeps its 0 in the stored text, since a count's place tells its level; the zeros
    // after level 2 are left out.
    best[2] = 12;
    best[0] = 9;
    saveStepsRec(ctx, best);
    EXPECT_EQ(store().getText(ctx.stepRecKey, ""), "9,0,12,");
    saveStepsRec(ctx, std::vector<int>(best.size(), 0));
    EXPECT_EQ(store().getText(ctx.stepRecKey, ""), "");
}

TEST_F(SavedStateTest, PassRaisesStarsAndOpensTheNextLevel) {
    chooseMode(ctx, PlayMode::Challenge);
    ctx.rec = newRecord();
    ctx.qix = 0;

    PassChange c = recordPass(ctx, 2);
    EXPECT_TRUE(c.starsChanged && c.nextOpened);
    EXPECT_EQ(ctx.rec.substr(0, 3), "2=-");
    EXPECT_EQ(store().getText(ctx.recKey, ""), ctx.rec);

    // A worse result keeps the better stars, and the next level is already open, so neither change
    // is reported.
    c = recordPass(ctx, 1);
    EXPECT_FALSE(c.starsChanged || c.nextOpened);
    EXPECT_EQ(ctx.rec[0], '2');

    // Zero stars on an open level still marks it passed.
    ctx.qix = 1;
    recordPass(ctx, 0);
    EXPECT_EQ(ctx.rec.substr(0, 3), "20=");

    ctx.qix = 0;
    // Raising the first level to 3 leaves the next one's '0' alone: only a locked level is opened.
    recordPass(ctx, 3);
    EXPECT_EQ(store().getText(ctx.recKey, "").substr(0, 3), "30=");
}

TEST_F(SavedStateTest, PassOfTheLastLevelOpensNothing) {
    chooseMode(ctx, PlayMode::Relax);
    ctx.rec = std::string(static_cast<std::size_t>(numQuestions()), '=');
    ctx.qix = numQuestions() - 1;
    const PassChange c = recordPass(ctx, 3);
    EXPECT_FALSE(c.nextOpened);
    // Opening a level past the end would show here as a record one character too long.
    EXPECT_EQ(ctx.rec.size(), static_cast<std::size_t>(numQuestions()));
    EXPECT_EQ(ctx.rec.back(), '3');
}

TEST_F(SavedStateTest, PassInAShortRecordPadsItAndOpensTheNextLevel) {
    const auto n = static_cast<std::size_t>(numQuestions());
    chooseMode(ctx, PlayMode::Relax);
    // A record from a build with 80 levels, its last level open.
    const std::string short80 = std::string(79, '3') + "=";
    ctx.rec = short80;
    ctx.qix = 79;
    const PassChange c = recordPass(ctx, 3);
    EXPECT_TRUE(c.starsChanged && c.nextOpened);
    // The next level, index 80, lies beyond the old text, so the record is padded before that
    // level is opened. 80 passed, one open and n - 81 locked fill the pack.
    EXPECT_EQ(ctx.rec, std::string(80, '3') + "=" + std::string(n - 81, '-'));
    EXPECT_EQ(store().getText(ctx.recKey, ""), ctx.rec);
}

TEST_F(SavedStateTest, PassOutsideThePackChangesNothing) {
    chooseMode(ctx, PlayMode::Relax);
    // INT_MAX is among these because adding one to it, to find the next level, would overflow.
    for (int qix : {-1, -7, numQuestions(), INT_MAX, INT_MIN}) {
        SCOPED_TRACE(qix);
        ctx.rec = "3";
        ctx.qix = qix;
        const PassChange c = recordPass(ctx, 3);
        EXPECT_FALSE(c.starsChanged || c.nextOpened);
        EXPECT_EQ(ctx.rec, "3");
    }
    // The fallback text comes back, so the refused passes did not even create the key.
    EXPECT_EQ(store().getText(ctx.recKey, "none"), "none");
    // Reading past either end of a record gives "locked" and needs no range check from the caller.
    EXPECT_EQ(recordAt("3", 1), kRecLocked);
    EXPECT_EQ(recordAt("3", -1), kRecLocked);
}

TEST_F(SavedStateTest, UnlockBeyondAShortRecordPadsIt) {
    chooseMode(ctx, PlayMode::Relax);
    // The game screen leaves a short record as stored; the level grid then unlocks past it.
    ctx.rec = "3=";
    ctx.coins = 1;
    EXPECT_TRUE(unlockLevel(ctx, 10));
    EXPECT_EQ(ctx.rec.size(), static_cast<std::size_t>(numQuestions()));
    // Level 10 opens, and the padded levels 2 to 9 before it stay locked.
    EXPECT_EQ(ctx.rec.substr(0, 12), "3=--------=-");
    EXPECT_EQ(store().getText(ctx.recKey, ""), ctx.rec);
}

TEST_F(SavedStateTest, BestCountsReadByLeadingDigits) {
    struct Case {
        const char* text;
        std::vector<int> steps;
    };
    // The text is split at commas and each piece gives its leading digits. "7x" gives 7, "abc",
    // "-3" and an empty piece give 0, and a number too large for an int stops at INT_MAX. A last
    // piece without its comma still counts.
    const Case cases[] = {
        {"9,0,12,", {9, 0, 12}},   {"", {}},
        {"9,0,12", {9, 0, 12}},    {",5,", {0, 5}},
        {"7x,abc,-3,", {7, 0, 0}}, {"99999999999999999999999999,4,", {INT_MAX, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseStepsRec(c.text), c.steps);
    }
    EXPECT_EQ(formatStepsRec({9, 0, 12}), "9,0,12,");
    EXPECT_EQ(formatStepsRec({}), "");
}

TEST_F(SavedStateTest, UnlockSpendsOneCoinAndSurvivesAReload) {
    chooseMode(ctx, PlayMode::Relax);
    ctx.rec = loadModeProgress(ctx).rec;
    ctx.coins = 1;
    EXPECT_TRUE(unlockLevel(ctx, 5));
    EXPECT_EQ(ctx.coins, 0);
    EXPECT_EQ(store().getInt(key::kCoins, -1), 0);
    // A second context, filled only from the store, stands in for a restart.
    Global later;
    chooseMode(later, PlayMode::Relax);
    later.rec = loadModeProgress(later).rec;
    EXPECT_EQ(later.rec[5], '=');

    // No coin, an open level, or an index outside the pack: nothing changes.
    ctx.coins = 0;
    EXPECT_FALSE(unlockLevel(ctx, 6));
    // With coins in hand, the refusals below can come only from the index: 5 was just unlocked and
    // 0 is open from the start.
    ctx.coins = 3;
    for (int ix : {5, 0, -1, numQuestions(), INT_MIN}) EXPECT_FALSE(unlockLevel(ctx, ix)) << ix;
    EXPECT_EQ(ctx.coins, 3);
    // The record read back earlier serves as the snapshot that the refused unlocks must not have
    // altered.
    EXPECT_EQ(store().getText(ctx.recKey, ""), later.rec);
}

TEST_F(SavedStateTest, VideoRewardAndHintCoin) {
    ctx.coins = 0;
    // An empty purse refuses the hint and does not go down to -1.
    EXPECT_FALSE(spendHintCoin(ctx));
    EXPECT_EQ(ctx.coins, 0);
    addVideoReward(ctx);
    EXPECT_EQ(ctx.coins, 10);
    EXPECT_EQ(store().getInt(key::kCoins, -1), 10);
    EXPECT_TRUE(spendHintCoin(ctx));
    EXPECT_EQ(store().getInt(key::kCoins, -1), 9);
}

TEST_F(SavedStateTest, ResetTouchesOnlyTheCurrentMode) {
    // Holds the other mode's keys, so the test can fill them and later check that the reset passed
    // them by.
    Global other;
    chooseMode(other, PlayMode::Challenge);
    store().setText(other.recKey, "33=");
    store().setText(other.stepRecKey, "9,10,");
    chooseMode(ctx, PlayMode::Relax);
    store().setText(ctx.recKey, "333=");
    store().setText(ctx.stepRecKey, "9,10,11,");
    store().setInt(ctx.lpKey, 2);
    store().setInt(ctx.qixKey, 41);
    store().setInt(key::kCoins, 55);

    resetProgress(ctx);

    EXPECT_EQ(ctx.rec, newRecord());
    EXPECT_EQ(store().getText(ctx.recKey, ""), newRecord());
    EXPECT_EQ(store().getText(ctx.stepRecKey, "x"), "");
    EXPECT_EQ(store().getText(other.recKey, ""), "33=");
    EXPECT_EQ(store().getText(other.stepRecKey, ""), "9,10,");
    EXPECT_EQ(store().getInt(key::kCoins, -1), 55);
    // The last page and level of the mode being reset are kept as well, as are the coins: only the
    // record and the best counts go.
    EXPECT_EQ(loadLastPage(ctx), 2);
    EXPECT_EQ(loadLastLevel(ctx), 41);
}

TEST_F(SavedStateTest, StoredLevelAndPageAreClampedIntoThePack) {
    chooseMode(ctx, PlayMode::Relax);
    struct Case {
        int stored, level, page;
    };
    // The same number is saved as a level and as a page, and each has its own upper limit: 37 is a
    // valid level but is past the last page, 4.
    const Case cases[] = {{-5, 0, 0}, {1000, numQuestions() - 1, 4}, {37, 37, 4}, {INT_MIN, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        saveLastLevel(ctx, c.stored);
        saveLastPage(ctx, c.stored, true);
        EXPECT_EQ(loadLastLevel(ctx), c.level);
        EXPECT_EQ(loadLastPage(ctx), c.page);
    }
}

TEST_F(SavedStateTest, SettingsDefaultsAndToggles) {
    // These defaults must be read before the setters below run, while the store is still empty.
    EXPECT_TRUE(musicOn());
    EXPECT_TRUE(soundEffectOn());
    EXPECT_EQ(girlPicture(), 0);
    EXPECT_TRUE(silhouetteOn());
    EXPECT_FALSE(storedJapanese());
    setMusicOn(false);
    setSoundEffectOn(false);
    setGirlPicture(3);
    setSilhouetteOn(false);
    // The raw keys are read here, not the getters, which pins the stored form: a switch that is
    // off is a 0, and the picture is its own number.
    EXPECT_EQ(store().getInt(key::kMusic, -1), 0);
    EXPECT_EQ(store().getInt(key::kSoundEffect, -1), 0);
    EXPECT_EQ(store().getInt(key::kGirlPicture, -1), 3);
    EXPECT_EQ(store().getInt(key::kSilhouette, -1), 0);
}

} // namespace
