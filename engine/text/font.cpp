/*
 * Loads fonts through FreeType and turns codepoints into metrics and coverage images. Ascender,
 * descender, line height and advances are kept per em and multiplied by the requested size, while
 * Rasterize sets the face to a real pixel size. One face serves both paths, so the metric calls
 * read unscaled font units and do not depend on the size set last. Default asks fontconfig for a
 * file and passes it to Load. DecodeUtf8 stands apart and turns bytes into the codepoints the font
 * methods take.
 */
#include "engine/text/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <filesystem>

#include "engine/base/log.h"

namespace engine {
namespace {

// Starts FreeType on first use and keeps the result for the whole process. A failed start is kept
// as nullptr and not tried again.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) made = nullptr;
    return made;
  }();
  return library;
}

// The file fontconfig picks for `pattern`, or "" when it has none.
std::string FindFontFile(const char* pattern) {
  if (!FcInit()) return {};
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!wanted) {
    FcFini();
    return {};
  }
  // Both substitutions have to run before the match: they apply the configured rules and fill in
  // the properties the pattern leaves open.
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, wanted, &result);
  std::string path;
  if (match) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
      // The string belongs to `match`, so it is copied before the pattern is destroyed.
      path = reinterpret_cast<const char*>(file);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(wanted);
  // The lookup is the program's only use of fontconfig; its caches can go.
  FcFini();
  return path;
}

}  // namespace

// Owns the face. Load can return early at any point after creating the State, and the destructor
// releases whatever was opened.
struct Font::State {
  FT_Face face = nullptr;
  int pixelSize = 0;  // the size the face is set to
  ~State() {
    if (face) FT_Done_Face(face);
  }
};

Font::Font(std::string path, std::unique_ptr<State> state)
    : m_path(std::move(path)), m_state(std::move(state)) {
  FT_Face face = m_state->face;
  // Font units become fractions of the em here: an ascender of 1536 in a 2048-unit font is stored
  // as 0.75, which gives 15 pixels at size 20.
  const float em = static_cast<float>(face->units_per_EM > 0 ? face->units_per_EM : 2048);
  m_ascender = static_cast<float>(face->ascender) / em;
  m_descender = static_cast<float>(face->descender) / em;
  m_lineHeight = static_cast<float>(face->height) / em;
}

// Defined here because destroying `m_state` needs the complete State type, which the header only
// declares.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, std::string& error) {
  if (!Library()) {
    error = "FreeType cannot start";
    return nullptr;
  }
  auto state = std::make_unique<State>();
  if (FT_New_Face(Library(), path.c_str(), 0, &state->face) != 0 || !state->face) {
    // Leaves the State's destructor nothing to release.
    state->face = nullptr;
    error = "cannot read the font " + path;
    return nullptr;
  }
  // A bitmap-only font has no outlines to scale, so the per-em metrics would have no meaning.
  if (!FT_IS_SCALABLE(state->face)) {
    error = "the font " + path + " is not scalable";
    return nullptr;
  }
  FT_Select_Charmap(state->face, FT_ENCODING_UNICODE);
  // The constructor is private, which rules out std::make_shared.
  return std::shared_ptr<Font>(new Font(path, std::move(state)));
}

// The static holds a failure as well, so the search and its log line happen once.
std::shared_ptr<Font> Font::Default() {
  static std::shared_ptr<Font> font = [] {
    std::string path = FindFontFile("DejaVu Sans:style=Bold");
    const std::string fallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    if (path.empty() && std::filesystem::exists(fallback)) path = fallback;
    if (path.empty()) {
      Log::Error("no font found for the UI text (install fonts-dejavu-core); texts stay blank");
      return std::shared_ptr<Font>();
    }
    std::string error;
    std::shared_ptr<Font> loaded = Load(path, error);
    if (!loaded) Log::Error(error + "; texts stay blank");
    return loaded;
  }();
  return font;
}

float Font::Advance(char32_t codepoint, float size) {
  auto it = m_advances.find(codepoint);
  if (it == m_advances.end()) {
    FT_Face face = m_state->face;
    float advance = 0.0f;
    const FT_UInt index = FT_Get_Char_Index(face, codepoint);
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
      advance = static_cast<float>(face->glyph->advance.x) / static_cast<float>(face->units_per_EM);
    }
    it = m_advances.emplace(codepoint, advance).first;
  }
  return it->second * size;
}

// The adjustment to add between two neighbours, usually negative: -102.4 units would be -0.05 em
// in a 2048-unit font, or -1 pixel at size 20. Zero when the font has no kerning table or the
// lookup fails.
float Font::Kerning(char32_t left, char32_t right, float size) const {
  FT_Face face = m_state->face;
  if (!FT_HAS_KERNING(face)) return 0.0f;
  FT_Vector kern{0, 0};
  if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                     FT_KERNING_UNSCALED, &kern) != 0) {
    return 0.0f;
  }
  return static_cast<float>(kern.x) / static_cast<float>(face->units_per_EM) * size;
}

bool Font::Rasterize(char32_t codepoint, int pixelSize, GlyphImage& image) {
  FT_Face face = m_state->face;
  if (pixelSize < 1) return false;
  // The face remembers its size between calls, so it is set only on a change. After a failure the
  // old value stays recorded and the next call tries again.
  if (m_state->pixelSize != pixelSize) {
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    m_state->pixelSize = pixelSize;
  }
  const FT_UInt index = FT_Get_Char_Index(face, codepoint);
  // Light hinting sharpens the vertical stems without moving the advances.
  if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT) != 0) return false;
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  image.width = static_cast<int>(bitmap.width);
  image.height = static_cast<int>(bitmap.rows);
  image.left = face->glyph->bitmap_left;
  image.top = face->glyph->bitmap_top;
  image.coverage.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height), 0);
  for (int row = 0; row < image.height; ++row) {
    // `pitch` is the distance between rows in the bitmap and may exceed the width, so rows are
    // copied one by one into the tightly packed image. A glyph without ink gives an empty image
    // and still returns true.
    const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    std::copy_n(source, image.width,
                image.coverage.begin() + static_cast<ptrdiff_t>(row) * image.width);
  }
  return true;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t code = 0;
    // The lead byte tells how many continuation bytes follow and carries the top bits of the
    // codepoint.
    if (c < 0x80) {
      code = c;
    } else if ((c & 0xe0) == 0xc0) {
      extra = 1;
      code = c & 0x1f;
    } else if ((c & 0xf0) == 0xe0) {
      extra = 2;
      code = c & 0x0f;
    } else if ((c & 0xf8) == 0xf0) {
      extra = 3;
      code = c & 0x07;
    } else {
      out.push_back(0xfffd);
      ++i;
      continue;
    }
    // The text ends inside the sequence. Checking this first keeps the loop below within bounds.
    if (extra > 0 && i + static_cast<size_t>(extra) >= text.size()) {
      out.push_back(0xfffd);
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((next & 0xc0) != 0x80) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as
      // 0x20AC, the euro sign.
      code = (code << 6) | (next & 0x3f);
    }
    if (!ok) {
      out.push_back(0xfffd);
      // Skips only the lead byte, so a good character after it survives: C3 41 gives U+FFFD and
      // then 'A'.
      ++i;
      continue;
    }
    out.push_back(code);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

}  // namespace engine
