#include "app_theme/theme_type.h"

#include <algorithm>
#include <utility>

namespace qorvi::theme {

namespace {

// Insertion-ordered; a handful of entries, so a vector is the fastest map.
std::vector<std::pair<QString, const ThemeType*>>& registry() {
  static std::vector<std::pair<QString, const ThemeType*>> r;
  return r;
}

const ThemeType*& current() {
  static const ThemeType* type = nullptr;
  return type;
}

}  // namespace

ThemeType::ThemeType(QString name) : _name(std::move(name)) {
  auto& r = registry();
  const bool taken = std::any_of(r.begin(), r.end(), [&](const auto& e) { return e.first == _name; });
  if (!taken) r.emplace_back(_name, this);
}

ThemeType::~ThemeType() {
  // A kind that goes away must not be found any more.
  auto& r = registry();
  r.erase(std::remove_if(r.begin(), r.end(), [this](const auto& e) { return e.second == this; }), r.end());
  if (current() == this) current() = nullptr;
}

const ThemeType* ThemeType::from(const std::optional<QString>& name) {
  if (!name) return nullptr;
  for (const auto& [key, type] : registry()) {
    if (key == *name) return type;
  }
  return nullptr;
}

std::vector<const ThemeType*> ThemeType::supportTheme() {
  std::vector<const ThemeType*> out;
  for (const auto& e : registry()) out.push_back(e.second);
  return out;
}

const ThemeType* currentThemeType() { return current(); }

void setCurrentThemeType(const ThemeType* type) { current() = type; }

QString currentThemeTypeName() { return current() ? current()->name() : kWhiteThemeName; }

}  // namespace qorvi::theme
