// Pictures in a browser: the files whose bytes are WebP (the page packs the title's pictures so,
// tools/web/package_data.py) go to a worker that decodes them with the browser's own decoder and
// sends back their pixels in the order of SDL's ARGB8888; the page keeps those, as the file would
// be kept, for every later read. Any other file is SDL_image's.
#include "platform/render/picture_file.h"

#include "platform/base/log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstddef>
#include <emscripten.h>
#include <filesystem>
#include <system_error>

// clang-format off
EM_JS(int, quilvane_decode_picture, (const char* file), {
    var path = UTF8ToString(file);
    var bytes = FS.readFile(path);
    var ascii = function (from, to) { return String.fromCharCode.apply(null, bytes.subarray(from, to)); };
    if (bytes.length < 12 || ascii(0, 4) !== 'RIFF' || ascii(8, 12) !== 'WEBP') return 0;
    var pictures = Module.decodedPictures;
    if (!pictures) {
        pictures = Module.decodedPictures = { done: {}, pending: 0, worker: null };
        // Decodes, draws into a canvas of its own and reads the pixels back, all off the main thread.
        var code = "onmessage = async function (e) {" +
            "  try {" +
            "    var b = await createImageBitmap(new Blob([e.data.bytes], { type: 'image/webp' })," +
            "                                    { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });" +
            "    var c = new OffscreenCanvas(b.width, b.height).getContext('2d', { willReadFrequently: true });" +
            "    c.drawImage(b, 0, 0);" +
            "    var p = c.getImageData(0, 0, b.width, b.height).data;" +
            "    for (var i = 0; i < p.length; i += 4) { var r = p[i]; p[i] = p[i + 2]; p[i + 2] = r; }" +
            "    postMessage({ path: e.data.path, width: b.width, height: b.height, pixels: p }, [p.buffer]);" +
            "  } catch (err) { postMessage({ path: e.data.path, error: String(err) }); }" +
            "};";
        pictures.worker = new Worker(URL.createObjectURL(new Blob([code], { type: 'text/javascript' })));
        pictures.worker.onmessage = function (e) {
            pictures.pending--;
            if (e.data.error) console.log('picture ' + e.data.path + ' not decoded: ' + e.data.error);
            else pictures.done[e.data.path] = e.data;
        };
    }
    pictures.pending++;
    pictures.worker.postMessage({ path: path, bytes: bytes }, [bytes.buffer]);
    return 1;
});

EM_JS(int, quilvane_pictures_pending, (), {
    return Module.decodedPictures ? Module.decodedPictures.pending : 0;
});

// Fills width and height and gives 1 if the picture was decoded ahead.
EM_JS(int, quilvane_decoded_size, (const char* file, int* width, int* height), {
    var p = Module.decodedPictures && Module.decodedPictures.done[UTF8ToString(file)];
    if (!p) return 0;
    HEAP32[width >> 2] = p.width;
    HEAP32[height >> 2] = p.height;
    return 1;
});

EM_JS(void, quilvane_copy_decoded, (const char* file, void* into), {
    HEAPU8.set(Module.decodedPictures.done[UTF8ToString(file)].pixels, into);
});
// clang-format on

namespace platform {

SDL_Surface* readPictureFile(const std::string& path) {
    int width = 0, height = 0;
    if (!quilvane_decoded_size(path.c_str(), &width, &height)) return IMG_Load(path.c_str());
    // Not SDL_CreateRGBSurface, which would clear the pixels only to have them overwritten.
    void* pixels = SDL_malloc(static_cast<std::size_t>(width) * height * 4);
    if (!pixels) return nullptr;
    quilvane_copy_decoded(path.c_str(), pixels);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        SDL_free(pixels);
        return nullptr;
    }
    // The surface owns the pixels from here on and frees them with itself.
    s->flags &= ~SDL_PREALLOC;
    return s;
}

int decodePicturesAhead(const std::string& folder) {
    int started = 0;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".png" && it->is_regular_file(ec))
            started += quilvane_decode_picture(it->path().c_str());
    debugLog("pictures: %d decoded by the browser", started);
    return started;
}

bool picturesBeingDecoded() {
    return quilvane_pictures_pending() > 0;
}

} // namespace platform
