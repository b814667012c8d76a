// The tab layout's bottom bar, painted: four fixed tabs, each its SVG icon
// (22 in a 24 × 26 box, 2 above the label) over its label at 11 px, tinted with
// the selected or the unselected colour. A tap reports the tab's index; the
// owner decides what is selected.
#pragma once

#include "app_theme/navigation_bar_style.h"

#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace qorvi::l10n {
class L10n;
}

namespace qorvi::module::main2 {

// One tab: its icon's asset path and its label in the current locale.
struct BarItem {
  QString icon;
  std::function<QString(const l10n::L10n&)> label;
};

class NavigationTabBar final : public QWidget {
  Q_OBJECT

public:
  NavigationTabBar(std::vector<BarItem> items, std::function<void(int index)> onTap, QWidget* parent = nullptr);

  void setCurrentIndex(int index);
  [[nodiscard]] int currentIndex() const { return _current; }
  [[nodiscard]] int count() const { return int(_items.size()); }
  [[nodiscard]] const std::vector<BarItem>& items() const { return _items; }
  // The tab's cell, the icon box and the label line, in the bar's coordinates.
  [[nodiscard]] QRectF itemRect(int index) const;
  [[nodiscard]] QRectF iconRect(int index) const;
  [[nodiscard]] QRectF labelRect(int index) const;
  // The tab under `point`, or -1.
  [[nodiscard]] int hitTest(QPointF point) const;

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  theme::NavigationBarStyle _style;
  std::vector<BarItem> _items;
  std::function<void(int)> _onTap;
  int _current = 0;
  int _pressed = -1;
};

}  // namespace qorvi::module::main2
