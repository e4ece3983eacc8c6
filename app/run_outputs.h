#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "engine/services/atomic_file.h"

namespace app {

// One file a run writes, made as a temporary file before anything runs and put in place as the
// run ends. Its problems are logged under the option that names it.
class OutputFile {
 public:
  OutputFile(std::string option, std::filesystem::path path);

  // False, with the reason logged, when the file cannot be made.
  bool Open();
  void Write(std::string_view text) { m_file.Write(text); }
  // False, with the reason logged, when a write or putting the file in place failed.
  bool Commit();

 private:
  void LogProblem(const std::string& problem) const;

  std::string m_option;
  std::filesystem::path m_path;
  engine::AtomicFile m_file;
};

// The files of --record, --report and --screenshot, each present when its option is given.
struct RunOutputs {
  std::optional<OutputFile> record;
  std::optional<OutputFile> report;
  std::optional<OutputFile> screenshot;

  // Makes every output `options` names; false, with the problems logged, when one cannot be
  // made, so that a bad path is a usage error before anything runs or any file is touched.
  bool Open(const ProgramOptions& options);
};

}  // namespace app
