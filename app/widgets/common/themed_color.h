// A colour parameter of a component: a fixed colour, a palette colour by name,
// or a rule over the theme. Components resolve it at paint time, so a theme
// change recolours them without being rebuilt.
#pragma once

#include "app_theme/color_type.h"

#include <QColor>
#include <functional>

namespace qorvi::theme {
class AppTheme;
class CustomColor;
}  // namespace qorvi::theme

namespace qorvi::ui {

class ThemedColor final {
public:
  using Rule = std::function<QColor(const theme::AppTheme&)>;

  // No colour: resolve() gives an invalid QColor and callers use their default.
  ThemedColor() = default;

  [[nodiscard]] static ThemedColor fixed(const QColor& color);
  [[nodiscard]] static ThemedColor named(theme::ColorType type);
  // A member of the palette, for the ones ColorType does not name (`secondary`).
  [[nodiscard]] static ThemedColor member(QColor theme::CustomColor::* field);
  [[nodiscard]] static ThemedColor rule(Rule rule);

  [[nodiscard]] bool isSet() const { return static_cast<bool>(_rule); }
  [[nodiscard]] QColor resolve(const theme::AppTheme& theme) const;
  // This colour when set, else `fallback`.
  [[nodiscard]] QColor resolveOr(const theme::AppTheme& theme, const ThemedColor& fallback) const;

private:
  explicit ThemedColor(Rule rule) : _rule(std::move(rule)) {}
  Rule _rule;
};

}  // namespace qorvi::ui
