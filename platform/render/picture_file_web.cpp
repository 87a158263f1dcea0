// Pictures in a browser: the files whose bytes are WebP (the page packs the title's pictures so,
// tools/web/package_data.py) go to a worker that decodes them with the browser's own decoder and
// sends back their pixels in the order of SDL's ARGB8888 (the main thread does it where a worker
// cannot); the page keeps those, as the file would be kept, for every later read. Any other file
// is SDL_image's.
#include "platform/base/log.h"
#include "platform/render/picture_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstddef>
#include <emscripten.h>

// clang-format off
EM_JS(int, quilvane_decode_picture, (const char* file), {
    var path = UTF8ToString(file);
    var bytes = FS.readFile(path);
    var ascii = function (from, to) { return String.fromCharCode.apply(null, bytes.subarray(from, to)); };
    if (bytes.length < 12 || ascii(0, 4) !== 'RIFF' || ascii(8, 12) !== 'WEBP') return 0;
    var pictures = Module.decodedPictures;
    if (!pictures) {
        pictures = Module.decodedPictures = { done: {}, pending: 0, waiting: {}, worker: null };
        // Decodes, draws into a canvas of its own and reads the pixels back.
        var decode = async function (bytes) {
            var b = await createImageBitmap(new Blob([bytes], { type: 'image/webp' }),
                                            { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
            var canvas;
            if (typeof OffscreenCanvas !== 'undefined') {
                canvas = new OffscreenCanvas(b.width, b.height);
            } else {
                canvas = document.createElement('canvas');
                canvas.width = b.width;
                canvas.height = b.height;
            }
            var c = canvas.getContext('2d', { willReadFrequently: true });
            c.drawImage(b, 0, 0);
            var p = c.getImageData(0, 0, b.width, b.height).data;
            for (var i = 0; i < p.length; i += 4) { var r = p[i]; p[i] = p[i + 2]; p[i + 2] = r; }
            return { width: b.width, height: b.height, pixels: p };
        };
        // Where a worker cannot (none, refused, or no canvas of its own), the main thread does it.
        pictures.onMain = function (path, bytes) {
            decode(bytes).then(function (d) { pictures.done[path] = d; },
                               function (err) { console.log('picture ' + path + ' not decoded: ' + err); })
                .then(function () { pictures.pending--; });
        };
        var fallBack = function () {
            pictures.worker = null;
            var waiting = pictures.waiting;
            pictures.waiting = {};
            Object.keys(waiting).forEach(function (p) { pictures.onMain(p, waiting[p]); });
        };
        var code = "var decode = " + decode.toString() + ";" +
            "onmessage = async function (e) {" +
            "  try { var d = await decode(e.data.bytes);" +
            "        postMessage({ path: e.data.path, width: d.width, height: d.height, pixels: d.pixels }," +
            "                    [d.pixels.buffer]); }" +
            "  catch (err) { postMessage({ path: e.data.path, error: String(err) }); }" +
            "};";
        try {
            if (typeof OffscreenCanvas === 'undefined') throw new Error('no OffscreenCanvas');
            pictures.worker = new Worker(URL.createObjectURL(new Blob([code], { type: 'text/javascript' })));
            pictures.worker.onerror = fallBack;
            pictures.worker.onmessage = function (e) {
                var bytes = pictures.waiting[e.data.path];
                delete pictures.waiting[e.data.path];
                if (!e.data.error) {
                    pictures.done[e.data.path] = e.data;
                    pictures.pending--;
                } else if (bytes) {
                    pictures.onMain(e.data.path, bytes);
                } else {
                    pictures.pending--;
                }
            };
        } catch (err) {
            console.log('pictures: decoded on the main thread (' + err + ')');
        }
    }
    pictures.pending++;
    if (pictures.worker) {
        // Sent as a copy: the main thread decodes it itself if the worker cannot.
        pictures.waiting[path] = bytes;
        pictures.worker.postMessage({ path: path, bytes: bytes });
    } else {
        pictures.onMain(path, bytes);
    }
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

int decodePicturesAhead(const std::vector<std::string>& files) {
    int started = 0;
    for (const std::string& file : files) started += quilvane_decode_picture(file.c_str());
    debugLog("pictures: %d decoded by the browser", started);
    return started;
}

bool picturesBeingDecoded() {
    return quilvane_pictures_pending() > 0;
}

} // namespace platform
