// The Stock Connect rank tables on the painted SimpleTable: net buying,
// shares increase, turnover and change rate. The short form (the market tab)
// shows at most 10 rows and the first two data columns at fixed size with a
// "查看更多" footer that reports the current sort; the full form (the rank
// pages) scrolls all columns sideways together, sorts on header taps
// (DESC → ASC → NONE), asks for more rows near its end and on a return from a
// page above it, and ends with "没有更多了" once there is nothing more.
//
// Sorts cross the table boundary as a field name and 0 (ascending), 1
// (descending) or none. The change-rate rows are live: the rows fully in
// view take snapshots through the table's one visible-rows registration, and
// a new last price updates the row and flashes it.
#pragma once

#include "app/module/utils/market/hsg/mode/change_rate_rank.h"
#include "app/module/utils/market/hsg/mode/net_turnover_in_rank.h"
#include "app/module/utils/market/hsg/mode/shareholdings_rank.h"
#include "app/module/utils/market/hsg/mode/traded_rank_bean.h"
#include "app/widgets/table/grid_cell.h"
#include "app/widgets/table/table_elements.h"
#include "navigator/route_observer.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::simple_table {
class SimpleTable;
}

namespace qorvi::ui {
class VisibleQuoteSubscription;
}

namespace qorvi::quote {
struct SnapshotModel;
}

namespace qorvi::module::market::hsg {

// The owner's sort and "more" callbacks: the column's field and 0, 1 or none.
using RankSortCallback = std::function<void(std::optional<QString> field, std::optional<int> sortType)>;

// The four row accessors of the display names.
namespace NetTurnoverInRankBeanExt {
[[nodiscard]] QString getDisplayName(const NetTurnoverInRankBean& row, QWidget* context);
}
namespace ShareholdingsRankBeanExt {
[[nodiscard]] QString getDisplayName(const ShareholdingsRankBean& row, QWidget* context);
}
namespace TradedRankBeanExt {
[[nodiscard]] QString getDisplayName(const TradedRankBean& row, QWidget* context);
}
namespace ChangeRateRankBeanExt {
[[nodiscard]] QString getDisplayName(const ChangeRateRankBean& row, QWidget* context);
// The column's field: 0 "last", 1 "changeRate", 2 "change", 3 "amount".
[[nodiscard]] std::optional<QString> attribute(int column);
// `row` with the snapshot's last, change and change rate where it has them.
[[nodiscard]] ChangeRateRankBean copy(const ChangeRateRankBean& row, const quote::SnapshotModel& snapshot);
}  // namespace ChangeRateRankBeanExt

// The rows of one table, type-erased for the widget.
class RankRowsBase {
public:
  virtual ~RankRowsBase() = default;
  [[nodiscard]] virtual int size() const = 0;
  [[nodiscard]] virtual QString symbol(int row) const = 0;
  [[nodiscard]] virtual QString displayName(int row, QWidget* context) const = 0;
  [[nodiscard]] virtual table::GridCell cell(int column, int row, const QWidget* context) const = 0;
  // The base order again, sorted by `column` when `sortState` is not NONE.
  virtual void restore(int column, table::ColumnSortType sortState) = 0;
  // The shown rows sorted by `column` (ASC), reversed (DESC), or the base order.
  virtual void sortShown(int column, table::ColumnSortType sortState) = 0;
  // A snapshot of `symbol` came; true when a shown last price changed.
  virtual bool applySnapshot(const QString& symbol, const quote::SnapshotModel& snapshot) {
    (void)symbol;
    (void)snapshot;
    return false;
  }
  [[nodiscard]] virtual std::optional<double> last(int row) const {
    (void)row;
    return std::nullopt;
  }
  // Every symbol in the order the tap hands on.
  [[nodiscard]] virtual QStringList assetList() const = 0;
};

class RankTable : public QWidget, public navigator::RouteAware {
  Q_OBJECT

public:
  struct Options {
    bool isPreview = false;
    QStringList titles;
    QStringList columnFields;
    bool noMore = false;
    RankSortCallback checkMore;
    std::function<void()> loadMore;
    QString sortField;
    int sortType = -1;
    bool sortOnInit = false;
    RankSortCallback onSort;
    bool supportSort = true;
    // Change-rate rows: live snapshots and flashes.
    bool liveQuotes = false;
  };

  RankTable(Options options, std::unique_ptr<RankRowsBase> rows, QWidget* parent = nullptr);
  ~RankTable() override;

  // Another list from the owner: the base order again under the current sort.
  void setRows(std::unique_ptr<RankRowsBase> rows);
  void setNoMore(bool noMore);
  [[nodiscard]] const Options& options() const { return _o; }

  [[nodiscard]] int sortColumnIndex() const;
  [[nodiscard]] std::optional<int> sortIndex() const { return _sortIndex; }
  [[nodiscard]] table::ColumnSortType sortState() const { return _sortState; }
  // Rows shown (at most 10 in the short form) and the data columns shown.
  [[nodiscard]] int rowCount() const;
  [[nodiscard]] int columnCount() const;
  [[nodiscard]] const RankRowsBase& rows() const { return *_rows; }
  [[nodiscard]] table::GridCell cellAt(int column, int row) const;
  [[nodiscard]] simple_table::SimpleTable* simpleTable() const { return _table; }
  // The no-data placeholder, visible while there are no rows.
  [[nodiscard]] QWidget* emptyPlaceholder() const { return _empty; }
  [[nodiscard]] ui::VisibleQuoteSubscription* quoteSubscription() const { return _live; }
  // The footer's text ("查看更多", "没有更多了" or empty).
  [[nodiscard]] QString footerText() const;

  // What a tap does, also for tests and hot keys.
  void tapHeader(int column);
  void tapRow(int row);
  void tapFooter();
  // The visible rows changed without a scroll of this table (the page moved).
  void refreshVisibility();

  // The column's field, none outside the columns.
  [[nodiscard]] std::optional<QString> field(std::optional<int> index) const;

  // RouteAware.
  void didPopNext() override;

Q_SIGNALS:
  // The row's security was asked to open (after the route was pushed).
  void rowOpened(const QString& symbol, const QStringList& assetList);

protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void apply();
  void watchScrolling();
  void onQuote(const QString& symbol);
  [[nodiscard]] bool rowFullyVisible(int row) const;
  [[nodiscard]] std::optional<int> wireSort() const;

  Options _o;
  std::unique_ptr<RankRowsBase> _rows;
  simple_table::SimpleTable* _table = nullptr;
  // Shown instead of the table while there are no rows.
  QWidget* _empty = nullptr;
  ui::VisibleQuoteSubscription* _live = nullptr;
  std::optional<int> _sortIndex;
  table::ColumnSortType _sortState = table::ColumnSortType::NONE;
  bool _routeSubscribed = false;
  bool _scrollWatched = false;
};

// The net buying table: "netBuyingShares", "netTurnoverIn".
class NetTurnoverInRankTable final : public RankTable {
public:
  static const QStringList& columnFields();
  // Built once, in the locale first used.
  static const QStringList& netTurnoverInRankTitle();
  NetTurnoverInRankTable(RankSortCallback onSort, bool isPreview, QString sortField, int sortType,
                         std::vector<NetTurnoverInRankBean> source, RankSortCallback checkMore = {},
                         std::function<void()> loadMore = {}, bool noMore = false, bool supportSort = true,
                         QWidget* parent = nullptr);
  void setSource(std::vector<NetTurnoverInRankBean> source);
};

// The shares increase table, six columns.
class ShareholdingsRankTable final : public RankTable {
public:
  static const QStringList& columnFields();
  static const QStringList& shareholdingsRankTitle();
  ShareholdingsRankTable(RankSortCallback onSort, bool isPreview, QString sortField, int sortType,
                         std::vector<ShareholdingsRankBean> source, RankSortCallback checkMore = {},
                         std::function<void()> loadMore = {}, bool noMore = false, bool supportSort = true,
                         QWidget* parent = nullptr);
  void setSource(std::vector<ShareholdingsRankBean> source);
};

// The turnover table: sorted locally, at start and for new rows.
class TradedRankTable final : public RankTable {
public:
  static const QStringList& columnFields();
  static const QStringList& tradedRankTitle();
  TradedRankTable(bool isPreview, QString sortField, int sortType, std::vector<TradedRankBean> source,
                  RankSortCallback checkMore = {}, std::function<void()> loadMore = {}, bool noMore = false,
                  bool supportSort = true, QWidget* parent = nullptr);
  void setSource(std::vector<TradedRankBean> source);
};

// The change-rate table (rise and fall), titles from the owner.
class ChangeRateRankTable final : public RankTable {
public:
  static const QStringList& columnFields();
  ChangeRateRankTable(QStringList titles, RankSortCallback onSort, bool isPreview, QString sortField, int sortType,
                      std::vector<ChangeRateRankBean> source, RankSortCallback checkMore = {},
                      std::function<void()> loadMore = {}, bool noMore = false, bool supportSort = true,
                      QWidget* parent = nullptr);
  void setSource(std::vector<ChangeRateRankBean> source);
};

}  // namespace qorvi::module::market::hsg
