// Up to ten of today's orders as the compact order table with its action bar,
// pull-to-refresh and a "查看更多" row when there are more. Quotes are asked
// for when the shown codes change (or on reload), not on every rebuild; the
// names then follow the quote cache through the rows' live subscription.
#pragma once

#include "app/module/utils/trade/table/frame_rebuild.h"
#include "app/module/utils/trade/table/small_table.h"
#include "app/module/utils/trade/table/trade_list.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <functional>

class QLabel;
class QScrollArea;

namespace qorvi::ui {
class SmartRefresher;
class VisibleQuoteSubscription;
}  // namespace qorvi::ui

namespace qorvi::module::trade {

class TodayOrderList final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kMaxShown = 10;
  // Pushed quotes rebuild the rows at most this often (one frame).
  static constexpr std::chrono::milliseconds kQuoteRebuildInterval = FrameRebuild::kInterval;
  static constexpr qreal kHeaderHeight = 30;
  static constexpr qreal kViewMoreHeight = 46;

  struct Params {
    QPointer<TableScrollController> scrollController;
    std::vector<providers::TradeOrder> orders;
    bool isPrivateMode = false;
    // What a pull-to-refresh runs; none: the refresh fails.
    std::function<QCoro::Task<void>()> onRefresh;
  };

  explicit TodayOrderList(Params params, QWidget* parent = nullptr);
  ~TodayOrderList() override;

  // New orders or mode; quotes are asked for only when the shown codes change.
  void setParams(Params params);
  // An explicit reload asks for the shown codes' quotes again.
  void reloadQuotes();
  // The quote of `symbol` changed (a push): within a frame the rows of its
  // orders are built again, and only those.
  void quoteChanged(const QString& symbol);

  [[nodiscard]] TradeList* list() const { return _list; }
  [[nodiscard]] SmallTable* header() const { return _header; }
  [[nodiscard]] QWidget* viewMoreRow() const;
  [[nodiscard]] ui::SmartRefresher* refresher() const { return _refresher; }
  [[nodiscard]] int quoteRequestCount() const { return _quoteRequests; }
  [[nodiscard]] QStringList shownCodes() const { return _shownCodes; }
  // Rows built from their orders so far (a whole rebuild counts every row).
  [[nodiscard]] std::uint64_t rowsBuilt() const { return _rowsBuilt; }

  // The pull-to-refresh run: the callback, then completed or failed.
  QCoro::Task<void> handleOnRefresh();

private:
  void rebuildTable();
  void rebuildQuotedRows();
  void requestQuotes();

  Params _params;
  QPointer<TableScrollController> _scroll;
  SmallTable* _header;
  QScrollArea* _scrollArea;
  TradeList* _list;
  QWidget* _viewMore;
  ui::SmartRefresher* _refresher;
  ui::VisibleQuoteSubscription* _live;
  QStringList _shownCodes;
  int _quoteRequests = 0;
  // Lower-case symbols pushed since the last frame.
  QSet<QString> _quotedCodes;
  std::uint64_t _rowsBuilt = 0;
  FrameRebuild _quoteRebuild{this, [this] { rebuildQuotedRows(); }};
};

}  // namespace qorvi::module::trade
