// Values a page keeps for its parts across their rebuilds (a list's first
// visible item), by key. One store per route; it lives as long as the route.
#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

namespace qorvi::navigator {

class PageStateStore final {
public:
  [[nodiscard]] QVariant read(const QString& key) const { return _values.value(key); }
  void write(const QString& key, QVariant value) { _values.insert(key, std::move(value)); }
  [[nodiscard]] bool contains(const QString& key) const { return _values.contains(key); }
  void remove(const QString& key) { _values.remove(key); }

private:
  QHash<QString, QVariant> _values;
};

}  // namespace qorvi::navigator
