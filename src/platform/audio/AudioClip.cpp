// Clip loading (header checks without a device), lazy mixer copies, and the ".wav"/".ogg" asset
// loader.
#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "platform/content/ContentFile.h"
#include "platform/content/Resources.h"
#include "platform/foundation/Log.h"

namespace engine {
namespace {
// Turns sound files into clips that keep the original encoded bytes, and makes SDL_mixer objects
// from those bytes only when they are first asked for. Decode picks a reader by the leading bytes,
// takes channels, rate and length from it, and rejects what it cannot read. chunk() and music()
// each cache their result and enter the clip in a shared set. Releasing frees both objects and
// removes the clip from the set but keeps the bytes, so a later request can load them again.
constexpr const char* kTag = "Audio";

// Clips holding mixer copies, so that closing the device can drop them all. Logic thread only.
// Never destroyed: the device closes from an exit hook registered when it opened, which runs
// after the destructors of statics made later, and this set is first made at the first load.
std::unordered_set<const AudioClip*>& ClipsWithMixerData() {
    static auto* clips = new std::unordered_set<const AudioClip*>;
    return *clips;
}

// The caller must guarantee four readable bytes. The top byte is widened to unsigned first, as
// shifting it as an int could reach the sign bit. Bytes 44 AC 00 00 give 44100.
uint32_t ReadLe32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

struct Format {
    int channels = 0;
    int frequency = 0;
    // Counts sample frames, so one stereo pair is 1, not 2.
    int64_t samples = 0;
};

// Ogg Vorbis: the identification header in the first page gives channels and rate; the granule
// position of the last page is the total number of sample frames.
bool ReadOggFormat(const std::vector<uint8_t>& b, Format& out, std::string& why) {
    if (b.size() < 58 || std::memcmp(b.data(), "OggS", 4) != 0) {
        why = "not an Ogg file";
        return false;
    }
    // The page header is 27 bytes plus a segment table whose length is in byte 26. With one
    // segment the packet starts at 28, the channel count is at 39 and the rate at 40 to 43; the
    // size test below covers these reads.
    const size_t packet = 27 + b[26];
    if (packet + 16 > b.size() || b[packet] != 1 || std::memcmp(&b[packet + 1], "vorbis", 6) != 0) {
        why = "not Ogg Vorbis";
        return false;
    }
    out.channels = b[packet + 11];
    out.frequency = static_cast<int>(ReadLe32(&b[packet + 12]));
    // Scans backwards for the last page. The decrement runs before the body, so the first offset
    // tried is size - 27, the last place a full page header fits; for 58 bytes that is 31. The
    // size check at the top keeps the subtraction from wrapping.
    for (size_t i = b.size() - 27 + 1; i-- > 0;) {
        if (std::memcmp(&b[i], "OggS", 4) != 0 || b[i + 4] != 0) continue;
        const uint64_t granule =
            ReadLe32(&b[i + 6]) | (static_cast<uint64_t>(ReadLe32(&b[i + 10])) << 32);
        // All ones means that no packet ends on this page. samples then stays 0 and the check
        // below rejects the file.
        if (granule != ~0ull) out.samples = static_cast<int64_t>(granule);
        break;
    }
    if (out.channels < 1 || out.frequency < 1 || out.samples < 1) {
        why = "Ogg Vorbis header without channels, rate or length";
        return false;
    }
    return true;
}

// WAV: SDL reads every WAV encoding it knows (PCM, float, ADPCM...) without an audio device.
bool ReadWavFormat(const std::vector<uint8_t>& b, Format& out, std::string& why) {
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(b.data(), static_cast<int>(b.size()));
    // The 1 makes SDL close the stream, on failure as well.
    if (!SDL_LoadWAV_RW(rw, 1, &wav, &data, &length)) {
        why = SDL_GetError();
        return false;
    }
    // The decoded samples are needed only for their length; the clip keeps the encoded bytes.
    SDL_FreeWAV(data);
    // 16-bit stereo gives 2 * 2 = 4 bytes a frame, so 176400 decoded bytes are 44100 frames.
    const int frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
    out.channels = wav.channels;
    out.frequency = wav.freq;
    out.samples = frameBytes > 0 ? length / frameBytes : 0;
    if (out.samples < 1 || out.frequency < 1) {
        why = "no samples";
        return false;
    }
    return true;
}

// What a sound that fails to load plays instead: a twentieth of a second of silence (16-bit
// mono WAV at 22.05 kHz), so sources and music carry on as if it had played.
std::vector<uint8_t> SilentWav() {
    constexpr uint32_t kRate = 22050, kFrames = kRate / 20, kDataBytes = kFrames * 2;
    std::vector<uint8_t> wav;
    auto text = [&](const char* s) { wav.insert(wav.end(), s, s + 4); };
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) wav.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        wav.push_back(static_cast<uint8_t>(v));
        wav.push_back(static_cast<uint8_t>(v >> 8));
    };
    text("RIFF");
    u32(36 + kDataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);  // bytes a second
    u16(2);          // bytes a frame
    u16(16);         // bits a sample
    text("data");
    u32(kDataBytes);
    wav.resize(wav.size() + kDataBytes, 0);
    return wav;
}

const bool kRegistered = [] {
    Resources::RegisterLoader<AudioClip>(
        {".wav", ".ogg"},
        [](const std::filesystem::path& file,
           const std::string& resourcePath) -> std::shared_ptr<const void> {
            std::shared_ptr<AudioClip> clip = AudioClip::LoadFile(file);
            if (clip) clip->name = resourcePath;
            return clip;
        });
    Resources::RegisterFallback<AudioClip>(
        "sound", [](const std::string& resourcePath) -> std::shared_ptr<const void> {
            std::shared_ptr<AudioClip> clip = AudioClip::Decode(SilentWav(), resourcePath);
            if (clip) clip->name = resourcePath;
            return clip;
        });
    return true;
}();

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file) {
    std::string error;
    std::optional<std::vector<uint8_t>> bytes = ContentFile::Read(file, &error);
    if (!bytes) {
        Log::Error(kTag, file.string() + ": cannot read the sound file (" + error + ")");
        return nullptr;
    }
    return Decode(std::move(*bytes), file.string());
}

// nameForLog also names the clip: "sfx/hit.wav" becomes "hit". The bytes are moved into the clip
// only after the header has been read from them.
std::shared_ptr<AudioClip> AudioClip::Decode(std::vector<uint8_t> bytes,
                                             const std::string& nameForLog) {
    Format format;
    std::string why;
    const bool ogg = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
    if (!(ogg ? ReadOggFormat(bytes, format, why) : ReadWavFormat(bytes, format, why))) {
        Log::Error(kTag, nameForLog + ": not a sound we can play (" + why + ")");
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name = std::filesystem::path(nameForLog).stem().string();
    clip->bytes_ = std::move(bytes);
    clip->channels_ = format.channels;
    clip->frequency_ = format.frequency;
    clip->samples_ = format.samples;
    return clip;
}

// Also takes the clip out of the shared set, which would otherwise keep a dangling pointer for
// ReleaseAllMixerData.
AudioClip::~AudioClip() {
    ReleaseMixerData();
}

// Needs an open mixer device, since SDL_mixer converts the samples to the device's format. A
// failure is remembered, so it is logged once and later calls return null without trying again.
Mix_Chunk* AudioClip::chunk() const {
    if (chunk_ || chunkFailed_) return chunk_;
    chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size())), 1);
    if (!chunk_) {
        chunkFailed_ = true;
        Log::Error(kTag, name + ": the mixer cannot decode this clip (" + Mix_GetError() + ")");
        return nullptr;
    }
    ClipsWithMixerData().insert(this);
    return chunk_;
}

_Mix_Music* AudioClip::music() const {
    if (music_ || musicFailed_) return music_;
    // The decoder streams from our bytes, which live as long as the clip.
    music_ = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size())), 1);
    if (!music_) {
        musicFailed_ = true;
        Log::Error(kTag,
                   name + ": the mixer cannot play this clip as music (" + Mix_GetError() + ")");
        return nullptr;
    }
    // A clip that also holds a chunk is already in the set, and inserting it again changes
    // nothing.
    ClipsWithMixerData().insert(this);
    return music_;
}

void AudioClip::ReleaseMixerData() const {
    if (!chunk_ && !music_) return;
    // Freeing halts whatever still plays them.
    if (chunk_) Mix_FreeChunk(chunk_);
    if (music_) Mix_FreeMusic(music_);
    // Cleared pointers let chunk() and music() load afresh; the failure flags are not reset.
    chunk_ = nullptr;
    music_ = nullptr;
    ClipsWithMixerData().erase(this);
}

void AudioClip::ReleaseAllMixerData() {
    // Iterates over a copy because each release erases its clip from the real set, which would
    // invalidate the loop's iterator.
    const std::unordered_set<const AudioClip*> clips = ClipsWithMixerData();
    for (const AudioClip* clip : clips) clip->ReleaseMixerData();
}

}  // namespace engine
