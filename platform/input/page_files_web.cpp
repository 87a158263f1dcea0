#include "platform/input/page_files.h"

#include <SDL_events.h>
#include <SDL_stdinc.h>
#include <emscripten.h>
#include <string>

// What the page read (tools/web/page/page_files.js) is put at /page-files/<id>, the newest only:
// the bytes, a folder for a folder, an unreadable file for one the browser could not read.
// clang-format off
EM_JS(void, receivePageFiles, (double largest), {
    const folder = "/page-files";
    let last = "";
    Module.pageFiles.largest = largest;
    Module.pageFiles.receive = (what) => {
        if (last) {
            try {
                if (FS.isDir(FS.stat(last).mode)) FS.rmdir(last); else FS.unlink(last);
            } catch (e) {
            }
        }
        try { FS.mkdir(folder); } catch (e) { }
        const id = (Module.pageFiles.lastId || 0) + 1;
        Module.pageFiles.lastId = id;
        last = folder + "/" + id;
        if (what.folder) {
            FS.mkdir(last);
        } else {
            FS.writeFile(last, what.bytes || new Uint8Array(0));
            if (!what.bytes) FS.chmod(last, 0);
        }
        Module._quilvane_page_file(id);
    };
});
// clang-format on

// The stage hears of a file from the page as of a file dropped on a window.
extern "C" EMSCRIPTEN_KEEPALIVE void quilvane_page_file(int id) {
    const std::string path = "/page-files/" + std::to_string(id);
    SDL_Event e{};
    e.type = SDL_DROPFILE;
    // The stage frees it, as it frees SDL's own.
    e.drop.file = SDL_strdup(path.c_str());
    if (SDL_PushEvent(&e) != 1) SDL_free(e.drop.file);
}

namespace platform {

void acceptPageFiles(std::size_t largest) {
    if (EM_ASM_INT({ return Module.pageFiles ? 1 : 0; }) != 0)
        receivePageFiles(static_cast<double>(largest));
}

bool pageHasFileChooser() {
    return true;
}

bool choosePageFile() {
    return EM_ASM_INT({ return Module.pageFiles && Module.pageFiles.choose() ? 1 : 0; }) != 0;
}

} // namespace platform
