#pragma once

#include "levels/global.h"

// The per-frame banner check of the title, level selection and game screens: the first of
// them to see the banner loaded shows it, once for the whole run.
void showBannerOnceLoaded(Global& ctx);
