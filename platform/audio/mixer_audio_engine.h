#pragma once

#include "platform/audio/audio_engine.h"

#include <functional>
#include <set>
#include <string>
#include <unordered_map>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

// Maps a file name as the game gives it to the path to open ("" when there is none).
using FileResolver = std::function<std::string(const std::string& name)>;

// The audio engine on SDL_mixer. The device is opened on the first call; if that fails the
// engine logs one line and stays silent. Each file is decoded once and kept for the run.
class MixerAudioEngine final : public AudioEngine {
public:
    explicit MixerAudioEngine(FileResolver resolve);
    ~MixerAudioEngine() override;
    MixerAudioEngine(const MixerAudioEngine&) = delete;
    MixerAudioEngine& operator=(const MixerAudioEngine&) = delete;

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop = true) override;
    void stopBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return volume_; }
    void preloadEffect(const std::string& file) override;
    void playEffect(const std::string& file) override;

    // False once opening the device has failed.
    bool hasDevice();

private:
    bool ensureOpen();
    // The decoded sound of `file` from `kept`, decoding it on first use (nullptr if it fails).
    template <typename Sound, typename Decode>
    Sound* decodeOnce(std::unordered_map<std::string, Sound*>& kept, const std::string& file,
                      Decode decode);
    Mix_Music* music(const std::string& file);
    Mix_Chunk* effect(const std::string& file);
    // The path to open, or "" after logging (once per file) that it is missing.
    std::string locate(const std::string& file);

    FileResolver resolve_;
    enum class Device { Unopened, Open, Absent } device_ = Device::Unopened;
    float volume_ = 1.0f;
    std::unordered_map<std::string, Mix_Music*> music_;
    std::unordered_map<std::string, Mix_Chunk*> effects_;
    std::set<std::string> reported_;
};

} // namespace platform
