/*
 * Keeps one constant row of names and store keys per mode and copies the chosen row into the play
 * context.
 */
#include "levels/global.h"

#include "levels/store_keys.h"

namespace {

constexpr ModeInfo kModes[] = {
    {false, "Relax", key::kRecRelax, key::kLastPageRelax, key::kLastLevelRelax, key::kStepRecRelax},
    {true, "Challenge", key::kRecChallenge, key::kLastPageChallenge, key::kLastLevelChallenge,
     key::kStepRecChallenge},
};

} // namespace

const ModeInfo& modeInfo(PlayMode mode) {
    return kModes[mode == PlayMode::Challenge ? 1 : 0];
}

// ctx.rec is not touched: it holds the earlier mode's record until loaded again.
void chooseMode(Global& ctx, PlayMode mode) {
    const ModeInfo& m = modeInfo(mode);
    ctx.isChallenge = m.isChallenge;
    ctx.modeName = m.modeName;
    ctx.recKey = m.recKey;
    ctx.lpKey = m.lpKey;
    ctx.qixKey = m.qixKey;
    ctx.stepRecKey = m.stepRecKey;
}
