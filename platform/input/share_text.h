#pragma once

#include "platform/input/clipboard.h"

#include <memory>
#include <string>

namespace platform {

// Hands a text to the device's share sheet where it has one (a phone's browser), else to the
// clipboard; the outcome says which took it, or that neither did.
std::shared_ptr<ShareAttempt> shareText(const std::string& text);

} // namespace platform
