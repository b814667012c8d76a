// Shows one CustomMenuInfo: the icon in its colour at 18 × 18; with an action
// the whole square (transparent parts too) takes a click and shows the hand.
#pragma once

#include "app/module/custom/pages/custom_menu_info.h"

#include <QWidget>

namespace qorvi::module::custom {

class CustomMenuItem final : public QWidget {
  Q_OBJECT

public:
  explicit CustomMenuItem(CustomMenuInfo info, QWidget* parent = nullptr);

  void setInfo(CustomMenuInfo info);
  [[nodiscard]] const CustomMenuInfo& info() const { return _info; }
  [[nodiscard]] QColor currentColor() const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  CustomMenuInfo _info;
  bool _pressed = false;
};

}  // namespace qorvi::module::custom
