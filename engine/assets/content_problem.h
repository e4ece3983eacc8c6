#pragma once

#include <string>

namespace engine {

// One thing wrong (or worth a warning) in a content file.
struct ContentProblem {
  std::string file;     // relative to the content folder, e.g. "templates/Cube.json"
  std::string pointer;  // JSON pointer of the faulty value; "" is the whole file
  std::string message;
  bool warning = false;

  // "FILE: /json/pointer: what is wrong" (the whole file shows as "/").
  std::string Format() const;
};

}  // namespace engine
