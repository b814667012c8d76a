// A text of a dialog: plain text (what arrives from the network is never read
// as markup), wrapped, in a text style and a palette colour that follow the
// theme.
#pragma once

#include "app/widgets/common/themed_color.h"
#include "app_theme/text_style.h"

#include <QLabel>

namespace qorvi::ui {

class DialogText final : public QLabel {
  Q_OBJECT

public:
  DialogText(const QString& text, theme::TextStyle style, ThemedColor color, QWidget* parent = nullptr);

  [[nodiscard]] QColor colorNow() const;

private:
  void applyTheme();

  theme::TextStyle _style;
  ThemedColor _color;
};

}  // namespace qorvi::ui
