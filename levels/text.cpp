/*
 * Looks up the stored language at each call, so a switch shows at the next one.
 */
#include "levels/text.h"

#include "levels/saved_state.h"

const char* Text::shown() const {
    return in(storedJapanese());
}
