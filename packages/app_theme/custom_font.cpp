#include "app_theme/custom_font.h"

namespace qorvi::theme {

namespace {

TextStyle style(int size, std::optional<int> weight, qreal height, std::optional<QColor> color) {
  TextStyle s;
  s.pixelSize = size;
  s.weight = weight;
  s.height = height;
  s.color = color;
  return s;
}

constexpr int kRegular = 400;
constexpr int kBold = 700;

}  // namespace

TextStyle CustomFont::title(std::optional<QColor> color) const { return style(24, std::nullopt, 1.5, color); }

TextStyle CustomFont::primaryContent(bool bold, std::optional<QColor> color) const {
  return style(15, bold ? kBold : kRegular, 22.0 / 15.0, color);
}

TextStyle CustomFont::secondaryContent(std::optional<QColor> color) const {
  return style(14, kRegular, 20.0 / 14.0, color);
}

TextStyle CustomFont::tertiaryContent(std::optional<QColor> color) const {
  return style(13, kRegular, 18.0 / 13.0, color);
}

TextStyle CustomFont::remarks(std::optional<QColor> color, bool bold) const {
  return style(12, bold ? kBold : kRegular, 16.0 / 12.0, color);
}

TextStyle CustomFont::emphasize(std::optional<QColor> color) const { return style(16, kRegular, 1.5, color); }

const std::shared_ptr<const CustomFont>& lightFont() {
  static const std::shared_ptr<const CustomFont> font = std::make_shared<LightFont>();
  return font;
}

const std::shared_ptr<const CustomFont>& darkFont() {
  static const std::shared_ptr<const CustomFont> font = std::make_shared<DarkFont>();
  return font;
}

}  // namespace qorvi::theme
