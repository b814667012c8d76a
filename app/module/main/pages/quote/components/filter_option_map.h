// The choices of one section of a quote centre filter panel, in insertion
// order: a choice key and the function that gives its label in the current
// language (so a language switch shows at the next paint). Setting a key
// already present replaces its label and keeps its place.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace qorvi::module::main {

struct FilterOption {
  QString key;
  std::function<QString()> label;
};

class FilterOptionMap final {
public:
  void set(const QString& key, std::function<QString()> label) {
    for (FilterOption& o : _entries) {
      if (o.key == key) {
        o.label = std::move(label);
        return;
      }
    }
    _entries.push_back({key, std::move(label)});
  }
  // A fixed text (a server's name).
  void setText(const QString& key, const QString& text) {
    set(key, [text] { return text; });
  }
  void clear() { _entries.clear(); }

  [[nodiscard]] const std::vector<FilterOption>& entries() const { return _entries; }
  [[nodiscard]] int size() const { return static_cast<int>(_entries.size()); }
  [[nodiscard]] bool contains(const QString& key) const {
    for (const FilterOption& o : _entries) {
      if (o.key == key) return true;
    }
    return false;
  }
  [[nodiscard]] QString labelOf(const QString& key) const {
    for (const FilterOption& o : _entries) {
      if (o.key == key) return o.label ? o.label() : QString();
    }
    return {};
  }
  [[nodiscard]] QStringList keys() const {
    QStringList out;
    for (const FilterOption& o : _entries) out << o.key;
    return out;
  }

private:
  std::vector<FilterOption> _entries;
};

}  // namespace qorvi::module::main
