/*
 * Three functions share one holder, a function-local static, so whichever is called first
 * constructs it and the others work on the same one.
 */
#include "platform/base/shared_instance.h"
#include "platform/speech/speech_service.h"

namespace platform {

namespace {

SharedInstance<SpeechService>& shared() {
    static SharedInstance<SpeechService> service(makeSystemSpeechService);
    return service;
}

} // namespace

SpeechService& speechService() {
    return shared().get();
}

void setSpeechService(SpeechService* service) {
    shared().replace(service);
}

void shutDownSpeech() {
    shared().release();
}

} // namespace platform
