// WavFile: mono 16-bit PCM .wav encoding of a Signal, and writing it to disk only when the bytes
// changed (so a rebuild that renders the same sounds leaves the files, and their times, alone).
//
// Depends on Signal and the standard library.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "sfxgen/Signal.h"

namespace sfxgen {

class WavFile {
public:
    /// The whole file: RIFF header and samples rounded to 16 bits (clamped to full scale).
    static std::vector<uint8_t> Encode(const Signal& signal);
    /// Writes `bytes` to `file` unless it already holds exactly them; false when writing fails.
    static bool WriteIfChanged(const std::filesystem::path& file,
                               const std::vector<uint8_t>& bytes);
};

}  // namespace sfxgen
