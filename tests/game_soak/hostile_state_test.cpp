/*
 * Tests that damaged saved data and refused imports neither stop the game nor break its rules.
 * hostileValues lists single bad values; writeRaw puts one into the SQLite file past the store's
 * setters, and the parameterised test launches a SoakDevice on that folder, tours the screens and
 * lets a seeded Monkey play while GameInvariants checks after each step. A second test damages
 * many keys in one file and plays longer. The import test starts from a sound game instead, feeds
 * it bad texts and compares the exports before and after.
 */
#include "levels/global.h"
#include "levels/level_pack.h"
#include "levels/progress_merge.h"
#include "levels/progress_messages.h"
#include "levels/store_keys.h"
#include "platform/store/settings_store.h"
#include "shell/navigation.h"
#include "tests/game_soak/invariants.h"
#include "tests/game_soak/monkey.h"
#include "tests/game_soak/soak_device.h"
#include "tests/game_soak/tour.h"
#include "tests/support/scratch_folder.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <sqlite3.h>

namespace {

using soak::SoakDevice;

// One value of any of the file's types.
struct Raw {
    enum class Type { Int, Real, Text, Null } type;
    long long number = 0;
    double real = 0;
    std::string text;
};
// The three makers keep the table below short; each one fills the field that writeRaw reads for
// its type and leaves the others zero or empty.
Raw n(long long v) {
    return {Raw::Type::Int, v, 0, {}};
}
Raw r(double v) {
    return {Raw::Type::Real, 0, v, {}};
}
Raw t(std::string v) {
    return {Raw::Type::Text, 0, 0, std::move(v)};
}
const Raw kNull{Raw::Type::Null, 0, 0, {}};

// A stored value as the file holds it, whatever type the game expects under the key.
struct Hostile {
    const char* key;
    Raw value;
    const char* what;
};

// The case as test listings show it (the default prints raw bytes, addresses included).
void PrintTo(const Hostile& h, std::ostream* out) {
    *out << h.key << ": " << h.what;
}

std::string repeated(const std::string& piece, std::size_t times) {
    std::string s;
    s.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) s += piece;
    return s;
}

// 1 << 20 is 1,048,576 bytes, each of them a digit that a record may hold, so as a record this is
// wrong in length alone.
const std::string kMegabyte(1 << 20, '3');

// Each entry becomes a test with a launch of its own, so a failure points at one value. A new
// entry shifts the index in the names of the cases after it.
std::vector<Hostile> hostileValues() {
    std::vector<Hostile> v;
    // A full record has one character for each of 100 levels, so the texts of 99 and 101
    // characters miss the right length by one on either side.
    for (const char* rec : {key::kRecRelax, key::kRecChallenge}) {
        v.push_back({rec, t(""), "empty record"});
        v.push_back({rec, t("3"), "one level long"});
        v.push_back({rec, t(repeated("3", 99)), "one level short"});
        v.push_back({rec, t(repeated("3", 101)), "one level too many"});
        v.push_back({rec, t(kMegabyte), "a megabyte of stars"});
        // The lead character and 33 groups of three make 100 characters, but é takes two bytes in
        // UTF-8, so the text is 133 bytes long.
        v.push_back(
            {rec, t(std::string("=").append(repeated("x\x01\xc3\xa9", 33))), "foreign characters"});
        v.push_back({rec, t(repeated("-", 100)), "every level locked"});
        v.push_back({rec, n(42), "a number for the text"});
        v.push_back({rec, r(2.5), "a real for the text"});
        v.push_back({rec, kNull, "null"});
    }
    for (const char* steps : {key::kStepRecRelax, key::kStepRecChallenge}) {
        v.push_back({steps, t("junk"), "no numbers"});
        // The long entry has 20 digits and exceeds the largest 64-bit integer, and the last one
        // has a blank before its comma.
        v.push_back({steps, t("1,,x,-5,99999999999999999999,7 ,"), "junk between"});
        v.push_back({steps, t(repeated(",", 5000)), "only commas"});
        v.push_back({steps, t("-1,-2,-3,"), "negative counts"});
        v.push_back({steps, t("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,"),
                     "counts below the minimum"});
        v.push_back({steps, t(repeated("9,", 300000)), "far too many entries"});
        v.push_back({steps, n(7), "a number for the text"});
    }
    for (const char* number : {key::kLastPageRelax, key::kLastPageChallenge, key::kLastLevelRelax,
                               key::kLastLevelChallenge}) {
        v.push_back({number, n(-1), "negative"});
        v.push_back({number, n(INT_MIN), "smallest int"});
        v.push_back({number, n(INT_MAX), "largest int"});
        // 2^40 does not fit 32 bits; cut down to them it would become 0 and pass for an ordinary
        // value.
        v.push_back({number, n(1LL << 40), "beyond an int"});
        v.push_back({number, t("2"), "text for the number"});
        v.push_back({number, r(3.75), "a real"});
    }
    // INT_MAX - 1 leaves room for one more coin, so a larger reward has to stop at the top instead
    // of overflowing.
    for (long long coins : {-5LL, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX),
                            static_cast<long long>(INT_MAX) - 1, 0LL, 1LL << 40}) {
        v.push_back({key::kCoins, n(coins), "coins"});
    }
    v.push_back({key::kCoins, t("12"), "coins as text"});
    v.push_back({key::kCoins, t(""), "coins as empty text"});
    v.push_back({key::kLegacyCoins, n(-5), "negative old coins"});
    v.push_back({key::kLegacyCoins, n(INT_MAX), "largest old coins"});
    v.push_back({key::kLegacyCoins, t("x"), "old coins as text"});
    v.push_back({key::kLastDay, t("2015/07/04x"), "date with a tail"});
    v.push_back({key::kLastDay, t(kMegabyte), "a megabyte date"});
    v.push_back({key::kLastDay, n(20150704), "date as a number"});
    v.push_back({key::kLastDay, t("\xff\xfe"), "date of foreign bytes"});
    for (const char* flag :
         {key::kLanguageJapanese, key::kMusic, key::kSoundEffect, key::kSilhouette}) {
        v.push_back({flag, n(-1), "negative"});
        v.push_back({flag, n(7), "neither 0 nor 1"});
        v.push_back({flag, n(INT_MIN), "smallest int"});
        v.push_back({flag, t("on"), "text"});
    }
    for (long long picture :
         {-1LL, 4LL, 99LL, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)}) {
        v.push_back({key::kGirlPicture, n(picture), "girl picture"});
    }
    v.push_back({key::kGirlPicture, t("2"), "girl picture as text"});
    // The player's own puzzles: codes that are no position, with a wrong check, far too many,
    // and records that do not match them.
    v.push_back({key::kMyPuzzles, t("2222SAJSEDBSUB,22222222222222,ABC,,"), "codes refused"});
    v.push_back({key::kMyPuzzles, t(repeated("2222SAJSEDBSBU,", 70000)), "a megabyte of codes"});
    v.push_back({key::kMyPuzzles, n(12), "a number for the codes"});
    v.push_back({key::kMyPuzzleMinSteps, t("x,-3,99999999999999999999,junk,"), "minimums"});
    v.push_back({key::kMyPuzzleSteps, t(repeated("9,", 300000)), "far too many best counts"});
    v.push_back({key::kMyPuzzleStars,
                 t("\xff\xfe"
                   "9=-"),
                 "stars of foreign bytes"});
    // Today's puzzle's history: junk, impossible dates, one date twice, counts out of range,
    // rows out of order, ten megabytes of text.
    v.push_back({key::kDailyHistory, t("junk\n2027-02-30 s 37 37 0 3 1\n\xff\xfe\n"), "junk rows"});
    v.push_back({key::kDailyHistory,
                 t("2027-01-04 s 37 37 0 3 5\n2027-01-04 o 0 37 0 0 9\n2027-01-02 l 40 37 2 1 "
                   "3\n2027-01-03 s -4 37 0 3 1\n2027-01-01 s 99999999999 1 0 3 1\n"),
                 "a date twice, out of order, counts out of range"});
    // 25 bytes a row times 400,000 rows make 10,000,000 bytes.
    v.push_back({key::kDailyHistory, t(repeated("2026-06-01 s 20 20 0 3 5\n", 400000)),
                 "ten megabytes of one row"});
    v.push_back({key::kDailyHistory, n(20270104), "a number for the history"});
    v.push_back({key::kDailyLatestSolve, t("2027-02-30"), "no such latest solve"});
    v.push_back({key::kDailyLatestSolve, t(kMegabyte), "a megabyte latest solve"});
    return v;
}

// Writes the value straight into the store's file, as another program or a damaged disk
// could leave it: the store's own setters would not write most of these.
void writeRaw(const std::string& folder, const Hostile& h) {
    // The store makes its file and table first.
    platform::openSettingsStore(folder).reset();
    const std::string path = folder + "/" + platform::kSettingsFileName;
    sqlite3* db = nullptr;
    // A failed ASSERT returns from writeRaw and not from the calling test: the test is marked as
    // failed, and the caller still goes on to its launch.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)",
                                 -1, &st, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(st, 1, h.key, -1, SQLITE_STATIC);
    switch (h.value.type) {
    case Raw::Type::Int:
        sqlite3_bind_int64(st, 2, h.value.number);
        break;
    case Raw::Type::Real:
        sqlite3_bind_double(st, 2, h.value.real);
        break;
    case Raw::Type::Text:
        // The length is passed, so the bytes go in as they are, and a text of length 0 is bound as
        // empty text and not as NULL. SQLITE_TRANSIENT has SQLite take its own copy.
        sqlite3_bind_text(st, 2, h.value.text.data(), static_cast<int>(h.value.text.size()),
                          SQLITE_TRANSIENT);
        break;
    case Raw::Type::Null:
        sqlite3_bind_null(st, 2);
        break;
    }
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

class HostileSavedState : public ::testing::TestWithParam<Hostile> {};

// The game launched on one damaged value plays through every screen and then a while of
// random play, keeping its own rules and showing values that make sense.
TEST_P(HostileSavedState, GameStartsAndPlaysEveryScreen) {
    const Hostile& h = GetParam();
    const ScratchFolder scratch("quilvane-hostile");
    const std::string folder = scratch.str();
    writeRaw(folder, h);
    {
        SoakDevice device(folder);
        soak::GameInvariants rules(false);
        device.launch();
        // A launch may add the daily bonus, which the coin rule treats apart from other changes,
        // so the rules are told of a launch before the next check.
        rules.launched();
        ASSERT_TRUE(device.running());
        EXPECT_GE(g.coins, 0);
        EXPECT_EQ(soak::tourEveryScreen(device), "") << h.what;
        EXPECT_EQ(rules.check(device), "");
        // Damage never travels: the export of this store reads back whole, nothing left out.
        const ParsedProgress exported = parseProgress(exportProgress());
        EXPECT_TRUE(exported.ok());
        // The message is built only when the expectation fails, and then leftOut has a first entry
        // to read.
        EXPECT_TRUE(exported.leftOut.empty()) << leftOutText(exported.leftOut[0], false);
        soak::Monkey monkey(device, 20260101);
        for (int i = 0; i < 300; ++i) {
            monkey.step();
            if (monkey.launchedLastStep()) rules.launched();
            // The rule that a hint's coin buys exactly one move is applied only while oneFinger is
            // true, since a second finger can move a piece in the same step.
            rules.oneFinger = !monkey.twoFingersLastStep();
            const std::string fault = rules.check(device);
            // Stops at the first fault, as later steps would start from a state already known to
            // be wrong. The message counts steps from 1 and names the action that led there.
            ASSERT_EQ(fault, "") << "step " << i + 1 << " after " << monkey.history().back();
        }
    }
}

// Every key damaged at once, and a longer play on them.
TEST(HostileSavedStateAtOnce, GamePlaysOnAFileWithEveryKeyDamaged) {
    const ScratchFolder scratch("quilvane-hostile");
    const std::string folder = scratch.str();
    const Hostile all[] = {
        {key::kRecRelax, t(std::string("=").append(repeated("x\x01\xc3\xa9", 40))), ""},
        {key::kRecChallenge, t("3"), ""},
        {key::kStepRecRelax, t("1,,x,-5,99999999999999999999,7 ,"), ""},
        {key::kStepRecChallenge, n(7), ""},
        {key::kLastPageRelax, n(INT_MAX), ""},
        {key::kLastPageChallenge, r(3.75), ""},
        {key::kLastLevelRelax, n(-1), ""},
        {key::kLastLevelChallenge, n(1LL << 40), ""},
        {key::kCoins, n(INT_MAX), ""},
        {key::kLegacyCoins, n(-5), ""},
        {key::kLastDay, t(kMegabyte), ""},
        {key::kLanguageJapanese, n(7), ""},
        {key::kMusic, n(-1), ""},
        {key::kSoundEffect, t("on"), ""},
        {key::kGirlPicture, n(99), ""},
        {key::kSilhouette, n(INT_MIN), ""},
        {key::kMyPuzzles, t("2222SAJSEDBSBU,2222SAJSEDBSUB,"), ""},
        {key::kMyPuzzleMinSteps, t("x,x,"), ""},
        {key::kMyPuzzleSteps, t("-1,junk,"), ""},
        {key::kMyPuzzleStars, r(1.5), ""},
        {key::kDailyHistory, t("2027-01-04 s 37 37 0 3 5\nx\n2026-12-31 o 0 -1 0 0 0\n"), ""},
        {key::kDailyLatestSolve, n(-1), ""},
    };
    // Each call opens and closes the store again, so opening it on values damaged earlier in this
    // loop is exercised as well.
    for (const Hostile& h : all) writeRaw(folder, h);
    {
        SoakDevice device(folder);
        soak::GameInvariants rules(false);
        device.launch();
        rules.launched();
        ASSERT_TRUE(device.running());
        EXPECT_EQ(soak::tourEveryScreen(device), "");
        soak::Monkey monkey(device, 20260102);
        for (int i = 0; i < 2000; ++i) {
            monkey.step();
            if (monkey.launchedLastStep()) rules.launched();
            rules.oneFinger = !monkey.twoFingersLastStep();
            const std::string fault = rules.check(device);
            ASSERT_EQ(fault, "") << "step " << i + 1 << " after " << monkey.history().back();
        }
    }
}

// Ends a body with a matching check line, so that a refusal or a left-out value comes from what
// the body says and not from a broken check. The body has to end in a newline. The eight hex
// digits and the closing zero take 9 of the 16 characters.
std::string withCheck(const std::string& body) {
    char check[16];
    std::snprintf(check, sizeof check, "%08x", crc32(body));
    return body + "check " + check + "\n";
}

// Every kind of text an import must refuse while the game runs: the store stays as it was,
// and the game plays on with its own rules.
TEST(HostileImport, ARefusedTextChangesNothingAndTheGamePlaysOn) {
    const ScratchFolder scratch("quilvane-hostile");
    SoakDevice device(scratch.str());
    soak::GameInvariants rules(false);
    device.launch();
    rules.launched();
    ASSERT_EQ(soak::tourEveryScreen(device), "");
    const std::string good = exportProgress();
    std::string changed = good;
    // Puts a character in the middle that surely differs from the old one: a 3 becomes 2, and
    // whatever else stands there becomes 3. The check line stays as it was.
    changed[good.size() / 2] = changed[good.size() / 2] == '3' ? '2' : '3';
    // The cut of 30 takes a whole check line, 15 characters as withCheck writes it, and the end of
    // the body. The two texts built by withCheck carry a right check, so they have to be refused
    // for what they hold, such as version 2 or coins given twice.
    const std::string refused[] = {
        "",
        good.substr(0, good.size() - 30),
        changed,
        withCheck("quilvane-progress 2\n[relax]\nrecord 3333\n"),
        "<?xml version=\"1.0\"?><save game=\"other\"/>",
        std::string(10 << 20, '3'),
        withCheck("quilvane-progress 1\n[player]\ncoins 1e9\ncoins 5\n"),
    };
    for (const std::string& text : refused) {
        const ImportPlan plan = planImport(text);
        EXPECT_FALSE(plan.ok());
        EXPECT_FALSE(applyImportInPlay(g, plan));
        EXPECT_EQ(exportProgress(), good);
    }
    // Impossible values are left out; what is here is not lowered.
    const int coins = g.coins;
    // The check is right and the version is known, so the plan is accepted as a whole while single
    // values are left out, among them a record of 101 characters and coins of -40.
    const ImportPlan odd = planImport(
        withCheck("quilvane-progress 1\n[relax]\nrecord " + std::string(101, '3') +
                  "\nbest -1,2,\n[player]\ncoins -40\n[puzzles]\n22222222222222 1 1 9\n"));
    ASSERT_TRUE(odd.ok());
    EXPECT_EQ(odd.text.leftOut.size(), 5u);
    // False here means that nothing was left to apply, although the plan itself is ok.
    EXPECT_FALSE(applyImportInPlay(g, odd));
    EXPECT_EQ(g.coins, coins);
    EXPECT_EQ(exportProgress(), good);
    EXPECT_EQ(soak::tourEveryScreen(device), "");
    EXPECT_EQ(rules.check(device), "");
}

// gtest takes letters, digits and underscores in a case name and wants the names to differ. The
// index keeps the cases of one key apart: a key a.b at index 3 becomes a_b_3.
std::string caseName(const ::testing::TestParamInfo<Hostile>& info) {
    std::string name = std::string(info.param.key) + "_" + std::to_string(info.index);
    for (char& c : name) {
        // isalnum is undefined for negative values, which a plain char can have.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryKey, HostileSavedState, ::testing::ValuesIn(hostileValues()),
                         caseName);

} // namespace
