// AudioClip: a sound asset (.wav or .ogg), loaded by resource path:
// `Resources::Load<AudioClip>("Sounds/ButtonDown")`. A clip field of a component is authored as
// that path.
//
// Loading needs no audio device (content checks and tools load clips without one): the file is
// read and checked, its length and format are taken from the header, and the bytes are kept.
// The mixer's own copies (a decoded, device-format chunk for effects; a streaming decoder for
// music) are made on first play and dropped when the device closes.
//
// Depends on SDL (WAV header check), SDL_mixer (in the .cpp), Resources and Log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class AudioClip {
public:
    /// Reads and checks a .wav or .ogg file. Null, logged once under "Audio", when the file is
    /// missing or not a sound we can play.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file);
    /// The same from bytes in memory (the clip keeps them). `nameForLog` names it in messages.
    static std::shared_ptr<AudioClip> Decode(std::vector<uint8_t> bytes,
                                             const std::string& nameForLog);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// The resource path it was loaded by (or the file name).
    std::string name;
    /// Seconds of sound.
    float length() const { return frequency_ > 0 ? static_cast<float>(samples_) / frequency_ : 0; }
    /// Sample frames (one per channel per instant).
    int64_t samples() const { return samples_; }
    int channels() const { return channels_; }
    /// Sample frames per second of the file.
    int frequency() const { return frequency_; }

    // For the audio module. Both need the device open; null (logged once per clip) when the
    // mixer cannot decode the clip.
    Mix_Chunk* chunk() const;
    _Mix_Music* music() const;
    /// Drops the mixer's copies; they are made again at the next play. The caller has stopped
    /// every channel playing them.
    void ReleaseMixerData() const;
    /// Drops the mixer's copies of every clip (the device is closing).
    static void ReleaseAllMixerData();

private:
    AudioClip() = default;

    std::vector<uint8_t> bytes_;
    int64_t samples_ = 0;
    int channels_ = 0;
    int frequency_ = 0;
    mutable Mix_Chunk* chunk_ = nullptr;
    mutable _Mix_Music* music_ = nullptr;
    mutable bool chunkFailed_ = false;
    mutable bool musicFailed_ = false;
};

}  // namespace engine
