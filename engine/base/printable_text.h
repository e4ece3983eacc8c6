#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Outside text made fit to quote in one log line: control bytes and every byte outside
// printable ASCII become '?', so nothing reaches the terminal as an escape; text longer than
// `maxLength` is cut there and ends in "...".
std::string PrintableExcerpt(std::string_view text, std::size_t maxLength = 80);

}  // namespace engine
