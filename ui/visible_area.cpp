/*
 * Asks the current stage on every call, falling back to the fixed design area when there is none.
 */
#include "ui/visible_area.h"

#include "platform/scene/stage.h"

using namespace platform;

Size visibleDesignSize() {
    Stage* stage = Stage::current();
    return stage ? stage->visibleSize() : Size{kDesignWidth, kDesignHeight};
}

Vec2 visibleDesignOrigin() {
    Stage* stage = Stage::current();
    return stage ? stage->visibleOrigin() : Vec2{0, 0};
}
