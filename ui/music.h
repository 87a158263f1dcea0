#pragma once

// The one background music loop of the game.
inline constexpr const char* kMusicFile = "sound/nodoka-na-nichiyoubi.mp3";
// The title screen starts the music at this volume; nothing else changes it.
inline constexpr float kMusicVolume = 0.3f;
