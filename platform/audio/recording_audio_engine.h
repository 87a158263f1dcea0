/*
 * Appends a line such as "loop music a.mp3" or "stop music" to a public list in call order, which
 * a test can compare with what it expects. The volume is only stored, clamped to 0 to 1, and adds
 * no line.
 */
#pragma once

#include "platform/audio/audio_engine.h"

#include <algorithm>
#include <string>
#include <vector>

namespace platform {

// An audio engine for tests: it plays nothing and writes each call down.
class RecordingAudioEngine final : public AudioEngine {
public:
    void preloadBackgroundMusic(const std::string& file) override {
        calls.push_back("preload music " + file);
    }
    void playBackgroundMusic(const std::string& file, bool loop = true) override {
        calls.push_back((loop ? "loop music " : "play music ") + file);
        playingMusic = file;
    }
    void stopBackgroundMusic() override {
        calls.push_back("stop music");
        playingMusic.clear();
    }
    void setBackgroundMusicVolume(float v) override { volume = std::clamp(v, 0.0f, 1.0f); }
    float backgroundMusicVolume() const override { return volume; }
    void preloadEffect(const std::string& file) override {
        calls.push_back("preload effect " + file);
    }
    void playEffect(const std::string& file) override { calls.push_back("effect " + file); }

    std::vector<std::string> calls;
    // The music last asked to play, or empty after a stop; unlooped music stays here too, as
    // nothing ends it by itself.
    std::string playingMusic;
    float volume = 1.0f;
};

} // namespace platform
