#include "platform/audio/audio_engine.h"
#include "platform/audio/mixer_audio_engine.h"
#include "platform/base/shared_instance.h"
#include "platform/resources/resource_paths.h"

#include <memory>

namespace platform {

namespace {

SharedInstance<AudioEngine, MixerAudioEngine>& shared() {
    static SharedInstance<AudioEngine, MixerAudioEngine> engine([] {
        return std::make_unique<MixerAudioEngine>(
            [](const std::string& name) { return resources().find(name); });
    });
    return engine;
}

} // namespace

AudioEngine& audioEngine() {
    return shared().get();
}

void setAudioEngine(AudioEngine* engine) {
    shared().replace(engine);
}

void shutDownAudio() {
    shared().release();
}

} // namespace platform
