#include "engine/assets/content_check.h"

#include <string>

#include "engine/assets/asset_store.h"
#include "engine/assets/read_context.h"
#include "engine/base/printable_text.h"

namespace engine {
namespace {

// The asset name of `path` under `folder` with `extension`, or "" (with a warning) otherwise.
std::string NameOf(const std::string& path, const std::string& folder, const std::string& extension,
                   std::vector<ContentProblem>& warnings) {
  const std::string prefix = folder + "/";
  if (!path.ends_with(extension)) {
    warnings.push_back({path, "", "ignored: not a " + extension + " file", true});
    return {};
  }
  // The path must start with the prefix; only its ending was tested. For "scenes/town/inn.json"
  // that is 20 - 7 - 5 = 8 characters from position 7: "town/inn".
  std::string name = path.substr(prefix.size(), path.size() - prefix.size() - extension.size());
  if (!AssetStore::IsValidName(name)) {
    warnings.push_back({path, "", "ignored: the name is not a valid content name", true});
    return {};
  }
  return name;
}

}  // namespace

int ContentReport::errorCount() const {
  int count = 0;
  for (const ContentProblem& problem : problems) count += problem.warning ? 0 : 1;
  return count;
}

void ContentReport::Print(std::ostream& out) const {
  // Problems quote the content's own strings, whose control bytes must not reach a terminal.
  const auto line = [](const ContentProblem& problem) {
    return PrintableExcerpt(problem.Format(), std::string::npos);
  };
  for (const ContentProblem& problem : problems) {
    if (problem.warning) out << "warning: " << line(problem) << '\n';
  }
  if (!ok()) {
    for (const ContentProblem& problem : problems) {
      if (!problem.warning) out << line(problem) << '\n';
    }
    return;
  }
  out << "content OK: " << scenes << " scenes, " << templates << " templates, " << pictures
      << " pictures, " << sprites << " sprites, " << dataAssets << " data assets\n";
}

ContentReport CheckContent(AssetStore& store) {
  ContentReport report;
  std::vector<ContentProblem> listing;
  // The result is not needed: after a failure the default settings stay and the other content is
  // still checked.
  store.LoadProject();
  for (const std::string& path : store.source().List("data")) {
    const std::string name = NameOf(path, "data", ".json", listing);
    if (!name.empty() && store.LoadData(name)) ++report.dataAssets;
  }
  for (const std::string& path : store.source().List("templates")) {
    const std::string name = NameOf(path, "templates", ".json", listing);
    if (!name.empty() && store.LoadTemplate(name)) ++report.templates;
  }
  for (const std::string& path : store.source().List("scenes")) {
    const std::string name = NameOf(path, "scenes", ".json", listing);
    if (!name.empty() && store.LoadScene(name)) ++report.scenes;
  }
  for (const std::string& path : store.source().List("pictures")) {
    const std::string name = NameOf(path, "pictures", ".png", listing);
    if (!name.empty() && store.LoadPicture(name)) ++report.pictures;
  }
  for (const std::string& path : store.source().List("sprites")) {
    const std::string name = NameOf(path, "sprites", ".png", listing);
    if (!name.empty() && store.LoadSprite(name)) ++report.sprites;
  }
  report.problems = listing;
  // Taken after the last load, and from the store's whole list, so problems from loads before this
  // call are included too.
  report.problems.insert(report.problems.end(), store.problems().begin(), store.problems().end());
  return report;
}

}  // namespace engine
