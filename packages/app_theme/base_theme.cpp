#include "app_theme/base_theme.h"

#include "app_theme/styles.h"

namespace qorvi::theme {

BaseTheme::BaseTheme(ThemeData data, std::shared_ptr<CustomColor> color, std::shared_ptr<const CustomFont> font)
    : _themeData(std::move(data)), _color(std::move(color)), _font(std::move(font)),
      _styles(std::make_shared<const Styles>(Styles::build(*_color))) {}

QPalette BaseTheme::qtPalette() const {
  const CustomColor& c = *_color;
  QPalette p;
  const QColor accent = _themeData.primary.value_or(c.primary);
  for (const auto group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::Window, _themeData.pageBackground);
    p.setColor(group, QPalette::WindowText, c.primaryText);
    p.setColor(group, QPalette::Base, c.contentBackground);
    p.setColor(group, QPalette::AlternateBase, c.hoverBackground);
    p.setColor(group, QPalette::Text, c.primaryText);
    p.setColor(group, QPalette::PlaceholderText, c.remarksText);
    p.setColor(group, QPalette::Button, c.contentBackground);
    p.setColor(group, QPalette::ButtonText, c.primaryText);
    p.setColor(group, QPalette::BrightText, c.buttonText);
    p.setColor(group, QPalette::ToolTipBase, c.panelBackground);
    p.setColor(group, QPalette::ToolTipText, c.primaryText);
    p.setColor(group, QPalette::Highlight, accent);
    p.setColor(group, QPalette::HighlightedText, c.buttonText);
    p.setColor(group, QPalette::Link, c.blue);
    p.setColor(group, QPalette::LinkVisited, c.blue);
    p.setColor(group, QPalette::Light, c.contentBackground);
    p.setColor(group, QPalette::Midlight, c.secondaryDivider);
    p.setColor(group, QPalette::Mid, _themeData.dividerColor);
    p.setColor(group, QPalette::Dark, _themeData.dividerColor);
    p.setColor(group, QPalette::Shadow, c.maskBackground);
  }
  p.setColor(QPalette::Disabled, QPalette::Window, _themeData.pageBackground);
  p.setColor(QPalette::Disabled, QPalette::Base, c.contentBackground);
  p.setColor(QPalette::Disabled, QPalette::Button, c.contentBackground);
  p.setColor(QPalette::Disabled, QPalette::WindowText, c.tertiaryText);
  p.setColor(QPalette::Disabled, QPalette::Text, c.tertiaryText);
  p.setColor(QPalette::Disabled, QPalette::ButtonText, c.tertiaryText);
  p.setColor(QPalette::Disabled, QPalette::PlaceholderText, c.remarksText);
  p.setColor(QPalette::Disabled, QPalette::Highlight, c.extra13);
  p.setColor(QPalette::Disabled, QPalette::HighlightedText, c.buttonText);
  return p;
}

}  // namespace qorvi::theme
