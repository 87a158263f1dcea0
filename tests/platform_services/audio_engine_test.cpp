/*
 * Runs the mixer engine against SDL audio drivers that need no sound card and judges it by what
 * comes out. With the disk driver the mixed sound goes to a raw file, and the tests measure that
 * file's growth and loudness once the engine is closed. The driver name and the output file are
 * passed through environment variables, so both must be set before the engine opens its device. A
 * counting file resolver and captured log lines show how often files are looked up and failures
 * reported.
 */
#include "log_capture.h"
#include "platform/audio/mixer_audio_engine.h"
#include "platform/resources/resource_paths.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/time_scale.h"

#include <SDL.h>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <thread>

using platform::MixerAudioEngine;
namespace fs = std::filesystem;

namespace {

// A mono 16-bit WAV file holding a loud 440 Hz tone.
void writeTone(const fs::path& file, double seconds) {
    const std::uint32_t rate = 44100;
    const auto samples = static_cast<std::uint32_t>(rate * seconds);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so a 44 byte header counts as 36 plus the
    // data. A tone of 0.1 seconds has 4410 samples and 8820 bytes of data.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out.write("data", 4);
    u32(samples * 2);
    // The sine goes through a signed type first, because turning a negative floating-point value
    // straight into an unsigned one is undefined.
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(20000 * std::sin(2 * M_PI * 440 * i / rate))));
}

// Root mean square of 16-bit samples in the file the disk audio driver wrote.
double rmsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    double sum = 0;
    std::size_t count = 0;
    std::int16_t s = 0;
    while (in.read(reinterpret_cast<char*>(&s), 2)) sum += double(s) * s, ++count;
    // A missing or empty file counts no samples and gives 0, so it reads as silence and does not
    // divide by zero.
    return count ? std::sqrt(sum / double(count)) : 0;
}

// How many 16-bit samples in that file are clearly not silence.
std::size_t loudSamplesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The limit of 1000 is far below the tone's peak of 20000, so most of a played tone counts
    // while faint noise does not.
    std::size_t loud = 0;
    std::int16_t s = 0;
    while (in.read(reinterpret_cast<char*>(&s), 2)) loud += std::abs(s) > 1000;
    return loud;
}

// One mixing buffer of the device the engine opens: 1024 stereo frames.
constexpr std::size_t kMixBufferSamples = 2048;

// The disk driver writes every buffer it mixes, silent or not, at the pace of real sound: the
// file's size says how far the mixer has got, however loaded the machine. Waits until it has
// written `buffers` more than `from` bytes.
void waitUntilMixed(const fs::path& out, std::size_t buffers, std::uintmax_t from = 0) {
    // When the time runs out the function simply returns. The caller's own check on the sound then
    // fails, and the test does not hang.
    const auto limit = std::chrono::steady_clock::now() + scaledTime(std::chrono::seconds(30));
    // Samples take 2 bytes each, so 16 buffers are 16 * 2048 * 2 = 65536 bytes.
    const std::uintmax_t wanted = from + buffers * kMixBufferSamples * 2;
    while (std::chrono::steady_clock::now() < limit) {
        // The file may not exist until the driver has opened it. With the error code this is just
        // another round of waiting; without it file_size would throw.
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(out, ec);
        if (!ec && size >= wanted) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::uintmax_t sizeNow(const fs::path& out) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(out, ec);
    // A file that is not there yet counts as 0 bytes, which makes it a valid starting point for
    // waitUntilMixed.
    return ec ? 0 : size;
}

// Resolves names below one folder and counts how often each name is asked for.
struct CountingResolver {
    explicit CountingResolver(fs::path f) : folder(std::move(f)) {}
    fs::path folder;
    std::map<std::string, int> asked;
    platform::FileResolver resolver() {
        // The function keeps a pointer to this object, so the resolver must outlive the engine
        // that uses it; the tests declare it first for that reason. A missing file is counted as
        // well and answered with an empty string.
        return [this](const std::string& name) {
            ++asked[name];
            fs::path p = folder / name;
            return fs::exists(p) ? p.string() : std::string();
        };
    }
};

class AudioDriver {
public:
    // Must be constructed before the engine, which reads the variable when it opens its device.
    // The destructor sets "dummy" and does not bring back an earlier value.
    explicit AudioDriver(const char* name) { ::setenv("SDL_AUDIODRIVER", name, 1); }
    ~AudioDriver() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

} // namespace

TEST(AudioEngine, WithoutADeviceEveryCallIsANoOpAfterOneLogLine) {
    ScratchFolder dir("silent");
    writeTone(dir.path() / "tone.wav", 0.1);
    CountingResolver files(dir.path());
    AudioDriver driver("no-such-audio-driver");
    LogCapture logged;
    {
        MixerAudioEngine audio(files.resolver());
        for (int i = 0; i < 3; ++i) {
            audio.preloadBackgroundMusic("tone.wav");
            audio.playBackgroundMusic("tone.wav");
            audio.playEffect("tone.wav");
            audio.preloadEffect("missing.wav");
            audio.stopBackgroundMusic();
        }
        EXPECT_FALSE(audio.hasDevice());
        // Pairs of the volume set and the volume read back: values are held between 0 and 1, and
        // NaN becomes 0. The setting is remembered even without a device.
        const std::pair<float, float> volumes[] = {
            {0.3f, 0.3f}, {1.5f, 1.0f}, {-2.0f, 0.0f}, {NAN, 0.0f}, {1.0f, 1.0f}};
        for (auto [set, want] : volumes) {
            audio.setBackgroundMusicVolume(set);
            EXPECT_EQ(audio.backgroundMusicVolume(), want) << set;
        }
    }
    // Three rounds of five calls leave a single line. Not even the missing effect file adds one of
    // its own.
    ASSERT_EQ(logged.lines().size(), 1u);
    EXPECT_NE(logged.lines()[0].find("silently"), std::string::npos) << logged.lines()[0];
}

TEST(AudioEngine, SoundReachesTheDeviceOnlyWhenPlayedAndAudible) {
    ScratchFolder dir("audible");
    writeTone(dir.path() / "tone.wav", 0.2);
    AudioDriver driver("disk");
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*play)(MixerAudioEngine&);
        bool audible;
    };
    const Case cases[] = {
        {"nothing", [](MixerAudioEngine& a) { a.preloadBackgroundMusic("tone.wav"); }, false},
        {"effect", [](MixerAudioEngine& a) { a.playEffect("tone.wav"); }, true},
        {"music", [](MixerAudioEngine& a) { a.playBackgroundMusic("tone.wav"); }, true},
        {"music at volume 0",
         [](MixerAudioEngine& a) {
             a.setBackgroundMusicVolume(0);
             a.playBackgroundMusic("tone.wav");
         },
         false},
        {"music stopped",
         [](MixerAudioEngine& a) {
             a.playBackgroundMusic("tone.wav");
             a.stopBackgroundMusic();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path out = dir.path() / "out.raw";
        // Without this, sound left by the case before could be counted in this one.
        fs::remove(out);
        ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
        CountingResolver files(dir.path());
        {
            MixerAudioEngine audio(files.resolver());
            ASSERT_TRUE(audio.hasDevice());
            c.play(audio);
            // Waits for 16 buffers even in the silent cases, so that silence means the mixer ran
            // and had nothing to play. The engine closes right after, before the file is read.
            waitUntilMixed(out, 16);
        }
        // The mixer may run once between two calls, so music stopped right after it started
        // may leave one buffer of sound.
        std::size_t loud = loudSamplesOf(out);
        if (c.audible) {
            // More than 4 of the 16 buffers' worth of samples must be loud, well above the single
            // buffer that a silent case is allowed.
            EXPECT_GT(loud, 4 * kMixBufferSamples);
        } else {
            EXPECT_LE(loud, kMixBufferSamples);
        }
    }
}

TEST(AudioEngine, EachFileIsLookedUpAndDecodedOnceAndAMissingOneIsLoggedOnce) {
    ScratchFolder dir("once");
    writeTone(dir.path() / "tone.wav", 0.05);
    // This file is found but cannot be decoded, which is a different failure from the names that
    // resolve to nothing.
    std::ofstream(dir.path() / "broken.mp3") << "not sound";
    CountingResolver files(dir.path());
    LogCapture logged;
    MixerAudioEngine audio(files.resolver());
    ASSERT_TRUE(audio.hasDevice());
    for (int i = 0; i < 5; ++i) {
        audio.playEffect("tone.wav");
        audio.playEffect("missing.mp3");
        audio.playEffect("broken.mp3");
        audio.playBackgroundMusic("missing-music.mp3");
    }
    // Five rounds ask for each name once. The failures are remembered as well as the successes, or
    // the missing names would show 5.
    EXPECT_EQ(
        files.asked,
        (std::map<std::string, int>{
            {"broken.mp3", 1}, {"missing-music.mp3", 1}, {"missing.mp3", 1}, {"tone.wav", 1}}));
    // One line each for the missing effect, the broken effect and the missing music.
    EXPECT_EQ(logged.lines().size(), 3u);
}

TEST(AudioEngine, MusicAskedForBeforeItsFileOrTheDeviceWasThereStartsOnRetryUnlessStopped) {
    ScratchFolder dir("retry");
    AudioDriver driver("disk");
    struct Case {
        const char* name;
        bool fileLate;   // the file appears only after the music is asked for
        bool deviceLate; // the gate allows the device only after it
        bool stopMeanwhile;
        bool audible;
    };
    const Case cases[] = {
        {"file arrives", true, false, false, true},
        {"device allowed", false, true, false, true},
        {"both", true, true, false, true},
        {"file arrives, music stopped meanwhile", true, false, true, false},
        {"device allowed, music stopped meanwhile", false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path out = dir.path() / "out.raw";
        const fs::path music = dir.path() / "late.wav";
        fs::remove(out);
        fs::remove(music);
        ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
        if (!c.fileLate) writeTone(music, 0.5);
        // The gate below captures this by reference, so setting it later changes the answer the
        // engine gets when it asks again.
        bool allowed = !c.deviceLate;
        CountingResolver files(dir.path());
        {
            MixerAudioEngine audio(files.resolver(), [&allowed] { return allowed; });
            audio.playBackgroundMusic("late.wav");
            // Stopping must also forget music that has not started yet, or the retry would bring
            // it back.
            if (c.stopMeanwhile) audio.stopBackgroundMusic();
            if (c.fileLate) writeTone(music, 0.5);
            allowed = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // When the device was open from the start, the file already holds silent buffers.
            // Measuring from here makes the wait cover 16 buffers mixed around and after the
            // retry; a late device has no file yet and starts from 0.
            const std::uintmax_t before = sizeNow(out);
            audio.retry();
            ASSERT_TRUE(audio.hasDevice());
            waitUntilMixed(out, 16, before);
        }
        std::size_t loud = loudSamplesOf(out);
        if (c.audible) {
            EXPECT_GT(loud, 4 * kMixBufferSamples);
        } else {
            EXPECT_LE(loud, kMixBufferSamples);
        }
    }
}

TEST(AudioEngine, TheGamesMp3FilesDecodeAndPlay) {
    // The variable must be set by whatever runs the tests, since a path cannot be built from a
    // null pointer.
    const fs::path assets = fs::path(std::getenv("QUILVANE_BINARY_DIR")) / "assets";
    ScratchFolder dir("mp3");
    AudioDriver driver("disk");
    for (const char* file : {"sound/button58.mp3", "sound/nodoka-na-nichiyoubi.mp3"}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(fs::exists(assets / file));
        const fs::path out = dir.path() / "out.raw";
        fs::remove(out);
        ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
        LogCapture logged;
        CountingResolver files(assets);
        {
            MixerAudioEngine audio(files.resolver());
            audio.playEffect(file);
            waitUntilMixed(out, 12);
        }
        // An empty log shows that the file was found and decoded, and the loudness check then
        // shows that it was really mixed.
        EXPECT_TRUE(logged.lines().empty()) << logged.lines().front();
        EXPECT_GT(rmsOf(out), 100);
    }
}

TEST(AudioEngine, TheSharedEngineFindsTheGamesSoundsThroughTheResourcePaths) {
    ScratchFolder dir("shared");
    AudioDriver driver("disk");
    const fs::path out = dir.path() / "out.raw";
    ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    // The shared engine takes no resolver from the test, so the root and the search paths must be
    // in place before it is first asked for a sound.
    platform::resources().setRoot(
        (fs::path(std::getenv("QUILVANE_BINARY_DIR")) / "assets").string());
    platform::resources().setSearchPaths({"images", "screen", "sounds", "fonts"});
    LogCapture logged;
    platform::audioEngine().playEffect("sound/button58.mp3");
    waitUntilMixed(out, 12);
    // Closes the shared engine so that its output is complete before it is measured. No scope does
    // that here, as it does for the engines made by the other tests.
    platform::shutDownAudio();
    EXPECT_TRUE(logged.lines().empty()) << logged.lines().front();
    EXPECT_GT(rmsOf(out), 100);
}

TEST(AudioEngine, AnEngineThatOutlivesSdlClosesQuietly) {
    ScratchFolder dir("outlive");
    writeTone(dir.path() / "tone.wav", 0.5);
    CountingResolver files(dir.path());
    auto audio = std::make_unique<MixerAudioEngine>(files.resolver());
    ASSERT_TRUE(audio->hasDevice());
    audio->playBackgroundMusic("tone.wav");
    audio->playEffect("tone.wav");
    // The app frame quits SDL before the shared engine's destructor runs at exit.
    SDL_Quit();
    // Music and an effect were playing when SDL went away. Stopping, playing again and destroying
    // the engine must all get by without it; there is nothing to compare, and the test passes by
    // reaching its end.
    audio->stopBackgroundMusic();
    audio->playEffect("tone.wav");
    audio.reset();
}
