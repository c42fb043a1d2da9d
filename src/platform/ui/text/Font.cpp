// Font loading, face selection by name, metrics and rasterisation over stb_truetype.
//
// Line metrics come from the OS/2 "typo" values when the face has them (for Noto Sans CJK they
// are the 1 em design frame the ideographs are drawn in, 0.88 above and 0.12 below the
// baseline, which centres Latin capitals and Chinese alike in a button), else from hhea. When
// the face declares no line gap, lines are spaced 1.2 times the frame apart.
#define STB_TRUETYPE_IMPLEMENTATION
#include "platform/ui/text/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "platform/content/ContentFile.h"
#include "platform/content/Resources.h"
#include "platform/foundation/Log.h"
#include "platform/ui/text/FontAtlas.h"
#include "platform/ui/text/Utf8.h"

namespace engine {
namespace {

// Opens a font file with stb_truetype, chooses one face in it, and answers questions about glyphs,
// widths, kerning and line height, or draws a glyph to a coverage bitmap. LoadFile does the
// reading and checking; Find goes through Resources and ends at Default, which searches a list of
// files once and remembers the outcome. Measurements are cached in font units and scaled to the
// wanted size on each call. The const methods fill those caches without a lock, so one Font must
// not be used from two threads at once.
constexpr const char* kTag = "Font";
// Synthetic bold grows each side of a stroke by this fraction of the em size.
constexpr float kBoldStrength = 0.025f;
// Space between lines, as a fraction of the line frame, for faces that declare none.
constexpr float kDefaultLineGap = 0.2f;

// The order is the preference: Default takes the first file that loads.
std::vector<std::filesystem::path> BuiltInDefaultFiles() {
    return {
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/system/fonts/NotoSansCJK-Regular.ttc",  // Android
    };
}

struct DefaultState {
    std::vector<std::filesystem::path> files = BuiltInDefaultFiles();
    std::shared_ptr<const Font> font;
    bool tried = false;
};

DefaultState& defaults() {
    static DefaultState s;
    return s;
}

// A name-table string as UTF-8 (Windows names are UTF-16 big-endian, Mac names ASCII here).
std::string NameString(const stbtt_fontinfo& info, int nameId) {
    int length = 0;
    if (const char* s =
            stbtt_GetFontNameString(&info, &length, STBTT_PLATFORM_ID_MICROSOFT,
                                    STBTT_MS_EID_UNICODE_BMP, STBTT_MS_LANG_ENGLISH, nameId)) {
        std::string out;
        for (int i = 0; i + 1 < length; i += 2) {
            // The bytes go through unsigned char because a negative char would spread its sign
            // into the high bits; 0x4E, 0x2D gives 0x4E2D. An odd last byte is ignored by the loop
            // condition.
            const auto unit = static_cast<char32_t>((static_cast<unsigned char>(s[i]) << 8) |
                                                    static_cast<unsigned char>(s[i + 1]));
            Utf8::Append(out, unit);
        }
        return out;
    }
    if (const char* s =
            stbtt_GetFontNameString(&info, &length, STBTT_PLATFORM_ID_MAC, STBTT_MAC_EID_ROMAN,
                                    STBTT_MAC_LANG_ENGLISH, nameId)) {
        return std::string(s, static_cast<size_t>(length));
    }
    return {};
}

bool ReadFile(const std::filesystem::path& file, std::vector<unsigned char>& out) {
    std::optional<std::vector<uint8_t>> bytes = ContentFile::Read(file);
    if (!bytes) return false;
    out = std::move(*bytes);
    return true;
}

// Characters that get no width in Advance and cause no missing-glyph warning in GlyphIndex.
bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x200B || c == 0xFEFF;
}

// Runs during static initialisation, so Resources can load fonts without a setup call. No family
// is passed, so LoadFile's own preference picks the face.
const bool kRegistered = [] {
    Resources::RegisterLoader<Font>(
        {".ttf", ".otf", ".ttc"},
        [](const std::filesystem::path& file, const std::string&) -> std::shared_ptr<const void> {
            return Font::LoadFile(file);
        });
    return true;
}();

}  // namespace

struct Font::Face {
    std::vector<unsigned char> data;
    // Points into data, so data must live as long as info and must not be resized after
    // stbtt_InitFont.
    stbtt_fontinfo info{};
    float emScale = 0;                         // font units → em
    int ascent = 0, descent = 0, lineGap = 0;  // font units, descent negative
    mutable std::unordered_map<char32_t, int> glyphs;
    mutable std::unordered_map<int, int> advances;  // font units
    mutable std::unordered_map<uint64_t, int> kerning;
    mutable std::unordered_set<char32_t> reported;
};

Font::Font() = default;
Font::~Font() = default;

std::shared_ptr<Font> Font::LoadFile(const std::filesystem::path& file, std::string_view family) {
    auto face = std::make_unique<Face>();
    if (!ReadFile(file, face->data) || face->data.empty()) {
        Log::Error(kTag, "cannot read font file " + file.string());
        return nullptr;
    }
    const unsigned char* data = face->data.data();
    const int count = std::max(stbtt_GetNumberOfFonts(data), 0);
    int chosen = -1;
    std::string chosenFamily;
    // Stops at the first match. With no family given, that is the first face whose family name
    // ends in " SC"; if there is none, the first face is used silently. A family that was asked
    // for but not found also ends at the first face, with a warning.
    for (int i = 0; i < count && chosen < 0; ++i) {
        stbtt_fontinfo probe{};
        const int offset = stbtt_GetFontOffsetForIndex(data, i);
        if (offset < 0 || !stbtt_InitFont(&probe, data, offset)) continue;
        const std::string name = NameString(probe, 1);
        const bool simplifiedChinese = name.size() > 3 && name.ends_with(" SC");
        if (family.empty() ? simplifiedChinese : name == family) chosen = i, chosenFamily = name;
    }
    if (chosen < 0 && !family.empty()) {
        Log::Warning(kTag, file.string() + " has no face named '" + std::string(family) +
                               "'; using its first face");
    }
    if (chosen < 0) chosen = 0;
    const int offset = stbtt_GetFontOffsetForIndex(data, chosen);
    if (count == 0 || offset < 0 || !stbtt_InitFont(&face->info, data, offset)) {
        Log::Error(kTag, file.string() + " is not a TrueType or OpenType font");
        return nullptr;
    }
    // The scale for an em of one pixel. With 1000 units per em it is 0.001, so an advance of 500
    // units at size 20 is 500 × 0.001 × 20 = 10 pixels.
    face->emScale = stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);
    if (!(face->emScale > 0)) {
        Log::Error(kTag, file.string() + " declares no em size");
        return nullptr;
    }
    // A typo frame without height falls back too. The second call overwrites all three values, so
    // the two sources are not mixed.
    if (!stbtt_GetFontVMetricsOS2(&face->info, &face->ascent, &face->descent, &face->lineGap) ||
        face->ascent - face->descent <= 0) {
        stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    }

    std::shared_ptr<Font> font(new Font());
    font->family_ = chosenFamily.empty() ? NameString(face->info, 1) : chosenFamily;
    font->style_ = NameString(face->info, 2);
    font->faceIndex_ = chosen;
    font->face_ = std::move(face);
    font->atlas_ = std::make_unique<FontAtlas>(*font);
    return font;
}

std::shared_ptr<const Font> Font::Default() {
    DefaultState& s = defaults();
    if (s.tried) return s.font;
    // Set before the search, so a failure is remembered as well: later calls neither touch the
    // disk nor log again until SetDefaultFiles resets it.
    s.tried = true;
    std::string tried;
    for (const std::filesystem::path& file : s.files) {
        tried += (tried.empty() ? "" : ", ") + file.string();
        // Skipped quietly, since LoadFile would log an error for each absent candidate.
        if (!ContentFile::Exists(file)) continue;
        if (std::shared_ptr<Font> font = LoadFile(file)) {
            s.font = std::move(font);
            return s.font;
        }
    }
    Log::Error(kTag, "no font could be opened (tried " + tried +
                         "); texts are not drawn. Install fonts-noto-cjk.");
    return nullptr;
}

// Fonts already handed out live on through their own shared_ptr; only later calls of Default see
// the new list. An empty list brings the built-in one back.
void Font::SetDefaultFiles(std::vector<std::filesystem::path> files) {
    DefaultState& s = defaults();
    s.files = files.empty() ? BuiltInDefaultFiles() : std::move(files);
    s.font.reset();
    s.tried = false;
}

std::shared_ptr<const Font> Font::Find(std::string_view path) {
    if (!path.empty()) {
        if (std::shared_ptr<const Font> font = Resources::Load<Font>(path)) return font;
    }
    return Default();
}

// Bypasses GlyphIndex, so asking about a character neither fills the cache nor logs a warning.
bool Font::HasGlyph(char32_t code) const {
    return stbtt_FindGlyphIndex(&face_->info, static_cast<int>(code)) != 0;
}

// A missing character is cached as glyph 0, which Rasterize turns into a box when the face has no
// shape for it.
int Font::GlyphIndex(char32_t code) const {
    auto it = face_->glyphs.find(code);
    if (it != face_->glyphs.end()) return it->second;
    const int glyph = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(code));
    if (glyph == 0 && !IsControl(code) && face_->reported.insert(code).second) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(code));
        Log::Warning(kTag, family_ + " has no glyph for " + hex + "; drawing a box");
    }
    face_->glyphs.emplace(code, glyph);
    return glyph;
}

// Advances are cached per glyph in font units, so one entry serves all sizes. Bold adds 0.025 em
// on both sides, which is 2 pixels in total at size 40.
float Font::Advance(char32_t code, float size, bool bold) const {
    if (IsControl(code)) return 0;
    const int glyph = GlyphIndex(code);
    auto it = face_->advances.find(glyph);
    if (it == face_->advances.end()) {
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&face_->info, glyph, &advance, &bearing);
        it = face_->advances.emplace(glyph, advance).first;
    }
    const float grow = bold ? 2 * kBoldStrength * size : 0;
    return static_cast<float>(it->second) * face_->emScale * size + grow;
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    const int a = GlyphIndex(left), b = GlyphIndex(right);
    // The left glyph takes the upper half, so "AV" and "VA" have separate entries.
    const uint64_t key = (static_cast<uint64_t>(a) << 32) | static_cast<uint32_t>(b);
    auto it = face_->kerning.find(key);
    if (it == face_->kerning.end()) {
        it = face_->kerning.emplace(key, stbtt_GetGlyphKernAdvance(&face_->info, a, b)).first;
    }
    return static_cast<float>(it->second) * face_->emScale * size;
}

// The font's negative descent is returned as a positive distance. For a frame of 0.88 and 0.12 em
// at size 20, ascent is 17.6 and descent 2.4; with no declared gap, 0.2 × 20 = 4 is added, so
// lines are 24 apart.
LineMetrics Font::Line(float size) const {
    const float scale = face_->emScale * size;
    LineMetrics m;
    m.ascent = static_cast<float>(face_->ascent) * scale;
    m.descent = static_cast<float>(-face_->descent) * scale;
    m.lineGap = face_->lineGap > 0 ? static_cast<float>(face_->lineGap) * scale
                                   : kDefaultLineGap * (m.ascent + m.descent);
    return m;
}

// Pixels added on each side, at least one: size 12 gives 0.3, which rounds to 0 and is raised to
// 1, while size 80 gives 2.
int Font::BoldGrowth(int pixelSize) {
    return std::max(1,
                    static_cast<int>(std::lround(static_cast<float>(pixelSize) * kBoldStrength)));
}

GlyphBitmap Font::Rasterize(int glyph, int pixelSize) const {
    GlyphBitmap bitmap;
    const float scale = face_->emScale * static_cast<float>(std::max(pixelSize, 1));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&face_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 > x0 && y1 > y0) {
        bitmap.width = x1 - x0;
        bitmap.height = y1 - y0;
        bitmap.left = x0;
        // The box's y grows downwards from the baseline: y0 = -15 and y1 = 3 make 18 rows, the top
        // one 15 above the baseline.
        bitmap.top = -y0;
        bitmap.coverage.assign(static_cast<size_t>(bitmap.width) * bitmap.height, 0);
        stbtt_MakeGlyphBitmap(&face_->info, bitmap.coverage.data(), bitmap.width, bitmap.height,
                              bitmap.width, scale, scale, glyph);
        return bitmap;
    }
    if (glyph != 0) return bitmap;  // a blank glyph (a space)
    // .notdef without a shape: a hollow box 0.5 em wide, 0.7 em tall, standing on the baseline.
    const int w = std::max(3, pixelSize / 2), h = std::max(3, pixelSize * 7 / 10);
    const int stroke = std::max(1, pixelSize / 16);
    bitmap.width = w, bitmap.height = h, bitmap.left = std::max(1, pixelSize / 16), bitmap.top = h;
    bitmap.coverage.assign(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool edge = x < stroke || y < stroke || x >= w - stroke || y >= h - stroke;
            if (edge) bitmap.coverage[static_cast<size_t>(y) * w + x] = 255;
        }
    }
    return bitmap;
}

}  // namespace engine
