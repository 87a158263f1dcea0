/*
 * Reads and writes one on/off flag per mode in the settings store, behind a shared test that keeps
 * an ordinary Challenge level away from both keys.
 */
#include "levels/exit_counter.h"

#include "levels/global.h"
#include "levels/store_keys.h"
#include "platform/store/settings_store.h"

namespace {

// A puzzle in play decides first, whatever isChallenge still says.
const char* counterKey(const Global& ctx) {
    return ctx.puzzle.active ? key::kExitCounterPuzzles : key::kExitCounterRelax;
}

} // namespace

bool exitCounterOffered(const Global& ctx) {
    return ctx.puzzle.active || !ctx.isChallenge;
}

bool exitCounterOn(const Global& ctx) {
    if (!exitCounterOffered(ctx)) return false;
    return platform::settingsStore().getInt(counterKey(ctx), 0) != 0;
}

void setExitCounterOn(const Global& ctx, bool on) {
    if (!exitCounterOffered(ctx)) return;
    platform::settingsStore().setInt(counterKey(ctx), on ? 1 : 0);
    platform::settingsStore().flush();
}
