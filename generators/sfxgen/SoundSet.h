// SoundSet: the game's effect clips, each rendered from its own recipe (layered oscillators with
// pitch and amplitude envelopes, filtered noise, FM, a room tail) and finished to a common level.
// Every recipe seeds its own Noise, so the same build always writes the same samples.
//
// Depends on Signal, Oscillator, Filter, Noise, Reverb and MusicLoop (for the music clip).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sfxgen/Signal.h"

namespace sfxgen {

class SoundSet {
public:
    /// Sample rate of the effect clips.
    static constexpr int kEffectRate = 44100;
    /// File name (without extension) of the music loop, beside the effects.
    static constexpr const char* kMusicName = "BGM";

    /// The effect names in the game's SoundName order.
    static const std::vector<std::string>& EffectNames();
    /// Every clip the game ships: the effects, then the music.
    static std::vector<std::string> AllNames();
    /// Renders the effect or music called `name`; an empty signal for an unknown name.
    static Signal Render(std::string_view name);
};

}  // namespace sfxgen
