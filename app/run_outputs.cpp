#include "app/run_outputs.h"

#include "engine/base/log.h"

namespace app {
namespace {

std::filesystem::path Resolved(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  return error ? path.lexically_normal() : resolved;
}

// Whether two paths name one file, as far as their folders and names tell.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  return Resolved(a) == Resolved(b);
}

}  // namespace

OutputFile::OutputFile(std::string option, std::filesystem::path path)
    : m_option(std::move(option)), m_path(std::move(path)) {}

bool OutputFile::Open() {
  std::string error;
  if (m_file.Open(m_path, error)) return true;
  LogProblem(error);
  return false;
}

bool OutputFile::Commit() {
  std::string error;
  if (m_file.Commit(error)) return true;
  LogProblem(error);
  return false;
}

void OutputFile::LogProblem(const std::string& problem) const {
  engine::Log::Error(m_option + ": cannot write " + m_path.string() + ": " + problem);
}

bool RunOutputs::Open(const ProgramOptions& options) {
  const auto open = [](std::optional<OutputFile>& output, const char* option,
                       const std::optional<std::filesystem::path>& path) {
    if (!path) return true;
    output.emplace(option, *path);
    return output->Open();
  };
  if (options.record && options.report && SameFile(*options.record, *options.report)) {
    engine::Log::Error("--report: cannot write " + options.report->string() +
                       ": --record writes it too");
    return false;
  }
  // Every path is tried, so that one run names every bad one.
  const bool recordOpen = open(record, "--record", options.record);
  const bool reportOpen = open(report, "--report", options.report);
  const bool screenshotOpen = open(screenshot, "--screenshot", options.screenshot);
  return recordOpen && reportOpen && screenshotOpen;
}

}  // namespace app
