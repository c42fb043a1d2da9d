// The built-in particle pictures: each is a coverage function sampled 4 × 4 per pixel (smooth
// edges without a distance field) and a shading term. See ParticleTextures.h.
#include "platform/render/fx/ParticleTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "platform/foundation/Log.h"
#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/render/Texture.h"

namespace engine {
namespace {

// Pictures are square, and Draw maps them onto [-1, 1] on both axes, so one pixel spans 2 / 64 =
// 0.03125 shape units; thinner details blur away.
constexpr int kSize = 64;
// Sub-samples per axis: 16 shape calls per pixel, so a hard Inside edge yields alpha in steps of
// 1/16.
constexpr int kSamples = 4;

// Cubic ease from 0 at e0 to 1 at e1, flat at both ends. The two edges must differ, since their
// difference is the divisor. Smooth(0.35, 0.9, 0.625) has t = 0.5 and returns 0.5.
float Smooth(float e0, float e1, float x) {
    float t = Mathf::Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

// Coverage in [0, 1] of the picture at (x, y), both in [-1, 1] with y up.
using Shape = std::function<float(float x, float y)>;
// Colour (alpha ignored) at (x, y).
using Shade = std::function<Color(float x, float y)>;

std::shared_ptr<Texture> Draw(const std::string& name, const Shape& shape, const Shade& shade) {
    auto texture = std::make_shared<Texture>(kSize, kSize, Color::clear());
    texture->name = "Particles/" + name;
    for (int py = 0; py < kSize; ++py) {
        for (int px = 0; px < kSize; ++px) {
            float coverage = 0.0f;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of a 4 × 4 sub-grid, so the picture stays
                    // symmetric: the outermost ones land at -0.996 and +0.996. y is flipped
                    // because pixel row 0 holds the top of the picture.
                    float x = ((px + (sx + 0.5f) / kSamples) / kSize) * 2.0f - 1.0f;
                    float y = 1.0f - ((py + (sy + 0.5f) / kSamples) / kSize) * 2.0f;
                    coverage += shape(x, y);
                }
            }
            coverage /= kSamples * kSamples;
            // Pixels the shape never touches keep the clear colour the texture was created with.
            if (coverage <= 0.0f) continue;
            // Colour is taken once, at the pixel centre; only coverage is averaged over the
            // samples.
            float cx = ((px + 0.5f) / kSize) * 2.0f - 1.0f;
            float cy = 1.0f - ((py + 0.5f) / kSize) * 2.0f;
            // An empty shade means white, leaving alpha to carry the whole picture.
            Color c = shade ? shade(cx, cy) : Color::white();
            c.a = Mathf::Clamp01(coverage);
            texture->SetPixel(px, py, c);
        }
    }
    return texture;
}

Color Gray(float v) {
    return {v, v, v, 1.0f};
}

float Inside(bool b) {
    return b ? 1.0f : 0.0f;
}

// Even-odd point-in-polygon test.
bool InPolygon(const std::vector<std::pair<float, float>>& poly, float x, float y) {
    bool inside = false;
    // j trails i by one and starts at the last vertex, so the closing edge is tested too.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        auto [xi, yi] = poly[i];
        auto [xj, yj] = poly[j];
        // An edge counts only when its ends lie on different sides of y. That skips horizontal
        // edges, which would divide by zero, and counts a vertex shared by two edges consistently.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

// Smooth value noise on a lattice, for the smoke's lumpy outline. Fixed hash: the picture is
// the same every run.
float Hash(int x, int y) {
    // The unsigned casts make negative lattice coordinates and overflowing products wrap in a
    // defined way.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}
float ValueNoise(float x, float y) {
    // floor rather than a plain cast, which rounds towards zero: x = -0.3 must give cell -1 with
    // fraction 0.7.
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - ix, fy = y - iy;
    // Easing the fractions brings the slope to zero at cell borders, so neighbouring cells join
    // without creases.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = Hash(ix, iy), b = Hash(ix + 1, iy), c = Hash(ix, iy + 1), d = Hash(ix + 1, iy + 1);
    return Mathf::LerpUnclamped(Mathf::LerpUnclamped(a, b, fx), Mathf::LerpUnclamped(c, d, fx), fy);
}
// Three octaves whose weights add up to 1, so the result stays in [0, 1] like ValueNoise. The
// uneven scales keep the lattices from lining up regularly.
float Fbm(float x, float y) {
    return 0.55f * ValueNoise(x, y) + 0.3f * ValueNoise(x * 2.1f, y * 2.1f) +
           0.15f * ValueNoise(x * 4.3f, y * 4.3f);
}

// Draws the picture for an exact name, or returns null when no branch matches. Get checks names
// against Names() first, so that list and these branches must change together; a listed name
// without a branch would be cached as null.
std::shared_ptr<Texture> Make(const std::string& name) {
    if (name == "SoftDot") {
        // Not a coverage shape: the whole falloff is alpha. Squared so the centre stays hot.
        return Draw(
            name,
            [](float x, float y) {
                // Dividing by 0.97 ends the falloff just inside the border. Halfway out, f = 0.5
                // and alpha is 0.25.
                float r = std::sqrt(x * x + y * y) / 0.97f;
                float f = Mathf::Clamp01(1.0f - r);
                return f * f;
            },
            nullptr);
    }
    if (name == "HardDot") {
        return Draw(
            name, [](float x, float y) { return Inside(x * x + y * y < 0.9f * 0.9f); },
            [](float x, float y) {
                // A faint lower-right shade so the dot does not read as a flat hole.
                return Gray(1.0f - 0.12f * Mathf::Clamp01((x - y) * 0.5f + 0.3f));
            });
    }
    if (name == "Ring") {
        return Draw(
            name,
            [](float x, float y) {
                float r = std::sqrt(x * x + y * y);
                float band = Inside(std::fabs(r - 0.78f) < 0.1f);
                // The band is solid from 0.68 to 0.88; the glow spreads to both sides, falling
                // from 0.45 to about 0.17 at 0.16 away from the centre line.
                float glow = 0.45f * std::exp(-std::pow((r - 0.78f) / 0.16f, 2.0f));
                return r < 0.97f ? std::max(band, glow) : 0.0f;
            },
            nullptr);
    }
    if (name == "Sparkle") {
        return Draw(
            name,
            [](float x, float y) {
                float ax = std::fabs(x), ay = std::fabs(y);
                float r2 = x * x + y * y;
                float core = std::exp(-r2 * 22.0f);
                // A horizontal arm: it drops quickly with distance from the x axis and fades
                // linearly to nothing at |x| = 0.95. The next line is its vertical twin.
                float along = std::exp(-ay * 28.0f) * Mathf::Clamp01(1.0f - ax / 0.95f);
                float across = std::exp(-ax * 28.0f) * Mathf::Clamp01(1.0f - ay / 0.95f);
                // Shorter diagonal glints.
                float d1 = std::fabs(x - y) * 0.7071f, d2 = std::fabs(x + y) * 0.7071f;
                float diag = 0.5f * std::max(std::exp(-d1 * 40.0f), std::exp(-d2 * 40.0f)) *
                             Mathf::Clamp01(1.0f - std::sqrt(r2) / 0.5f);
                float halo = 0.25f * Mathf::Clamp01(1.0f - std::sqrt(r2) / 0.6f);
                // The terms add up to 3.75 at the centre. Clamping each sample keeps such peaks
                // from outweighing their neighbours in the pixel's average.
                return Mathf::Clamp01(core + along + across + diag + halo);
            },
            nullptr);
    }
    if (name == "Star") {
        std::vector<std::pair<float, float>> poly;
        for (int i = 0; i < 10; ++i) {
            // Vertices start straight up and advance 36 degrees; even ones are tips and odd ones
            // notches.
            float angle = Mathf::PI * 0.5f + i * Mathf::PI / 5.0f;
            float radius = (i % 2 == 0) ? 0.95f : 0.42f;
            // The star reaches 0.95 up but only about 0.77 down, so lowering it by 0.05 centres it
            // better: 0.90 to -0.82.
            poly.emplace_back(radius * std::cos(angle), radius * std::sin(angle) - 0.05f);
        }
        return Draw(
            name, [poly](float x, float y) { return Inside(InPolygon(poly, x, y)); },
            [](float x, float y) {
                // Bevel: lighter towards the upper left, darker at the tips.
                float r = std::sqrt(x * x + y * y);
                return Gray(Mathf::Clamp01(1.0f - 0.25f * r + 0.1f * (y - x)));
            });
    }
    if (name == "Heart") {
        return Draw(
            name,
            [](float x, float y) {
                // Scaling by 1.22 shrinks the curve to fit the square and the offset lowers it:
                // the bottom tip, at hy = -1, lands at y = -0.918.
                float hx = x * 1.22f, hy = y * 1.22f + 0.12f;
                float a = hx * hx + hy * hy - 1.0f;
                // The implicit heart curve (a³ = hx²·hy³) is zero on the outline and negative
                // inside.
                return Inside(a * a * a - hx * hx * hy * hy * hy <= 0.0f);
            },
            [](float x, float y) {
                float shade = 1.0f - 0.25f * Mathf::Clamp01(std::sqrt(x * x + y * y) - 0.3f);
                // A gloss spot on the upper-left lobe.
                float gx = x + 0.38f, gy = y - 0.38f;
                float gloss = std::exp(-(gx * gx + gy * gy) * 40.0f);
                float v = Mathf::Clamp01(shade + gloss * 0.4f);
                // Green and blue sit slightly below red, except in the gloss, where the extra 0.3
                // brings them up towards white.
                return Color(v, Mathf::Clamp01(v * 0.95f + gloss * 0.3f),
                             Mathf::Clamp01(v * 0.95f + gloss * 0.3f), 1.0f);
            });
    }
    if (name == "Coin") {
        return Draw(
            name, [](float x, float y) { return Inside(x * x + y * y < 0.92f * 0.92f); },
            [](float x, float y) {
                const Color rim(0.85f, 0.5f, 0.05f), face(1.0f, 0.8f, 0.18f);
                const Color light(1.0f, 0.95f, 0.55f), dark(0.78f, 0.45f, 0.04f);
                float r = std::sqrt(x * x + y * y);
                // The layers below overwrite one another in order: rim or face, groove, bar, then
                // the bar's dark outline. The gloss comes last so that it tints them all.
                Color c = r > 0.76f ? rim : face;
                // Inner groove and an embossed bar in the middle.
                if (std::fabs(r - 0.7f) < 0.045f) c = dark;
                bool bar = std::fabs(x) < 0.14f && std::fabs(y) < 0.42f;
                if (bar) c = std::fabs(x) < 0.07f ? light : face;
                if (!bar && std::fabs(x) < 0.2f && std::fabs(y) < 0.48f && r < 0.66f) c = dark;
                // Gloss from the upper left.
                float gloss = Mathf::Clamp01((y - x) * 0.35f + 0.1f);
                // At (-0.5, 0.5) gloss is 0.45 and the face weight 0.55, so about a quarter of the
                // light colour is mixed in.
                c = Color::Lerp(c, light, gloss * (r < 0.76f ? 0.55f : 0.3f));
                return c;
            });
    }
    if (name == "Confetti") {
        return Draw(
            name,
            [](float x, float y) { return Inside(std::fabs(x) < 0.9f && std::fabs(y) < 0.55f); },
            [](float x, float y) {
                // A slight fold shade, so tumbling pieces flicker as they turn.
                return Gray(0.82f + 0.18f * Mathf::Clamp01(0.5f + 0.5f * (y - 0.3f * x)));
            });
    }
    if (name == "Smoke") {
        return Draw(
            name,
            [](float x, float y) {
                float n = Fbm(x * 2.6f + 11.0f, y * 2.6f + 7.0f);
                // Noise shifts the radius by up to 0.275 either way, which turns the round falloff
                // into a lumpy outline.
                float r = std::sqrt(x * x + y * y) + (n - 0.5f) * 0.55f;
                float body = 1.0f - Smooth(0.35f, 0.9f, r);
                return Mathf::Clamp01(body * (0.55f + 0.45f * n) * 1.15f);
            },
            [](float x, float y) {
                // A different offset and scale from the outline's noise, so the shading does not
                // simply repeat the alpha.
                float n = Fbm(x * 3.5f + 3.0f, y * 3.5f + 5.0f);
                return Gray(Mathf::Clamp01(0.72f + 0.28f * n + 0.12f * y));
            });
    }
    if (name == "Streak") {
        // Soft across v only, so a strip stretched along u keeps even soft edges.
        return Draw(
            name,
            [](float, float y) {
                float f = Mathf::Clamp01(1.0f - std::fabs(y) / 0.95f);
                return f * (2.0f - f);
            },
            nullptr);
    }
    if (name == "Droplet") {
        return Draw(
            name,
            [](float x, float y) {
                // Round head at the top, tapering to a point at the bottom.
                const float cy = 0.38f, radius = 0.5f, tipY = -0.92f;
                if (x * x + (y - cy) * (y - cy) < radius * radius) return 1.0f;
                if (y < tipY || y > cy) return 0.0f;
                // The taper widens from 0 at the tip to the head's full radius at its centre
                // height, so the two parts join without a step.
                float halfWidth = radius * (y - tipY) / (cy - tipY);
                return Inside(std::fabs(x) < halfWidth);
            },
            [](float x, float y) {
                float gx = x + 0.18f, gy = y - 0.52f;
                float gloss = std::exp(-(gx * gx + gy * gy) * 30.0f);
                return Gray(Mathf::Clamp01(0.82f + 0.1f * y + gloss * 0.5f));
            });
    }
    return nullptr;
}

// Holds each drawn picture until the program ends. The transparent comparator lets Get look up a
// string_view without building a string.
std::map<std::string, std::shared_ptr<const Texture>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Texture>, std::less<>> cache;
    return cache;
}

}  // namespace

const std::vector<std::string>& ParticleTextures::Names() {
    static const std::vector<std::string> names = {"SoftDot", "HardDot", "Ring",  "Sparkle",
                                                   "Star",    "Heart",   "Coin",  "Confetti",
                                                   "Smoke",   "Droplet", "Streak"};
    return names;
}

bool ParticleTextures::Has(std::string_view name) {
    const auto& names = Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Draws a picture on its first request and shares that texture afterwards. Unknown names return
// SoftDot and are not cached under their own name.
std::shared_ptr<const Texture> ParticleTextures::Get(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    if (!Has(name)) {
        static std::set<std::string, std::less<>> warned;
        // insert reports whether the name is new, so an effect asking repeatedly logs one warning
        // per unknown name.
        if (warned.insert(std::string(name)).second) {
            Log::Warning("Particles",
                         "no built-in particle texture '" + std::string(name) + "'; using SoftDot");
        }
        // The recursion stops after one level because SoftDot is in Names().
        return Get("SoftDot");
    }
    std::shared_ptr<const Texture> texture = Make(std::string(name));
    cache.emplace(std::string(name), texture);
    return texture;
}

}  // namespace engine
