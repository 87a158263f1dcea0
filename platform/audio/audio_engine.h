#pragma once

#include <string>

namespace platform {

// Background music and sound effects. Files are named as the game names them and found through
// the resource search paths. Without an audio device every call does nothing.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;
    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    virtual void playBackgroundMusic(const std::string& file, bool loop = true) = 0;
    virtual void stopBackgroundMusic() = 0;
    // 0 (silent) to 1 (full); values outside are clamped.
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float backgroundMusicVolume() const = 0;
    virtual void preloadEffect(const std::string& file) = 0;
    virtual void playEffect(const std::string& file) = 0;
};

// The engine the game uses, created on first use; opens the audio device then.
AudioEngine& audioEngine();
// Puts `replacement` in place of the shared engine (tests); nullptr restores it. The caller
// keeps ownership.
void setAudioEngine(AudioEngine* replacement);
// Stops all sound and closes the device; called when the run ends.
void shutDownAudio();
// Has the built-in engine try again what it could not do (MixerAudioEngine::retry): files
// missing so far may be there now, or the device may be opened.
void retryAudio();

} // namespace platform
