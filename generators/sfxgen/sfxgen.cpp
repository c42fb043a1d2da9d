// sfxgen: writes the game's sound set (every effect clip and the music loop) as .wav files.
//
//   sfxgen <output folder>
//
// The build runs it and points the game's resources at the folder; nothing it writes is kept in
// the source tree. The output is the same, byte for byte, on every run. Files that already hold
// the right bytes are left untouched.
#include <filesystem>
#include <iostream>
#include <system_error>

#include "sfxgen/SoundSet.h"
#include "sfxgen/WavFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: sfxgen <output folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::cerr << "sfxgen: cannot create " << folder.string() << ": " << ec.message() << "\n";
        return 1;
    }
    for (const std::string& name : sfxgen::SoundSet::AllNames()) {
        const sfxgen::Signal signal = sfxgen::SoundSet::Render(name);
        const std::filesystem::path file = folder / (name + ".wav");
        if (!sfxgen::WavFile::WriteIfChanged(file, sfxgen::WavFile::Encode(signal))) {
            std::cerr << "sfxgen: cannot write " << file.string() << "\n";
            return 1;
        }
    }
    return 0;
}
