/*
 * Reads the speech preference at each call; while it is off, the service is not even fetched.
 */
#include "platform/access/access_prefs.h"
#include "platform/speech/announce.h"
#include "platform/speech/speech_service.h"

namespace platform {

void announce(const std::string& text, const std::string& language, bool passing) {
    if (accessPrefs().speech) speechService().say(text, language, passing);
}

} // namespace platform
