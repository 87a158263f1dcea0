#pragma once

#include "platform/nodes/label.h"
#include "platform/nodes/sprite.h"

#include <string>

// The game's own handwriting face, which every screen's titles, captions and counts use.
inline constexpr const char* kGameFont = "fonts/sp-setofont.ttf";
// The plain black the words on the paper are written in.
inline constexpr platform::Color kTextBlack{0, 0, 0, 255};
// The least side, in design units, of the area a tap finds one of the creator's controls by:
// 44 CSS pixels on a phone page 360 pixels wide, where a design unit is 0.45 of one.
inline constexpr float kFingertip = 98;

// Adds a sprite of `fileName` to `parent`, centred at `position`, at z-order `z`. With a
// width, it is scaled to that width: uniformly when height is 0, else to width x height.
// With width 0 it keeps its own size. A missing image adds nothing and gives an empty
// reference.
platform::Ref<platform::Sprite> addSprite(platform::Node& parent, const std::string& fileName,
                                          const platform::Vec2& position, float width, float height,
                                          int z);

// Adds a label in the system font "Arial" at `fontSize`, lines aligned left, centred at
// `position`, in `colour`, at z-order `z`.
platform::Ref<platform::Label> addLabel(platform::Node& parent, const std::string& text,
                                        const platform::Vec2& position, platform::Color colour,
                                        float fontSize, int z);

// Adds a text in the game's face at `size`, centred at `at`, in `colour`, at z-order `z`. With a
// width, its lines wrap to that width and stand centred in it.
platform::Ref<platform::Label> addText(platform::Node& parent, const std::string& text,
                                       platform::Vec2 at, float size, platform::Color colour,
                                       float width = 0, int z = 1);
