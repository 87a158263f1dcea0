/*
 * Checks when the browser is to be asked for lasting storage and how its answer is kept. Records
 * and answers are written straight into the temporary store under their keys, then the functions
 * are asked what they make of them; reopening the store plays the part of a restart.
 */
#include "levels/lasting_storage.h"
#include "levels/store_keys.h"
#include "tests/support/temp_store.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class LastingStorageTest : public TempStoreTest {};

// When the browser is asked: the moments it is most likely to agree, and never once it has
// answered, whatever the moment.
TEST_F(LastingStorageTest, AskedWhenInstalledOrAfterAPassAndNeverOnceAnswered) {
    struct Case {
        const char* what;
        const char* relax;
        const char* challenge;
        const char* dailySolve;
        const char* kept;
        bool installed;
        bool asked;
    };
    // In a record '-' is a locked level, '=' an open one and a digit a pass with that many stars,
    // so "0=----" is a reason to ask and "==-----" is not.
    const Case cases[] = {
        {"fresh store in a tab", "", "", "", "", false, false},
        {"levels open, none passed", "==-----", "=-----", "", "", false, false},
        {"fresh store, installed", "", "", "", "", true, true},
        {"a Relax pass with no stars", "0=----", "", "", "", false, true},
        {"a Challenge pass", "", "=3=---", "", "", false, true},
        {"today's puzzle solved", "", "", "2027-01-04", "", false, true},
        {"passed but kept already", "3=---", "", "", "kept", true, false},
        {"passed but refused", "3=---", "", "", "refused", true, false},
        {"passed, refusal said", "3=---", "", "", "refusedSaid", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openFreshStore();
        store().setText(key::kRecRelax, c.relax);
        store().setText(key::kRecChallenge, c.challenge);
        store().setText(key::kDailyLatestSolve, c.dailySolve);
        store().setText(key::kLastingStorage, c.kept);
        EXPECT_EQ(lastingStorageToAsk(c.installed), c.asked);
    }
}

// A refusal is said once and survives a restart until it is; a grant is never said.
TEST_F(LastingStorageTest, ARefusalIsSaidOnceAcrossRestarts) {
    // With a pass and an installed game both reasons to ask hold, so a false below comes from the
    // stored refusal.
    store().setText(key::kRecRelax, "1=---");
    keepLastingStorageAnswer(false);
    reopenStore();
    EXPECT_FALSE(lastingStorageToAsk(true));
    EXPECT_TRUE(lastingStorageRefusalToSay());
    lastingStorageRefusalSaid();
    reopenStore();
    EXPECT_FALSE(lastingStorageRefusalToSay());
    EXPECT_FALSE(lastingStorageToAsk(true));

    openFreshStore();
    // Being installed is enough to ask a fresh store, so the false below rests on the grant.
    keepLastingStorageAnswer(true);
    reopenStore();
    EXPECT_FALSE(lastingStorageRefusalToSay());
    EXPECT_FALSE(lastingStorageToAsk(true));
}

} // namespace
