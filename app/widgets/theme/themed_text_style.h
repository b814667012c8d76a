// The default text style of a subtree: a 16-px font in the text colour of a
// level (or of a named palette colour), merged with an optional style whose
// own size and colour win. Labels below inherit it through the font and the
// palette, and it follows theme switches.
#pragma once

#include "app_theme/color_type.h"
#include "app_theme/text_level.h"
#include "app_theme/text_style.h"

#include <QWidget>
#include <optional>

namespace qorvi::ui {

class ThemedTextStyle final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    std::optional<theme::TextStyle> style;
    // Wins over `level` when given.
    std::optional<theme::ColorType> colorType;
    theme::TextLevel level = theme::TextLevel::primary;
  };

  ThemedTextStyle(QWidget* child, Options options, QWidget* parent = nullptr);

  [[nodiscard]] QWidget* child() const { return _child; }
  // The style the subtree gets under the current theme.
  [[nodiscard]] theme::TextStyle effectiveStyle() const;

  // Wraps `child` in a ThemedTextStyle of `level`.
  static ThemedTextStyle* wrap(QWidget* child, theme::TextLevel level = theme::TextLevel::primary,
                               QWidget* parent = nullptr);

private:
  void apply();

  QWidget* _child;
  Options _options;
};

}  // namespace qorvi::ui
