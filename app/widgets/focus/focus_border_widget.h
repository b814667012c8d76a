// A focus ring around a control: inner spacing on every side and a 1-px
// border of curved corners in the palette's `secondary` while focused. The
// border is there (transparent) when not focused, so focusing moves nothing.
#pragma once

#include <QWidget>

namespace qorvi::ui {

class FocusBorderWidget final : public QWidget {
  Q_OBJECT

public:
  FocusBorderWidget(QWidget* child, qreal radius, qreal spacing, qreal borderWidth = 1, QWidget* parent = nullptr);

  [[nodiscard]] QWidget* child() const { return _child; }
  [[nodiscard]] bool isFocused() const { return _focused; }
  void setFocused(bool focused);
  // The ring's colour now; transparent when not focused.
  [[nodiscard]] QColor borderColor() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QWidget* _child;
  qreal _radius;
  qreal _borderWidth;
  bool _focused = false;
};

}  // namespace qorvi::ui
