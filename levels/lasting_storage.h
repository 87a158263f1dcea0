#pragma once

#include "levels/text.h"

// Asking a browser to keep the game's storage, which it may otherwise clear: once, at the
// moment it is most likely to agree (the game runs as an installed app, or the player has
// passed a level, a sign the site is used), never again once it has answered; a refusal is
// followed, once, by a word that an export keeps progress safe.

// Whether to ask now.
bool lastingStorageToAsk(bool installedApp);
// The browser's answer, kept in the store.
void keepLastingStorageAnswer(bool kept);
// A refusal the player has not been told of yet.
bool lastingStorageRefusalToSay();
void lastingStorageRefusalSaid();

namespace lastingstoragetext {

inline constexpr Text kTitle{"進捗を守るには", "Keep your progress safe"};
inline constexpr Text kRefused{
    "このブラウザーは、ゲームの記録をいつか消してしまうかもしれません。ときどき設定の"
    "「進捗の引き継ぎ」で書き出しておけば、進捗は失われません。",
    "This browser may one day clear what the game keeps. Export your progress now and then "
    "(Settings, Move progress), and it is never lost."};

} // namespace lastingstoragetext
