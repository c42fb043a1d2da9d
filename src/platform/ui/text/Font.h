// Font: a TrueType or OpenType (CFF) face read with stb_truetype — character lookup, metrics
// for layout, and coverage bitmaps for the glyph atlas it owns.
//
// Fonts are content: `Resources::Load<Font>("Fonts/Title")` opens assets/Fonts/Title.ttf
// (.otf, .ttc). A Text without a font, or whose font is missing, uses Font::Default(): the
// system's Noto Sans CJK, Simplified Chinese face, Bold, which covers the game's English and
// Chinese texts. In a font collection (.ttc) the face is chosen by family name, never by a
// fixed index, because the order of faces differs between releases of a collection.
//
// A character the face lacks is drawn as the face's .notdef glyph (a box when that is empty)
// and logged once per code point. The whole file stays in memory while the font lives.
//
// Depends on: stb_truetype (in the .cpp), GlyphMetrics, FontAtlas, Log, Resources.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/text/GlyphMetrics.h"

namespace engine {

class FontAtlas;

/// A glyph's coverage at one pixel size: one byte per pixel, rows top first.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;  ///< pixels from the pen to the bitmap's left edge
    int top = 0;   ///< pixels from the baseline up to the bitmap's top edge
    std::vector<uint8_t> coverage;
};

class Font : public GlyphMetrics {
public:
    /// Opens a font file. In a collection, the face whose family name is `family`; without
    /// one, the first face whose family ends in " SC" (Simplified Chinese), else the first.
    /// Null, logged under "Font", when the file cannot be read or holds no usable face.
    static std::shared_ptr<Font> LoadFile(const std::filesystem::path& file,
                                          std::string_view family = {});
    /// The game's default font (Noto Sans CJK SC Bold from the system, Regular when Bold is
    /// missing), opened on first use and kept for the process. Null when no font file can be
    /// opened; that is logged once, and texts then draw nothing.
    static std::shared_ptr<const Font> Default();
    /// Replaces the files Default() tries, in order, and forgets the opened default (tests).
    /// An empty list restores the built-in system paths.
    static void SetDefaultFiles(std::vector<std::filesystem::path> files);
    /// The font a Text names: the content font at resource path `path` ("Fonts/Title"), or the
    /// default when the path is empty or names no font (a missing path is logged once by
    /// Resources). Null only when the default cannot be opened either.
    static std::shared_ptr<const Font> Find(std::string_view path);

    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Family and style as the file names them ("Noto Sans CJK SC", "Bold").
    const std::string& familyName() const { return family_; }
    const std::string& styleName() const { return style_; }
    /// Index of the face inside its file (0 for single-face files).
    int faceIndex() const { return faceIndex_; }

    /// True when the face has a glyph of its own for `code`.
    bool HasGlyph(char32_t code) const;
    /// The face's glyph for `code`; 0 (.notdef) when missing, which is logged once per code.
    int GlyphIndex(char32_t code) const;

    float Advance(char32_t code, float size, bool bold) const override;
    float Kerning(char32_t left, char32_t right, float size) const override;
    LineMetrics Line(float size) const override;

    /// Rasterises glyph `glyph` at `pixelSize` (em size in pixels). The .notdef glyph comes out
    /// as a hollow box when the face draws nothing for it.
    GlyphBitmap Rasterize(int glyph, int pixelSize) const;
    /// Pixels each side of a stroke grows by when drawn bold at `pixelSize` (at least 1).
    static int BoldGrowth(int pixelSize);

    /// The atlas this font's glyphs are drawn from (owned by the font, lives as long).
    FontAtlas& atlas() const { return *atlas_; }

private:
    struct Face;
    Font();

    std::unique_ptr<Face> face_;
    std::unique_ptr<FontAtlas> atlas_;
    std::string family_;
    std::string style_;
    int faceIndex_ = 0;
};

}  // namespace engine
