#include "platform/audio/audio_engine.h"
#include "platform/audio/mixer_audio_engine.h"
#include "platform/resources/resource_paths.h"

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

} // namespace

AudioEngine& audioEngine() {
    if (replacement()) return *replacement();
    if (!owned())
        owned() = std::make_unique<MixerAudioEngine>(
            [](const std::string& name) { return resources().find(name); });
    return *owned();
}

void setAudioEngine(AudioEngine* engine) {
    replacement() = engine;
}

void shutDownAudio() {
    owned().reset();
}

} // namespace platform
