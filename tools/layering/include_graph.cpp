#include "layering/include_graph.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace qorvi::layering {

namespace fs = std::filesystem;

namespace {

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string stemPath(const std::string& path) {
  const auto dot = path.rfind('.');
  const auto slash = path.rfind('/');
  return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path : path.substr(0, dot);
}

struct Include {
  int line = 0;
  std::string path;
  bool angled = false;
};

// The target of every `#include "…"` and `#include <…>` line, with its line
// number: a project header named in brackets is found on the same include
// paths, so it obeys the same rule.
std::vector<Include> includesOf(const fs::path& file) {
  std::vector<Include> out;
  std::ifstream in(file);
  std::string text;
  int number = 0;
  bool inComment = false;
  while (std::getline(in, text)) {
    ++number;
    std::size_t i = 0;
    if (inComment) {
      const auto end = text.find("*/");
      if (end == std::string::npos) continue;
      inComment = false;
      i = end + 2;
    }
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (text.compare(i, 2, "/*") == 0) {
      inComment = text.find("*/", i + 2) == std::string::npos;
      continue;
    }
    if (i >= text.size() || text[i] != '#') continue;
    ++i;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (text.compare(i, 7, "include") != 0) continue;
    i += 7;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i >= text.size() || (text[i] != '"' && text[i] != '<')) continue;
    const bool angled = text[i] == '<';
    const auto close = text.find(angled ? '>' : '"', i + 1);
    if (close == std::string::npos) continue;
    out.push_back(Include{number, text.substr(i + 1, close - i - 1), angled});
  }
  return out;
}

}  // namespace

Manifest readManifest(std::istream& in) {
  Manifest manifest;
  Target* current = nullptr;
  std::string line;
  while (std::getline(in, line)) {
    const auto space = line.find(' ');
    if (space == std::string::npos) continue;
    const std::string kind = line.substr(0, space);
    const std::string value = line.substr(space + 1);
    if (kind == "target") {
      current = &manifest[value];
    } else if (current != nullptr && kind == "source") {
      current->sources.push_back(value);
    } else if (current != nullptr && kind == "dep") {
      current->deps.push_back(value);
    }
  }
  return manifest;
}

std::optional<Manifest> readManifestFile(const fs::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  return readManifest(in);
}

std::string describe(const Violation& v) {
  std::ostringstream out;
  out << v.file << ':' << v.line << ": includes " << (v.angled ? '<' : '"') << v.include << (v.angled ? '>' : '"');
  if (v.fromTarget.empty()) {
    out << ", but no target owns " << v.file;
  } else if (v.toTarget.empty()) {
    out << ", which no target owns";
  } else {
    out << " (" << v.toTarget << "), which " << v.fromTarget << " does not link";
  }
  return out.str();
}

std::string describeCycle(const std::vector<std::string>& cycle) {
  std::string out = "cycle:";
  for (std::size_t i = 0; i < cycle.size(); ++i) out += (i == 0 ? " " : " -> ") + cycle[i];
  return out;
}

IncludeGraph::IncludeGraph(Manifest manifest, fs::path root) : _manifest(std::move(manifest)), _root(std::move(root)) {
  for (const auto& [name, target] : _manifest) {
    for (const std::string& source : target.sources) {
      _listedBy.emplace(source, name);
      ++_folderTargets[folderOf(source)][name];
    }
  }
  for (const auto& [name, target] : _manifest) {
    std::set<std::string>& reach = _reach[name];
    std::vector<std::string> pending(target.deps.begin(), target.deps.end());
    while (!pending.empty()) {
      const std::string next = pending.back();
      pending.pop_back();
      if (!reach.insert(next).second) continue;
      if (const auto it = _manifest.find(next); it != _manifest.end()) {
        pending.insert(pending.end(), it->second.deps.begin(), it->second.deps.end());
      }
    }
  }
}

std::string IncludeGraph::ownerOf(const std::string& file) const {
  if (const auto it = _listedBy.find(file); it != _listedBy.end()) return it->second;
  const std::string stem = stemPath(file);
  for (const char* ext : {".cpp", ".h", ".cc", ".c"}) {
    if (const auto it = _listedBy.find(stem + ext); it != _listedBy.end()) return it->second;
  }
  for (const auto& [reserved, owner] : _reserved) {
    if (file.starts_with(reserved + '/')) return owner;
  }
  for (std::string folder = folderOf(file);; folder = folderOf(folder)) {
    if (const auto it = _folderTargets.find(folder); it != _folderTargets.end()) {
      const auto best = std::max_element(it->second.begin(), it->second.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
      return best->first;
    }
    if (folder.empty()) return {};
  }
}

void IncludeGraph::reserveFolder(std::string folder, std::string target) {
  _reserved[std::move(folder)] = std::move(target);
}

bool IncludeGraph::links(const std::string& from, const std::string& to) const {
  const auto it = _reach.find(from);
  return it != _reach.end() && it->second.contains(to);
}

std::vector<std::vector<std::string>> IncludeGraph::cycles() const {
  // A target is on a cycle when it reaches itself; the cycle's members are
  // the targets it reaches that reach it back. Each cycle is reported once,
  // from its smallest member, along the shortest path round.
  std::vector<std::vector<std::string>> out;
  std::set<std::string> reported;
  for (const auto& [name, reach] : _reach) {
    if (!reach.contains(name) || reported.contains(name)) continue;
    std::set<std::string> members{name};
    for (const std::string& other : reach) {
      if (links(other, name)) members.insert(other);
    }
    reported.insert(members.begin(), members.end());
    // Breadth-first from the smallest member back to itself, inside the cycle.
    const std::string& start = *members.begin();
    std::map<std::string, std::string> cameFrom;
    std::vector<std::string> frontier{start};
    bool closed = false;
    std::string last;
    while (!frontier.empty() && !closed) {
      std::vector<std::string> next;
      for (const std::string& at : frontier) {
        const auto it = _manifest.find(at);
        if (it == _manifest.end()) continue;
        for (const std::string& dep : it->second.deps) {
          if (!members.contains(dep)) continue;
          if (dep == start) {
            closed = true;
            last = at;
            break;
          }
          if (cameFrom.emplace(dep, at).second) next.push_back(dep);
        }
        if (closed) break;
      }
      frontier = std::move(next);
    }
    std::vector<std::string> cycle{start};
    for (std::string at = last; at != start; at = cameFrom.at(at)) cycle.push_back(at);
    std::reverse(cycle.begin() + 1, cycle.end());
    cycle.push_back(start);
    out.push_back(std::move(cycle));
  }
  return out;
}

std::optional<std::string> IncludeGraph::resolve(const std::string& includer, const std::string& include,
                                                 bool angled) const {
  const std::string folder = folderOf(includer);
  // The include paths every target has: the including file's folder (for a
  // quoted include only), the project root and packages/.
  std::vector<std::string> candidates;
  if (!angled) candidates.push_back(folder.empty() ? include : folder + '/' + include);
  candidates.push_back(include);
  candidates.push_back("packages/" + include);
  for (const std::string& candidate : candidates) {
    const fs::path normal = fs::path(candidate).lexically_normal();
    if (fs::is_regular_file(_root / normal)) return normal.generic_string();
  }
  return std::nullopt;
}

std::vector<Violation> IncludeGraph::check(const std::vector<std::string>& folders) const {
  std::vector<Violation> out;
  for (const std::string& folder : folders) {
    if (!fs::is_directory(_root / folder)) continue;
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(_root / folder)) {
      const std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h" || ext == ".cc" || ext == ".c")) {
        files.push_back(fs::relative(entry.path(), _root).generic_string());
      }
    }
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
      const std::string from = ownerOf(file);
      for (const Include& include : includesOf(_root / file)) {
        const std::optional<std::string> target = resolve(file, include.path, include.angled);
        if (!target) continue;
        std::string to = ownerOf(*target);
        for (const auto& [reserved, owner] : _reserved) {
          if (target->starts_with(reserved + '/')) to = owner;
        }
        if (!from.empty() && !to.empty() && (to == from || links(from, to))) continue;
        out.push_back(Violation{file, include.line, include.path, from, to, include.angled});
      }
    }
  }
  return out;
}

}  // namespace qorvi::layering
