#include "app/widgets/common/themed_color.h"

#include "app_theme/app_theme.h"

namespace qorvi::ui {

ThemedColor ThemedColor::fixed(const QColor& color) {
  return ThemedColor([color](const theme::AppTheme&) { return color; });
}

ThemedColor ThemedColor::named(theme::ColorType type) {
  return ThemedColor([type](const theme::AppTheme& t) { return theme::toColor(type, t.color()); });
}

ThemedColor ThemedColor::member(QColor theme::CustomColor::* field) {
  return ThemedColor([field](const theme::AppTheme& t) { return t.color().*field; });
}

ThemedColor ThemedColor::rule(Rule rule) { return ThemedColor(std::move(rule)); }

QColor ThemedColor::resolve(const theme::AppTheme& theme) const { return _rule ? _rule(theme) : QColor(); }

QColor ThemedColor::resolveOr(const theme::AppTheme& theme, const ThemedColor& fallback) const {
  return isSet() ? resolve(theme) : fallback.resolve(theme);
}

}  // namespace qorvi::ui
