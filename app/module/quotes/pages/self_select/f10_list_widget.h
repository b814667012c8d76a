// The company-data window's tab list: one 32 px row per tab, the current one
// highlighted, the hovered one in the hover colour; a click selects a tab.
#pragma once

#include "app/module/quotes/pages/self_select/f10_type.h"

#include <QWidget>
#include <functional>

namespace qorvi::module::quotes {

class F10ListWidget final : public QWidget {
  Q_OBJECT

public:
  F10ListWidget(F10Type current, std::function<void(F10Type)> onTap, QWidget* parent = nullptr);

  void setCurrent(F10Type type);
  [[nodiscard]] F10Type current() const { return _current; }
  [[nodiscard]] QRect rowRect(F10Type type) const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  [[nodiscard]] int rowAt(const QPoint& point) const;

  F10Type _current;
  std::function<void(F10Type)> _onTap;
  int _hovered = -1;
};

}  // namespace qorvi::module::quotes
