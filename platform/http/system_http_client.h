#pragma once

#include "platform/http/http_client.h"

#include <memory>

namespace platform {

// The client of the platform the program is built for (libcurl on the desktop, the
// browser's fetch on the web); httpClient() makes one on first use.
std::unique_ptr<HttpClient> makeSystemHttpClient();

} // namespace platform
