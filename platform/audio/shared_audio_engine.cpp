#include "platform/audio/audio_engine.h"
#include "platform/audio/mixer_audio_engine.h"
#include "platform/base/shared_instance.h"
#include "platform/resources/resource_paths.h"

#include <memory>
#include <utility>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

namespace {

SharedInstance<AudioEngine, MixerAudioEngine>& shared() {
    static SharedInstance<AudioEngine, MixerAudioEngine> engine([] {
        DeviceGate mayOpen;
#ifdef __EMSCRIPTEN__
        // The page says when the player's first gesture has come: opening the device before
        // only costs the start-up time, as the browser keeps it silent anyway.
        mayOpen = [] { return EM_ASM_INT({ return Module.audioAllowed ? 1 : 0; }) != 0; };
#endif
        return std::make_unique<MixerAudioEngine>(
            [](const std::string& name) { return resources().find(name); }, std::move(mayOpen));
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

void retryAudio() {
    shared().builtIn().retry();
}

} // namespace platform
