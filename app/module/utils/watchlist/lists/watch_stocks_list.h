// The list page of one watchlist group: a status container (loading, the
// rows, or the group's empty state), the quote-level notice of a market
// group, and in its content the pinned header over the painted rows of one
// GridView inside the pull-to-refresh area. Live quotes come through one
// subscription for the rows in view ± 10, each security with the commands of
// its kind; a hidden list subscribes nothing.
#pragma once

#include "app/module/utils/watchlist/left_list/self_stock_view_model.h"
#include "app/module/utils/watchlist/lists/watch_stocks_list_view_model.h"
#include "app/module/utils/watchlist/lists/watchlist_rows_model.h"
#include "clock/clock.h"
#include "clock/timer.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace qorvi::table {
class GridView;
struct GridHit;
}  // namespace qorvi::table

namespace qorvi::ui {
class SmartRefresher;
class StatusContainer;
class VisibleQuoteSubscription;
}  // namespace qorvi::ui

namespace qorvi::module::watchlist {

class WatchlistMenu;

// The rows with their header, shown while the group has entries.
class WatchStocksListBody final : public QWidget {
  Q_OBJECT

public:
  WatchStocksListBody(WatchStocksListViewModel* model, SelfStockVieModel* selfStock, clock::Clock& clock,
                      QWidget* parent = nullptr);
  ~WatchStocksListBody() override;

  [[nodiscard]] table::GridView* view() const { return _view; }
  [[nodiscard]] WatchlistRowsModel& rows() { return *_rows; }
  [[nodiscard]] ui::VisibleQuoteSubscription* subscription() const { return _subscription; }
  [[nodiscard]] WatchlistMenu* header() const { return _header; }
  [[nodiscard]] ui::SmartRefresher* refresher() const { return _refresher; }
  // The view's height with the pinned header, as the scroll rules count it.
  [[nodiscard]] int listHeight() const;

  void reloadRows();
  void rebuildHeader();
  void setSubscribed(bool on);
  void scrollToAsset(const QString& symbol);

private:
  void onPush(const QString& symbol);
  void armFlashEnd();
  void syncSelection();
  void onTapped(const table::GridHit& hit);
  void onDoubleTapped(const table::GridHit& hit);
  void onContext(const table::GridHit& hit, QPoint globalPos);
  void onHover(const table::GridHit& hit);
  [[nodiscard]] WatchlistRowsModel::Flags flags() const;
  [[nodiscard]] bool eventFilter(QObject* watched, QEvent* event) override;
  // A row's drag to another place, after a press held still for
  // kRowDragHoldMs; true when it takes the event.
  bool dragRow(QEvent* event);

  QPointer<WatchStocksListViewModel> _model;
  QPointer<SelfStockVieModel> _selfStock;
  clock::Clock& _clock;
  std::unique_ptr<WatchlistRowsModel> _rows;
  WatchlistMenu* _header = nullptr;
  table::GridView* _view = nullptr;
  ui::SmartRefresher* _refresher = nullptr;
  ui::VisibleQuoteSubscription* _subscription = nullptr;
  // A row dragged to another place: its row and where the press went down.
  static constexpr qint64 kRowDragHoldMs = 500;
  int _dragFrom = -1;
  QPoint _dragStart;
  qint64 _dragPressedAt = 0;
  bool _dragging = false;
  clock::Timer _flashEnd;
  qint64 _flashEndAt = 0;
};

class WatchStocksList final : public QWidget, public PositionSymbol {
  Q_OBJECT

public:
  WatchStocksList(std::shared_ptr<WatchStocksListViewModel> model, QWidget* parent = nullptr,
                  clock::Clock& clock = clock::defaultClock());
  ~WatchStocksList() override;

  [[nodiscard]] WatchStocksListViewModel& viewModel() const { return *_model; }
  [[nodiscard]] WatchStocksListBody* body() const { return _body; }
  [[nodiscard]] ui::StatusContainer* statusContainer() const { return _status; }
  // The market of the group's quote-level notice: 2 HK, 3 US, 4 A shares.
  [[nodiscard]] static std::optional<core::MarketType> noticeMarket(int groupId);

  void scrollToAsset(const QString& symbol) override;

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void bindSelfStock();
  void setShown(bool shown);
  [[nodiscard]] QWidget* buildEmpty(QWidget* parent);

  std::shared_ptr<WatchStocksListViewModel> _model;
  clock::Clock& _clock;
  QPointer<SelfStockVieModel> _selfStock;
  ui::StatusContainer* _status = nullptr;
  QPointer<WatchStocksListBody> _body;
  bool _shown = false;
  bool _bound = false;
};

}  // namespace qorvi::module::watchlist
