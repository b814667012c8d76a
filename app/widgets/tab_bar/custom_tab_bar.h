// The house tab bar: text tabs in the primary content font, bold when
// selected, with a short centred underline as the selection mark. One
// painted row of labels: fixed tabs share the width equally; scrollable tabs
// are as wide as their labels, packed from the start, and scroll sideways
// (wheel) to keep the selected one in view. A tap moves the controller and
// reports the index.
#pragma once

#include "app/widgets/common/themed_color.h"
#include "app/widgets/tab_bar/my_underline_tab_indicator.h"

#include <QColor>
#include <QFont>
#include <QMarginsF>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QPainter;

namespace qorvi::ui {

class TabController;

class CustomTabBar final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    QStringList tabs;
    // None: the nearest TabControllerBuilder's controller above the bar.
    TabController* tabController = nullptr;
    std::function<void(int index)> onTap;
    bool isScrollable = false;
    qreal fontSize = 18;
    qreal horizontalPadding = 10.6;
    qreal verticalPadding = 4;
    // Resolved at paint time, so a theme change recolours the labels.
    // None: the theme's primary text colour.
    ThemedColor labelColor;
    // None: the theme's secondary text colour.
    ThemedColor unselectedLabelColor;
    // None: `labelColor` as given, else the theme's primary colour.
    ThemedColor indicatorColor;
    qreal indicatorWidth = MyUnderlineTabIndicator::kDefaultWidth;
    qreal indicatorThickness = 2;
    // Scrollable tabs: every label centred in a box of this width (plus the
    // padding) instead of its own width.
    std::optional<qreal> labelWidth;
    // Scrollable tabs: a longer label is cut with an ellipsis at this width.
    std::optional<qreal> labelMaxWidth;
    // The selected and the other labels' font weights (1–1000); none: bold and regular.
    std::optional<int> selectedWeight;
    std::optional<int> unselectedWeight;
    // Scrollable tabs: uneven room around each label in place of the two paddings.
    std::optional<QMarginsF> labelMargins;
    // Room kept after a tab's label (for a glyph) and its painter; both none: no room.
    std::function<qreal(int index)> trailingWidth;
    std::function<void(QPainter& painter, int index, const QRectF& room)> paintTrailing;
  };

  explicit CustomTabBar(Options options, QWidget* parent = nullptr);

  [[nodiscard]] const Options& options() const { return _options; }
  [[nodiscard]] TabController* controller() const;
  void setTabs(QStringList tabs);

  // The indicator the bar paints with, as the theme stands now.
  [[nodiscard]] MyUnderlineTabIndicator indicator() const;
  [[nodiscard]] QColor selectedLabelColor() const;
  [[nodiscard]] QColor unselectedColor() const;
  // A tab's box in the bar (scrolling applied); the tab under a point, -1 for none.
  [[nodiscard]] QRectF tabRect(int index) const;
  [[nodiscard]] int tabAt(QPointF pos) const;
  // Where the indicator stands now: the selected tab's box, or between two
  // tabs while the controller moves.
  [[nodiscard]] QRectF indicatorTabRect() const;
  [[nodiscard]] qreal scrollOffset() const { return _scroll; }
  // The label font of a selected (`bold`) or another tab.
  [[nodiscard]] QFont labelFont(bool bold) const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  [[nodiscard]] std::vector<qreal> tabWidths() const;
  [[nodiscard]] qreal contentWidth() const;
  [[nodiscard]] QMarginsF labelMargins() const;
  [[nodiscard]] qreal trailing(int index) const;
  void bindController();
  void onControllerChanged();
  void clampScroll();
  void scrollToSelected();

  Options _options;
  QPointer<TabController> _controller;
  qreal _scroll = 0;
  int _pressed = -1;
};

}  // namespace qorvi::ui
