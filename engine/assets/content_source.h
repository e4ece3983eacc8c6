#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where content files come from: a folder on disk, or files held in memory (tests). Paths are
// relative, with "/" between names ("templates/Cube.json").
class ContentSource {
 public:
  virtual ~ContentSource() = default;
  // False, with the reason in `error`, when the file cannot be read.
  virtual bool Read(const std::string& path, std::vector<uint8_t>& bytes,
                    std::string& error) const = 0;
  // Every file below `folder`, recursively, as paths relative to the content root, sorted.
  virtual std::vector<std::string> List(const std::string& folder) const = 0;
  // A description for messages ("content folder /x/content").
  virtual std::string Describe() const = 0;
};

// Files below one folder; nothing outside it is ever read (links that lead out are refused).
class DirectorySource final : public ContentSource {
 public:
  explicit DirectorySource(std::filesystem::path root);
  bool Read(const std::string& path, std::vector<uint8_t>& bytes,
            std::string& error) const override;
  std::vector<std::string> List(const std::string& folder) const override;
  std::string Describe() const override;
  const std::filesystem::path& root() const { return m_root; }

 private:
  std::filesystem::path m_root;
};

class MemorySource final : public ContentSource {
 public:
  void Add(std::string path, std::string_view text);
  void Add(std::string path, std::vector<uint8_t> bytes);
  bool Read(const std::string& path, std::vector<uint8_t>& bytes,
            std::string& error) const override;
  std::vector<std::string> List(const std::string& folder) const override;
  std::string Describe() const override { return "content in memory"; }

 private:
  std::map<std::string, std::vector<uint8_t>> m_files;
};

// Largest content file read, in bytes.
inline constexpr uintmax_t kMaxContentFileSize = 64u << 20;

}  // namespace engine
