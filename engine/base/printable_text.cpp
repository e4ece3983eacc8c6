/*
 * Limits the length first and then replaces bytes in place, so each byte of a multi-byte character
 * becomes its own '?'.
 */
#include "engine/base/printable_text.h"

namespace engine {

std::string PrintableExcerpt(std::string_view text, std::size_t maxLength) {
  const bool cut = text.size() > maxLength;
  std::string shown(cut ? text.substr(0, maxLength) : text);
  for (char& c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f) c = '?';
  }
  // The dots come on top of the limit: cut text is maxLength + 3 characters long.
  if (cut) shown += "...";
  return shown;
}

}  // namespace engine
