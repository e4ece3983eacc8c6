#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A TrueType font: metrics for laying out text at any size, and glyph images for drawing.
// Metrics scale linearly with the size (no hinting), so a text measures the same in a window
// of any size and headless; glyph images are made at the pixel size they are drawn at.
class Font {
 public:
  // DejaVu Sans Bold, found through fontconfig; nullptr, logged once, when the system has no
  // usable font. Loaded once per process.
  static std::shared_ptr<Font> Default();
  // nullptr, with the reason in `error`, when the file is not a font FreeType can read.
  static std::shared_ptr<Font> Load(const std::string& path, std::string& error);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& path() const { return m_path; }

  // At a size of `size` pixels (the em size), all in pixels.
  float Ascender(float size) const { return m_ascender * size; }
  float Descender(float size) const { return m_descender * size; }  // negative, below the line
  float LineHeight(float size) const { return m_lineHeight * size; }
  float Advance(char32_t codepoint, float size);
  float Kerning(char32_t left, char32_t right, float size) const;

  struct GlyphImage {
    int width = 0;
    int height = 0;
    int left = 0;                   // from the pen position to the image's left edge, pixels
    int top = 0;                    // from the baseline up to the image's top edge, pixels
    std::vector<uint8_t> coverage;  // width × height, top row first
  };
  // An anti-aliased image of the glyph at `pixelSize`; false for a glyph the font cannot draw.
  bool Rasterize(char32_t codepoint, int pixelSize, GlyphImage& image);

 private:
  struct State;
  Font(std::string path, std::unique_ptr<State> state);

  std::string m_path;
  std::unique_ptr<State> m_state;
  float m_ascender = 0.0f;
  float m_descender = 0.0f;
  float m_lineHeight = 0.0f;
  std::unordered_map<char32_t, float> m_advances;  // per em
};

// Decodes UTF-8; each malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
