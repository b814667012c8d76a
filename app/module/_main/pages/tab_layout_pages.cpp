#include "app/module/_main/pages/tab_layout_pages.h"

namespace qorvi::module::main2 {

TabLayoutPages& TabLayoutPages::shared() {
  static TabLayoutPages pages;
  return pages;
}

void TabLayoutPages::registerPage(const QString& key, Factory factory) {
  if (!factory) {
    _pages.erase(key);
    return;
  }
  _pages[key] = std::move(factory);
}

TabLayoutPages::Factory TabLayoutPages::page(const QString& key) const {
  const auto it = _pages.find(key);
  return it == _pages.end() ? Factory() : it->second;
}

QWidget* TabLayoutPages::build(const QString& key, QWidget* parent) const {
  const Factory factory = page(key);
  return factory ? factory(parent) : nullptr;
}

QStringList TabLayoutPages::keys() const {
  QStringList out;
  for (const auto& [key, factory] : _pages) out << key;
  return out;
}

}  // namespace qorvi::module::main2
