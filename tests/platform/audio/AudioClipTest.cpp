// Clips load from the build's generated sound set without an audio device, with the lengths the
// game expects; broken or missing files are logged once and load as a short silence.
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/audio/AudioSystem.h"
#include "platform/content/Resources.h"
#include "platform/foundation/Log.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Loads sounds through Resources and compares them with a table of formats and inclusive length
// ranges, then decodes hand-made Ogg headers, and last loads broken files from a temporary root.
// WriteFile and OggHeaders make that input, so no damaged assets need to be kept. The tests change
// state shared by the process: one shuts the audio system down before it loads, another swaps the
// resource root and puts it back.
struct ExpectedClip {
    const char* path;
    float minSeconds;
    float maxSeconds;
    int frequency;
};

// The game's sound set, in SoundName order, then the music.
const ExpectedClip kSoundSet[] = {
    {"Sounds/ButtonDown", 0.06f, 0.12f, 44100},      {"Sounds/CollectCoin", 0.3f, 0.8f, 44100},
    {"Sounds/EnemyTakesDamage", 0.15f, 0.5f, 44100}, {"Sounds/Explode", 0.8f, 1.6f, 44100},
    {"Sounds/FallIntoWater", 0.5f, 1.2f, 44100},     {"Sounds/FireNet", 0.12f, 0.4f, 44100},
    {"Sounds/KnifeProp", 0.4f, 1.2f, 44100},         {"Sounds/OpenShop", 0.5f, 1.3f, 44100},
    {"Sounds/WebStrike", 0.2f, 0.6f, 44100},         {"Sounds/GlassBroken", 0.6f, 1.4f, 44100},
    {"Sounds/IceBroken", 0.4f, 1.1f, 44100},         {"Sounds/Jet", 0.8f, 1.3f, 44100},
    {"Sounds/RocketLaunch", 1.0f, 2.0f, 44100},      {"Sounds/BGM", 8.0f, 16.0f, 22050},
};

// Binary mode keeps the bytes as given on platforms that would otherwise translate line ends.
void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// A minimal Ogg Vorbis stream: the identification page and a last page whose granule position
// is the length in sample frames. Enough for the header reader; the mixer would refuse it.
std::string OggHeaders(int channels, uint32_t rate, uint64_t frames) {
    // The packet's size is written as a single byte and a single segment, so a packet has to stay
    // below 255 bytes.
    auto page = [](uint64_t granule, const std::string& packet) {
        std::string p = "OggS";
        p += '\0';  // version
        p += '\x02';
        // Lowest byte first, as Ogg stores it: 72000 is 0x11940 and becomes 40 19 01 followed by
        // zeros.
        for (int i = 0; i < 8; ++i) p += static_cast<char>((granule >> (8 * i)) & 0xFF);
        p += std::string(12, '\0');  // serial, sequence, checksum
        p += '\x01';
        p += static_cast<char>(packet.size());
        return p + packet;
    };
    std::string id = "\x01vorbis";
    id += std::string(4, '\0');
    id += static_cast<char>(channels);
    for (int i = 0; i < 4; ++i) id += static_cast<char>((rate >> (8 * i)) & 0xFF);
    id += std::string(13, '\0');
    // The reader takes channels and rate from the first page and the length from the granule of
    // the second, whose packet is only filler.
    return page(0, id) + page(frames, std::string(8, 'x'));
}

}  // namespace

TEST(AudioClipTest, TheSoundSetLoadsWithoutADevice) {
    // An earlier test may have left the device open, which would make the last check fail for the
    // wrong reason.
    AudioSystem::Shutdown();
    for (const ExpectedClip& expected : kSoundSet) {
        SCOPED_TRACE(expected.path);
        auto clip = Resources::Load<AudioClip>(expected.path);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, expected.path);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), expected.frequency);
        EXPECT_GE(clip->length(), expected.minSeconds);
        EXPECT_LE(clip->length(), expected.maxSeconds);
        EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(clip->samples()) / clip->frequency());
    }
    EXPECT_FALSE(AudioSystem::available()) << "loading must not open the device";
}

TEST(AudioClipTest, ReadsTheLengthOfOggVorbisFromItsHeaders) {
    auto clip = AudioClip::Decode(
        [] {
            // The named string lets begin() and end() come from the same object; two separate
            // calls would give unrelated iterators.
            const std::string s = OggHeaders(2, 48000, 72000);
            return std::vector<uint8_t>(s.begin(), s.end());
        }(),
        "Music/Theme.ogg");
    ASSERT_TRUE(clip);
    // Decode names a clip after its file, without folder or extension, while a clip loaded through
    // Resources carries its whole path.
    EXPECT_EQ(clip->name, "Theme");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 48000);
    EXPECT_EQ(clip->samples(), 72000);
    // 72000 frames at 48000 per second last 1.5 seconds.
    EXPECT_FLOAT_EQ(clip->length(), 1.5f);
}

TEST(AudioClipTest, BrokenOrMissingFilesAreLoggedOnceAndLoadAsShortSilence) {
    testsupport::TempDir dir;
    const std::filesystem::path savedRoot = Resources::Root();
    Resources::SetRoot(dir.Path());
    WriteFile(dir / "Sounds/Garbage.wav", "this is not a sound at all, just text");
    WriteFile(dir / "Sounds/Cut.wav", std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16));
    WriteFile(dir / "Sounds/NoStream.ogg", OggHeaders(0, 44100, 100));
    WriteFile(dir / "Sounds/Empty.ogg", "");

    for (const char* path :
         {"Sounds/Garbage", "Sounds/Cut", "Sounds/NoStream", "Sounds/Empty", "Sounds/Missing"}) {
        SCOPED_TRACE(path);
        LogCapture log;
        std::shared_ptr<const AudioClip> clip = Resources::Load<AudioClip>(path);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, path);
        EXPECT_GT(clip->length(), 0.0f);
        EXPECT_LE(clip->length(), 0.1f);
        EXPECT_EQ(Resources::Load<AudioClip>(path), clip);
        EXPECT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
        EXPECT_EQ(log.Count(path), 1) << "the message names the sound";
    }
    Resources::SetRoot(savedRoot);
}

// The device closes from an exit hook registered when it opened; clips first loaded after that
// must still be released cleanly when the process ends (the registry of mixer copies is made at
// the first load, so it must outlive the hook).
TEST(AudioClipDeathTest, ExitAfterLoadingClipsOnAnOpenDeviceIsClean) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: nothing loaded yet
    EXPECT_EXIT(
        {
            AudioSystem::SetDriver("dummy");
            if (!AudioSystem::Open()) std::exit(2);
            const auto clip = Resources::Load<AudioClip>("Sounds/ButtonDown");
            if (!clip || !clip->chunk()) std::exit(3);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
