// The picker's title bar: cancel at the left and confirm at the right, each
// closing the route that shows the picker and doing nothing else.
#pragma once

#include "app/core/enums/component_enums.h"
#include "app/widgets/date_picker/date_picker_theme.h"

#include <QWidget>

namespace qorvi::ui {

class DatePickerTitleWidget final : public QWidget {
  Q_OBJECT

public:
  DatePickerTitleWidget(DateTimePickerTheme pickerTheme, core::DateTimePickerLocale locale, QWidget* parent = nullptr);

  [[nodiscard]] QString cancelText() const;
  [[nodiscard]] QString confirmText() const;
  [[nodiscard]] QRect cancelRect() const;
  [[nodiscard]] QRect confirmRect() const;

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  [[nodiscard]] QFont buttonFont(const std::optional<theme::TextStyle>& style) const;

  DateTimePickerTheme _theme;
  core::DateTimePickerLocale _locale;
};

}  // namespace qorvi::ui
