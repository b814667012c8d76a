// The layering rule, checked on the source tree: a file may include only
// headers of its own build target or of the targets that target links,
// directly or through others. The build writes who owns which source and who
// links whom (layers.txt); this reads it and every `#include "…"` and
// `#include <…>` of the checked folders that names a file of the tree, and
// lists each include that points up a layer, across to
// a sibling (one feature module into another, one area of the shared module
// library into an area it does not declare) or out of the map, and every
// cycle among the declared links. A folder can be reserved for one target.
#pragma once

#include <filesystem>
#include <istream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qorvi::layering {

struct Target {
  std::vector<std::string> sources;  // relative to the project, '/'-separated
  std::vector<std::string> deps;     // targets it links directly
};

using Manifest = std::map<std::string, Target>;

// "target <name>", then its "source <path>" and "dep <name>" lines.
[[nodiscard]] Manifest readManifest(std::istream& in);
[[nodiscard]] std::optional<Manifest> readManifestFile(const std::filesystem::path& file);

struct Violation {
  std::string file;     // the including file, relative to the project
  int line = 0;
  std::string include;  // as written
  std::string fromTarget;
  std::string toTarget;  // empty when the included file has no owner
  bool angled = false;   // written <…> rather than "…"

  friend bool operator==(const Violation&, const Violation&) = default;
};

// "app/core/x.cpp:12: includes \"app/widgets/y.h\" (app_widgets), which app_core does not link"
[[nodiscard]] std::string describe(const Violation& v);
// "cycle: app_utils_a -> app_utils_b -> app_utils_a"
[[nodiscard]] std::string describeCycle(const std::vector<std::string>& cycle);

class IncludeGraph final {
public:
  IncludeGraph(Manifest manifest, std::filesystem::path root);

  // The target a file belongs to: the one listing it; else the one listing a
  // source of the same name beside it (x.h with x.cpp); else the one its
  // reserved folder names; else the one listing most sources in the nearest
  // folder above it. Empty when none does.
  [[nodiscard]] std::string ownerOf(const std::string& file) const;
  // The files under `folder` are `target`'s alone: an include of one of them
  // counts as an include of `target`, whichever target lists the file, so
  // nothing below it reaches into the folder (the composition root's).
  void reserveFolder(std::string folder, std::string target);

  // Whether `from` links `to`, directly or through other targets.
  [[nodiscard]] bool links(const std::string& from, const std::string& to) const;

  // Every cycle among the declared links, once each: the targets along it,
  // starting from the smallest name, with that name repeated at the end.
  [[nodiscard]] std::vector<std::vector<std::string>> cycles() const;

  // Every include of the files under `folders` (relative to the root) that
  // breaks the rule. Includes that name no file of the tree (system and
  // generated headers) are not checked.
  [[nodiscard]] std::vector<Violation> check(const std::vector<std::string>& folders) const;

private:
  [[nodiscard]] std::optional<std::string> resolve(const std::string& includer, const std::string& include,
                                                   bool angled) const;

  Manifest _manifest;
  std::filesystem::path _root;
  std::map<std::string, std::string> _listedBy;                      // source -> target
  std::map<std::string, std::map<std::string, int>> _folderTargets;  // folder -> target -> sources there
  std::map<std::string, std::set<std::string>> _reach;               // target -> everything it links
  std::map<std::string, std::string> _reserved;                      // folder -> the one target of it
};

}  // namespace qorvi::layering
