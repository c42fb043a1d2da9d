// RIFF/WAVE writer for the generated clips.
#include "sfxgen/WavFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace sfxgen {
namespace {

// Encodes a signal as 16-bit mono PCM in memory, then writes it to disk if the contents differ.
// Encode builds on the Put helpers, which append at the end of the buffer, so the order of the
// calls is the file layout. Numbers go out low byte first, as RIFF requires.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> WavFile::Encode(const Signal& signal) {
    const uint32_t dataBytes = static_cast<uint32_t>(signal.size() * 2);
    const uint32_t rate = static_cast<uint32_t>(signal.sampleRate());
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // This size leaves out the tag and the size field themselves: 44 header bytes minus 8 is 36.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);        // format chunk size
    Put16(out, 1);         // PCM
    Put16(out, 1);         // mono
    Put32(out, rate);      // frames per second
    Put32(out, rate * 2);  // bytes per second
    Put16(out, 2);         // bytes per frame
    Put16(out, 16);        // bits per sample
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : signal.samples()) {
        // Clamping first keeps louder samples from wrapping round to the opposite sign. Full scale
        // maps to 32767 and -32767, so -32768 is not used.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<uint32_t>(static_cast<int16_t>(v)) & 0xFFFF);
    }
    return out;
}

bool WavFile::WriteIfChanged(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    {
        std::ifstream in(file, std::ios::binary);
        if (in) {
            std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
            // Identical contents leave the file and its modification time untouched. The inner
            // block closes the reader before the file is opened for writing.
            if (old == bytes) return true;
        }
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace sfxgen
