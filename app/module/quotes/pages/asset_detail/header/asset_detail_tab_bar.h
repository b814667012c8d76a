// The tab bar of the security detail page (32 px, pinned above the tab
// contents): the tab titles from the start, scrolled sideways when they do
// not fit, the selected one in the primary colour with a 2 × 20 underline
// when there is more than one tab; a single tab's title sits at the left
// without an underline. A title comes from the tab's configuration when it
// has one, else the tab's own name. A click reports the configuration's
// click record (when there is one) and the standard tab click, then moves
// the page's controller. One painted row; no widget per tab.
#pragma once

#include "app/core/enums/market_enums.h"
#include "app/providers/dynamic_config/app_config_records.h"
#include "app/widgets/stack/tab_controller.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

namespace qorvi::module::quotes {

// The page's tab configuration, keyed by "tabId", in its order.
using AssetDetailTabConfigs = QList<providers::TabConfig>;

// The localised name of a tab ("盘口", "成分股", "财务", "公告", "新闻",
// "研报", "简况", "分析").
[[nodiscard]] QString assetDetailTabName(core::AssetDetailTab tab, const QWidget* context = nullptr);
// The tab of an identifier ("handicap", "constituentStocks", …), exactly; none for any other text.
[[nodiscard]] std::optional<core::AssetDetailTab> assetDetailTabFromValue(const QString& value);
// The identifier of a tab.
[[nodiscard]] QString assetDetailTabId(core::AssetDetailTab tab);

class AssetDetailTabBar final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kHeight = 32;

  AssetDetailTabBar(ui::TabController* controller, bool isSingleTab, std::vector<core::AssetDetailTab> tabs,
                    AssetDetailTabConfigs tabConfigs, QWidget* parent = nullptr);

  // The page's rebuild with a new controller, tabs or configuration.
  void setTabs(ui::TabController* controller, bool isSingleTab, std::vector<core::AssetDetailTab> tabs,
               AssetDetailTabConfigs tabConfigs);

  [[nodiscard]] ui::TabController* controller() const { return _controller; }
  [[nodiscard]] bool isSingleTab() const { return _isSingleTab; }
  [[nodiscard]] const std::vector<core::AssetDetailTab>& tabs() const { return _tabs; }
  // The title of tab `index` as painted.
  [[nodiscard]] QString title(int index) const;
  // A tab's box in the bar (scrolling applied); the tab under a point, -1 for none.
  [[nodiscard]] QRectF tabRect(int index) const;
  [[nodiscard]] int tabAt(QPointF pos) const;
  // The underline's box, none without one.
  [[nodiscard]] std::optional<QRectF> underlineRect() const;
  [[nodiscard]] qreal scrollOffset() const { return _scroll; }

  // What a click on tab `index` does.
  void clickTab(int index);

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  [[nodiscard]] QFont titleFont(bool selected) const;
  [[nodiscard]] std::vector<qreal> tabWidths() const;
  [[nodiscard]] const providers::TabConfig* configOf(core::AssetDetailTab tab) const;
  void bindController();
  void clampScroll();
  void scrollToSelected();

  QPointer<ui::TabController> _controller;
  bool _isSingleTab;
  std::vector<core::AssetDetailTab> _tabs;
  AssetDetailTabConfigs _tabConfigs;
  qreal _scroll = 0;
  int _pressed = -1;
  QMetaObject::Connection _controllerConnection;
};

}  // namespace qorvi::module::quotes
