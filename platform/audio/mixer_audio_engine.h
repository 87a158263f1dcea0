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
// Whether the device may be opened now; while it answers false the device stays closed and every
// call does nothing (a browser allows sound only after the player's first gesture).
using DeviceGate = std::function<bool()>;

// The audio engine on SDL_mixer. The device is opened on the first call; if that fails the
// engine logs one line and stays silent. Each file is decoded once and kept for the run.
class MixerAudioEngine final : public AudioEngine {
public:
    explicit MixerAudioEngine(FileResolver resolve, DeviceGate mayOpen = {});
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
    // Tries again what could not be done: files that were missing are looked up again (a web
    // page fetches its music after the first screen shows), the device is opened if the gate
    // allows it now, and music asked to play while its file or the device was not there, and
    // not stopped since, starts.
    void retry();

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
    DeviceGate mayOpen_;
    enum class Device { Unopened, Open, Absent } device_ = Device::Unopened;
    float volume_ = 1.0f;
    std::unordered_map<std::string, Mix_Music*> music_;
    std::unordered_map<std::string, Mix_Chunk*> effects_;
    std::set<std::string> reported_;
    // The music last asked to play while its file or the device was missing ("" when none).
    std::string awaitedMusic_;
    bool awaitedLoop_ = true;
};

} // namespace platform
