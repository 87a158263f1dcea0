#include "platform/files/download.h"

#include <emscripten.h>

namespace {

// A link to the text as a blob, clicked once: the browser saves it as it saves any download.
// The address is given back a minute later, long after the browser has read the blob.
// clang-format off
EM_JS(int, downloadInPage, (const char* name, const char* utf8), {
    try {
        const blob = new Blob([UTF8ToString(utf8)], {type: "text/plain"});
        const address = URL.createObjectURL(blob);
        const link = document.createElement("a");
        link.href = address;
        link.download = UTF8ToString(name);
        link.style.display = "none";
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(address), 60000);
        return 1;
    } catch (e) {
        console.log("download: " + e);
        return 0;
    }
});
// clang-format on

} // namespace

namespace platform {

bool offerDownload(const std::string& name, const std::string& text) {
    return downloadInPage(name.c_str(), text.c_str()) != 0;
}

} // namespace platform
