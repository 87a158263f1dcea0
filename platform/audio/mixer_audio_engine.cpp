/*
 * Plays music and effects through SDL_mixer, opening the device and decoding files only when a
 * call first needs them. Both kinds of sound go through decodeOnce(), which opens the device,
 * looks in the map of kept sounds, and only then locates and decodes the file. A null entry in a
 * map marks a file that failed. Music that could not start for want of a file or of permission to
 * open the device is remembered, and retry() plays it.
 */
#include "platform/audio/mixer_audio_engine.h"

#include "platform/base/library_chatter.h"
#include "platform/base/log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

MixerAudioEngine::MixerAudioEngine(FileResolver resolve, DeviceGate mayOpen)
    : resolve_(std::move(resolve)), mayOpen_(std::move(mayOpen)) {}

MixerAudioEngine::~MixerAudioEngine() {
    // Nothing is left to undo unless the device is open, since a failed ensureOpen() has already
    // shut down what it started. Playback stops before the sounds it uses are freed, and they are
    // freed before the mixer closes.
    if (device_ != Device::Open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, m] : music_)
        if (m) Mix_FreeMusic(m);
    for (auto& [file, c] : effects_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioEngine::hasDevice() {
    return ensureOpen();
}

bool MixerAudioEngine::ensureOpen() {
    if (device_ != Device::Unopened) return device_ == Device::Open;
    // A refusal leaves the state unopened, so the next call asks the gate again.
    if (mayOpen_ && !mayOpen_()) return false;
    // Set before the attempts so that each early return below leaves the device absent for good;
    // later calls then neither try nor log again.
    device_ = Device::Absent;
    routeAlsaMessagesToDebugLog();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no audio device (%s); the game runs silently", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: no audio device (%s); the game runs silently", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(16);
    // Applies a volume that was set while the device was closed: 0.5 becomes 64 of SDL_mixer's
    // 128.
    Mix_VolumeMusic(static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
    device_ = Device::Open;
    return true;
}

std::string MixerAudioEngine::locate(const std::string& file) {
    std::string path = resolve_ ? resolve_(file) : file;
    if (path.empty() && reported_.insert(file).second)
        log("audio: sound file %s not found", file.c_str());
    return path;
}

template <typename Sound, typename Decode>
Sound* MixerAudioEngine::decodeOnce(std::unordered_map<std::string, Sound*>& kept,
                                    const std::string& file, Decode decode) {
    // Comes before the lookup, so a file asked for while the device is closed is not remembered as
    // failed.
    if (!ensureOpen()) return nullptr;
    auto it = kept.find(file);
    if (it != kept.end()) return it->second;
    Sound* sound = nullptr;
    if (std::string path = locate(file); !path.empty()) {
        sound = decode(path);
        if (!sound) log("audio: cannot decode %s: %s", path.c_str(), Mix_GetError());
    }
    // A file that failed is remembered too, so it is neither retried nor logged every time.
    kept.emplace(file, sound);
    return sound;
}

Mix_Music* MixerAudioEngine::music(const std::string& file) {
    return decodeOnce(music_, file,
                      [](const std::string& path) { return Mix_LoadMUS(path.c_str()); });
}

Mix_Chunk* MixerAudioEngine::effect(const std::string& file) {
    return decodeOnce(effects_, file, [](const std::string& path) -> Mix_Chunk* {
        // Opened and closed here: SDL_mixer leaks the file handle of a file it cannot decode.
        SDL_RWops* in = SDL_RWFromFile(path.c_str(), "rb");
        if (!in) return nullptr;
        Mix_Chunk* chunk = Mix_LoadWAV_RW(in, 0);
        SDL_RWclose(in);
        return chunk;
    });
}

void MixerAudioEngine::preloadBackgroundMusic(const std::string& file) {
    music(file);
}

void MixerAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    Mix_Music* m = music(file);
    // The newest request replaces an older one still waiting, whether or not it can play itself.
    awaitedMusic_.clear();
    if (!m) {
        // Waits only where retry() can help: the gate has not yet let the device open, or the file
        // was not found. A file that cannot be decoded or an absent device would fail again.
        if (device_ == Device::Unopened || (device_ == Device::Open && reported_.count(file))) {
            awaitedMusic_ = file;
            awaitedLoop_ = loop;
        }
        return;
    }
    Mix_VolumeMusic(static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
    Mix_PlayMusic(m, loop ? -1 : 1);
}

void MixerAudioEngine::stopBackgroundMusic() {
    awaitedMusic_.clear();
    if (device_ == Device::Open) Mix_HaltMusic();
}

void MixerAudioEngine::setBackgroundMusicVolume(float volume) {
    // NaN would pass through clamp unchanged and has no valid integer volume, so it is taken as
    // silence.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (device_ == Device::Open)
        Mix_VolumeMusic(static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
}

void MixerAudioEngine::retry() {
    // Only files that were not found are forgotten; one that failed to decode stays failed.
    for (const std::string& file : reported_) {
        // Both maps are searched because the reported names do not tell music from effects. The
        // null entries must go before the music is replayed, or decodeOnce() would return the old
        // failure.
        if (auto it = music_.find(file); it != music_.end() && !it->second) music_.erase(it);
        if (auto it = effects_.find(file); it != effects_.end() && !it->second) effects_.erase(it);
    }
    reported_.clear();
    // Moved into a local first, because playBackgroundMusic() clears the member while still using
    // the name passed to it. If the file is still missing, that call puts it back to wait for
    // another retry.
    if (std::string file = std::exchange(awaitedMusic_, {}); !file.empty())
        playBackgroundMusic(file, awaitedLoop_);
}

void MixerAudioEngine::preloadEffect(const std::string& file) {
    effect(file);
}

void MixerAudioEngine::playEffect(const std::string& file) {
    // With every channel busy the effect is dropped, as a short click may be.
    if (Mix_Chunk* c = effect(file)) Mix_PlayChannel(-1, c, 0);
}

} // namespace platform
