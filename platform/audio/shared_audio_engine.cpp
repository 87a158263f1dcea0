#include "platform/audio/audio_engine.h"
#include "platform/audio/mixer_audio_engine.h"

#include <filesystem>
#include <memory>

namespace platform {

namespace {

std::unique_ptr<MixerAudioEngine>& owned() {
    static std::unique_ptr<MixerAudioEngine> engine;
    return engine;
}

AudioEngine*& replacement() {
    static AudioEngine* engine = nullptr;
    return engine;
}

std::string findFile(const std::string& name) {
    std::error_code ec;
    return std::filesystem::is_regular_file(name, ec) ? name : "";
}

} // namespace

AudioEngine& audioEngine() {
    if (replacement()) return *replacement();
    if (!owned()) owned() = std::make_unique<MixerAudioEngine>(findFile);
    return *owned();
}

void setAudioEngine(AudioEngine* engine) {
    replacement() = engine;
}

void shutDownAudio() {
    owned().reset();
}

} // namespace platform
