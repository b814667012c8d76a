// The landscape watchlist: one group as a wide table, a quote column per
// stock key, a corner with the group switcher, the close button and the
// mini-chart switch. Rows fly in from alternating sides as the page opens and
// out as the close button closes it.
#pragma once

#include "app/core/enums/market_enums.h"
#include "app/module/utils/watchlist/lists/mini_series_cache.h"
#include "app/module/utils/watchlist/lists/watch_stocks_landscape_view_model.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace qorvi::animation {
class AnimationController;
}
namespace qorvi::charts {
class MiniSeries;
}
namespace qorvi::quote {
class QuoteModel;
}
namespace qorvi::simple_table {
class SimpleTable;
}
namespace qorvi::ui {
class SmartRefresher;
class StatusPlaceholder;
}

namespace qorvi::module::watchlist {

// The group menu of the corner: a drawer 240 wide listing the groups, the
// current one marked.
class SideSelectMenu final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kWidth = 240;
  static constexpr int kTitleHeight = 34;
  static constexpr int kItemHeight = 50;

  SideSelectMenu(QString title, std::vector<WatchlistGroup> groups, int currentGroupId,
                 std::function<void(const WatchlistGroup&)> onChoose, double widthFactor = 1.0,
                 QWidget* parent = nullptr);

  [[nodiscard]] int itemAt(QPointF point) const;
  [[nodiscard]] QRectF itemRect(int index) const;
  [[nodiscard]] const std::vector<WatchlistGroup>& groups() const { return _groups; }
  [[nodiscard]] int currentGroupId() const { return _current; }
  [[nodiscard]] QSize sizeHint() const override;
  // Opens the menu as a drawer sliding in over the page.
  static void open(QWidget* context, QString title, std::vector<WatchlistGroup> groups, int currentGroupId,
                   std::function<void(const WatchlistGroup&)> onChoose);

Q_SIGNALS:
  void chosen();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  QString _title;
  std::vector<WatchlistGroup> _groups;
  int _current;
  std::function<void(const WatchlistGroup&)> _onChoose;
  double _f;
};

class WatchStocksLandscape final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kRowHeight = 50;
  static constexpr int kHeaderHeight = 33;
  static constexpr int kCornerWidth = 170;
  static constexpr int kColumnWidth = 100;
  static constexpr int kMiniChartWidth = 50;
  static constexpr int kPriceWidth = 110;
  static constexpr int kAnimationMs = 200;

  WatchStocksLandscape(std::shared_ptr<WatchStocksLandscapeViewModel> model, QWidget* parent = nullptr);
  ~WatchStocksLandscape() override;

  [[nodiscard]] WatchStocksLandscapeViewModel& viewModel() const { return *_model; }
  [[nodiscard]] simple_table::SimpleTable* table() const { return _table; }
  [[nodiscard]] ui::SmartRefresher* refresher() const { return _refresher; }
  [[nodiscard]] const std::vector<core::SortKey>& columns() const { return _columns; }
  [[nodiscard]] double columnWidth(int column) const;
  [[nodiscard]] double widthFactor() const;
  [[nodiscard]] bool showsPlaceholder() const;
  // The corner's parts.
  enum class CornerPart { none, groups, close, miniChart };
  [[nodiscard]] CornerPart cornerPartAt(QPointF pointInCorner) const;

  void tapHeader(int column);
  void tapCorner(CornerPart part);
  void chooseGroup(const WatchlistGroup& group);
  // How far the entry animation stands, 0 … 1.
  [[nodiscard]] double animationValue() const;

private:
  void rebuild();
  // The row's mini series, kept while its series model is the same.

  std::shared_ptr<WatchStocksLandscapeViewModel> _model;
  simple_table::SimpleTable* _table = nullptr;
  ui::SmartRefresher* _refresher = nullptr;
  ui::StatusPlaceholder* _placeholder = nullptr;
  std::vector<core::SortKey> _columns;
  std::unique_ptr<animation::AnimationController> _enter;
  MiniSeriesCache _series;
};

class WatchStocksLandscapeContainer final : public QWidget {
  Q_OBJECT

public:
  explicit WatchStocksLandscapeContainer(int groupId, QWidget* parent = nullptr);
  [[nodiscard]] WatchStocksLandscape* page() const { return _page; }

private:
  WatchStocksLandscape* _page = nullptr;
};

}  // namespace qorvi::module::watchlist
