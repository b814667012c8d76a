// A built theme: the toolkit settings, the palette, the text styles and the
// component style tables of one theme kind.
#pragma once

#include "app_theme/custom_color.h"
#include "app_theme/custom_font.h"

#include <QColor>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace qorvi::theme {

struct Styles;

enum class Brightness { light, dark };

// What the toolkit takes from a theme: the application palette and font, the
// look of scroll bars, dividers, text cursors and bars.
struct ThemeData {
  Brightness brightness = Brightness::light;
  QString fontFamily;
  // Families every default text style falls back to; empty: the toolkit's.
  QStringList textFallback;
  QColor pageBackground;
  std::optional<QColor> primary;
  QColor splashColor{Qt::transparent};
  QColor highlightColor{Qt::transparent};
  QColor dividerColor;
  std::optional<qreal> dividerThickness;
  QColor cursorColor;
  QColor appBarBackground;
  QColor appBarForeground;
  QColor scrollbarThumb;
  QColor scrollbarTrack;
  QColor bottomSheetBackground;
};

class BaseTheme {
public:
  BaseTheme(ThemeData data, std::shared_ptr<CustomColor> color, std::shared_ptr<const CustomFont> font);
  virtual ~BaseTheme() = default;

  [[nodiscard]] const ThemeData& themeData() const { return _themeData; }
  [[nodiscard]] CustomColor& color() const { return *_color; }
  [[nodiscard]] const std::shared_ptr<CustomColor>& sharedColor() const { return _color; }
  [[nodiscard]] const CustomFont& font() const { return *_font; }
  // Built from the palette with the theme.
  [[nodiscard]] const Styles& styles() const { return *_styles; }

  // The widget palette of this theme, for the Fusion style.
  [[nodiscard]] QPalette qtPalette() const;

private:
  ThemeData _themeData;
  std::shared_ptr<CustomColor> _color;
  std::shared_ptr<const CustomFont> _font;
  std::shared_ptr<const Styles> _styles;
};

}  // namespace qorvi::theme
