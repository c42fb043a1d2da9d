// ParticleTextures: the built-in particle pictures, drawn in code once and cached.
//
// Names: "SoftDot" (glow falling off to the edge), "HardDot" (crisp disc), "Ring", "Sparkle"
// (four-pointed glint), "Star" (five points), "Heart", "Coin" (gold, shaded: draw it with a white
// start colour), "Confetti" (a paper rectangle), "Smoke" (a lumpy puff), "Droplet" (a teardrop
// whose round head is the top row, which stretched particles point along their velocity),
// "Streak" (soft across, even along: the default of trails).
// Apart from the coin they are white with shading, so the particle colour tints them.
//
// Pictures are 64 × 64 RGBA with a transparent border, bilinear and clamped. Making them needs
// no GL context; the GL texture is uploaded at first draw like any texture.
//
// Content names them in a particle system's `texture` field; materials that want one in code
// take `ParticleTextures::Get(name)`.
//
// Depends on: Texture, Log.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

class ParticleTextures {
public:
    /// The texture named `name`, made on first use and shared afterwards. An unknown name logs
    /// one warning (tag "Particles") and returns "SoftDot", so a typo still shows something.
    static std::shared_ptr<const Texture> Get(std::string_view name);
    /// Whether `name` is one of the built-in pictures.
    static bool Has(std::string_view name);
    /// Every built-in name, in the order listed above.
    static const std::vector<std::string>& Names();
};

}  // namespace engine
