/*
 * Decodes the click and the title music through SDL_mixer and measures the samples: length,
 * loudness and, for the music, the join between end and start. The fixture opens the audio device
 * first, because Mix_LoadWAV converts to the format of the open device. A decode that fails
 * returns no samples, so a test must assert that there are some before it measures them.
 */
#include "tests/assets/asset_tree.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace assets_test {
namespace {

struct Decoded {
    std::vector<Sint16> samples; // interleaved
    int channels = 0;
    int rate = 0;

    // samples counts each channel separately: 88200 samples in 2 channels at 44100 Hz last 1
    // second.
    double seconds() const {
        return static_cast<double>(samples.size()) / channels / static_cast<double>(rate);
    }
};

// Root mean square as a share of full scale: a constant 16384 gives 0.5. The range must not be
// empty, since the sum is divided by its length.
double rms(const Sint16* begin, const Sint16* end) {
    double sum = 0;
    for (const auto* s = begin; s != end; ++s) sum += static_cast<double>(*s) * *s;
    return std::sqrt(sum / static_cast<double>(end - begin)) / 32768.0;
}

class SoundFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        SDL_Quit();
    }

    // Decoded the way the game plays sound effects, in the mixer's own output format.
    static Decoded decode(const std::string& name) {
        Decoded out;
        const auto path = resolveAsset(name);
        if (!path) return out;
        std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> chunk(Mix_LoadWAV(path->c_str()),
                                                                   Mix_FreeChunk);
        if (!chunk) return out;
        Uint16 format = 0;
        Mix_QuerySpec(&out.rate, &format, &out.channels);
        // Bytes in another format would turn into noise when read as Sint16.
        if (format != AUDIO_S16SYS) return out;
        const auto* data = reinterpret_cast<const Sint16*>(chunk->abuf);
        // alen is in bytes. The samples are copied because the chunk is freed on return.
        out.samples.assign(data, data + chunk->alen / sizeof(Sint16));
        return out;
    }
};

TEST_F(SoundFiles, ClickIsShortAndAudible) {
    const auto click = decode("sound/button58.mp3");
    ASSERT_FALSE(click.samples.empty());
    EXPECT_LT(click.seconds(), 0.3);
    // Compared by magnitude, so that a deep negative swing counts as a peak too.
    const auto peak =
        std::abs(*std::max_element(click.samples.begin(), click.samples.end(),
                                   [](Sint16 a, Sint16 b) { return std::abs(a) < std::abs(b); }));
    EXPECT_GT(peak, 3000) << "too quiet to hear";
}

// The title music loops forever: about a minute, never silent, and its end must run into its
// start as smoothly as any two neighbouring samples (a jump there is an audible click, a quiet
// stretch an audible gap).
TEST_F(SoundFiles, MusicIsAMinuteLongSeamlessLoop) {
    const auto music = decode("sound/nodoka-na-nichiyoubi.mp3");
    ASSERT_FALSE(music.samples.empty());
    ASSERT_EQ(music.channels, 2);
    EXPECT_GT(music.seconds(), 50.0);
    EXPECT_LT(music.seconds(), 70.0);

    const auto& s = music.samples;
    const double overall = rms(s.data(), s.data() + s.size());
    EXPECT_GT(overall, 0.03);
    // At 44100 Hz this is 441 frames, or 882 interleaved samples.
    const auto edge = static_cast<std::ptrdiff_t>(music.rate / 100) * 2; // 10 ms
    EXPECT_GT(rms(s.data(), s.data() + edge), overall / 20) << "silence at the start";
    EXPECT_GT(rms(s.data() + s.size() - edge, s.data() + s.size()), overall / 20)
        << "silence at the end";

    std::vector<int> steps;
    steps.reserve(s.size());
    // In interleaved stereo, two back is the previous sample of the same channel.
    for (std::size_t i = 2; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 2]));
    // The 99.9th percentile instead of the maximum, so that a few sharp attacks do not excuse a
    // jump at the seam: of 1000000 steps, 999 come after it.
    auto high = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000);
    std::nth_element(steps.begin(), high, steps.end());
    for (int c = 0; c < 2; ++c) {
        // Channel 0 compares s[0] with s[size - 2], channel 1 compares s[1] with s[size - 1].
        const int seam = std::abs(s[static_cast<std::size_t>(c)] - s[s.size() - 2 + c]);
        EXPECT_LE(seam, *high) << "jump at the loop point on channel " << c;
    }
}

} // namespace
} // namespace assets_test
