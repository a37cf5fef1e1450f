// WAV files: any rate and channel count SDL reads arrive as float samples at
// the fixed rate, through the asset cache like any clip; unreadable files
// are named in the error.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Writes the low `bytes` bytes of v, least significant first whatever the host's byte order, as
// RIFF fields need. Put(out, 0x1234, 2) writes 0x34 and then 0x12.
void Put(std::ofstream& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A 16-bit PCM WAV file whose frame i holds `value(i, channel)`.
template <class F>
void WriteWav(const std::filesystem::path& file, int rate, int channels, int frames, F value) {
    std::ofstream out(file, std::ios::binary);
    const uint32_t dataBytes = static_cast<uint32_t>(frames * channels * 2);
    out.write("RIFF", 4);
    // The RIFF size counts what follows the field itself: 4 bytes of "WAVE", 24 of format chunk
    // with its header and 8 of data chunk header make 36, then the samples.
    Put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, static_cast<uint32_t>(channels), 2);
    Put(out, static_cast<uint32_t>(rate), 4);
    Put(out, static_cast<uint32_t>(rate * channels * 2), 4);
    Put(out, static_cast<uint32_t>(channels * 2), 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, dataBytes, 4);
    // Frames run in the outer loop, so the channels of one frame lie side by side. The cast to
    // uint16_t keeps the two's complement bits of negative samples: -8192 becomes 0xE000.
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) Put(out, static_cast<uint16_t>(value(i, c)), 2);
}

}  // namespace

TEST(WavLoad, ClipsArriveAtTheFixedRateWithTheirLengthAndChannels) {
    engine::test::TempDir dir;
    struct Case {
        int rate, channels, frames;
    };
    // The cases last 0.1 s, 0.5 s and 0.05 s. All three write the same path, each file replacing
    // the one before.
    for (const Case c : {Case{44100, 2, 4410}, Case{22050, 1, 11025}, Case{48000, 1, 2400}}) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " channels");
        const auto file = dir.Path() / "tone.wav";
        // Left channel a constant half level, right a constant quarter below zero.
        WriteWav(file, c.rate, c.channels, c.frames, [](int, int ch) { return ch == 0 ? 16384 : -8192; });
        std::string error;
        auto clip = AudioClipLoader::LoadFile(file, &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->frequency, AudioClip::kSampleRate);
        EXPECT_EQ(clip->channels, c.channels);
        EXPECT_NEAR(clip->length(), static_cast<float>(c.frames) / c.rate, 2e-3f);
        // samples() counts frames, so the middle frame times the channel count is the index of its
        // left sample in the interleaved data. The middle keeps clear of the clip's ends. 16384 /
        // 32768 gives the expected 0.5, and -8192 / 32768 gives -0.25.
        const size_t mid = static_cast<size_t>(clip->samples() / 2) * static_cast<size_t>(c.channels);
        EXPECT_NEAR(clip->data[mid], 0.5f, 5e-3f) << "resampling keeps the level";
        if (c.channels == 2) {
            EXPECT_NEAR(clip->data[mid + 1], -0.25f, 5e-3f);
        }
    }
}

TEST(WavLoad, SceneAssetsLoadWavClipsByPath) {
    engine::test::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "sounds");
    WriteWav(dir.Path() / "sounds/hit.wav", 44100, 1, 441, [](int i, int) { return i % 2 ? 1000 : -1000; });
    Runtime rt(audio_test::TestOptions(dir.Path()));
    std::string error;
    AudioClip* clip = rt.assets().Load<AudioClip>("sounds/hit.wav", &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->samples(), 441);
    EXPECT_EQ(clip->name, "hit");
    // The same pointer has to come back, so equal contents in a second clip would not pass.
    EXPECT_EQ(rt.assets().Load<AudioClip>("sounds/hit.wav"), clip) << "loaded once";
}

TEST(WavLoad, AFileThatIsNoWavIsNamedInTheError) {
    engine::test::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "sounds");
    std::ofstream(dir.Path() / "sounds/fake.wav") << "ID3 this is an mp3, honest";
    Runtime rt(audio_test::TestOptions(dir.Path()));
    std::string error;
    EXPECT_EQ(rt.assets().Load<AudioClip>("sounds/fake.wav", &error), nullptr);
    // rfind with position 0 matches at the start only, so the message has to begin with the path
    // as the caller gave it.
    EXPECT_EQ(error.rfind("sounds/fake.wav: not a readable WAV file", 0), 0u) << error;
    // No such file was written, so this covers a missing file: the result is null rather than an
    // exception.
    EXPECT_EQ(rt.assets().Load<AudioClip>("sounds/tune.ogg", &error), nullptr);
}
