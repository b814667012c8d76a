// The sizes, colours and text styles a date picker is drawn with. The house
// pickers take theirs from the theme's datePicker table (fromStyle).
#pragma once

#include "app_theme/text_style.h"

#include <QColor>
#include <optional>

namespace qorvi::theme {
struct DatePickerStyle;
}

namespace qorvi::ui {

struct DateTimePickerTheme {
  // Of the title bar and the wheels.
  QColor backgroundColor = Qt::white;
  std::optional<theme::TextStyle> cancelTextStyle;
  std::optional<theme::TextStyle> confirmTextStyle;
  // Of each wheel's box.
  qreal pickerHeight = 210;
  // Of the title bar and its buttons.
  qreal titleHeight = 44;
  // The extent of one wheel item.
  qreal itemHeight = 36;
  theme::TextStyle itemTextStyle{.pixelSize = 16, .color = QColor(0xFF000000u)};
  bool showTitle = true;

  [[nodiscard]] static DateTimePickerTheme fromStyle(const theme::DatePickerStyle& style);
};

}  // namespace qorvi::ui
