/*
 * Passes openScreen requests to one replaceable callback, held empty in a function-local static
 * until set.
 */
#include "ui/navigation.h"

namespace {

ScreenOpener& opener() {
    static ScreenOpener installed;
    return installed;
}

} // namespace

void openScreen(Destination destination) {
    if (opener()) opener()(destination);
}

void setScreenOpener(ScreenOpener next) {
    opener() = std::move(next);
}
