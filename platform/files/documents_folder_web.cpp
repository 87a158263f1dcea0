#include "platform/files/documents_folder.h"

namespace platform {

// A page's folders are the browser's own memory, gone with the tab: files leave as downloads.
std::string documentsFolder() {
    return {};
}

} // namespace platform
