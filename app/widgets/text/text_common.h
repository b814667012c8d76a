// A one-line label that ends in an ellipsis when it does not fit. The text is
// always plain: markup in it is shown as typed, never interpreted.
#pragma once

#include "app/widgets/common/themed_color.h"

#include <QWidget>

namespace qorvi::ui {

class TextCommon final : public QWidget {
  Q_OBJECT

public:
  // Without a colour the text takes the widget palette's text colour (what the
  // surrounding row sets).
  TextCommon(QString text, int fontSize, ThemedColor color = {}, QWidget* parent = nullptr);

  [[nodiscard]] const QString& text() const { return _text; }
  void setText(const QString& text);
  // The text as drawn at the current width.
  [[nodiscard]] QString shownText() const;
  [[nodiscard]] QColor colorNow() const;
  [[nodiscard]] QFont textFont() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString _text;
  int _fontSize;
  ThemedColor _color;
};

}  // namespace qorvi::ui
