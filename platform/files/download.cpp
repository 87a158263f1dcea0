/*
 * Ignores its arguments and answers that no download was offered.
 */
#include "platform/files/download.h"

namespace platform {

bool offerDownload(const std::string&, const std::string&) {
    return false;
}

} // namespace platform
