// The rows of one group in the left list: the two column headers over the
// price and change columns, the first load and the reloads while visible, the
// manager and event-bus listeners, and keyboard navigation over the rows.
#pragma once

#include "app/module/utils/watchlist/lists/base_watch_stocks_view_model.h"
#include "streams/subscription.h"

#include <QPointer>
#include <functional>

class QKeyEvent;
class QWidget;

namespace qorvi::module::watchlist {

class SelfStockVieModel;

// The scroll view the list shows its rows in: its offset, the viewport
// height (pinned header included), a jump, and whether it has the keyboard.
struct ListScrollPort {
  std::function<int()> offset;
  std::function<int()> viewportHeight;
  std::function<void(int)> jumpTo;
  std::function<bool()> hasFocus;
};

class WatchStocksListViewModel final : public BaseWatchStocksViewModel {
  Q_OBJECT

public:
  static constexpr int kRowHeight = 48;
  static constexpr int kHeaderHeight = 32;

  explicit WatchStocksListViewModel(int groupId, QObject* parent = nullptr);
  ~WatchStocksListViewModel() override;

  [[nodiscard]] std::vector<WatchStocksSortInfo> defaultSortField() const;
  // The two headers, reset to the defaults when they no longer fit the group's kind.
  [[nodiscard]] std::vector<WatchStocksSortInfo> columnHeaders() const;
  [[nodiscard]] bool isDefaultColumn() const;

  QCoro::Task<void> initData();
  QCoro::Task<void> onVisibleChange(bool visible);
  [[nodiscard]] bool isVisible() const { return _visible; }
  void sort(core::SortKey key) override;

  // Keyboard navigation; the selection is the self-select view model's.
  void setSelfStock(SelfStockVieModel* model) { _selfStock = model; }
  void setScrollPort(ListScrollPort port) { _port = std::move(port); }
  void setContext(QWidget* context) { _context = context; }
  bool onKeyEvent(QKeyEvent* event);
  void nextItem();
  void previousItem();
  void scrollToRow(int index);
  [[nodiscard]] int getSelectIndex(const QString& symbol) const;

  void dispose() override;

private:
  void managerListener();
  void updateList();
  void updateListener();
  void sortChangeListener(int groupId);
  void onLifecycle(bool resumed);
  [[nodiscard]] static bool isStockKey(core::SortKey key);

  std::vector<WatchStocksSortInfo> _columnHeaders;
  bool _visible = true;
  QPointer<SelfStockVieModel> _selfStock;
  QPointer<QWidget> _context;
  ListScrollPort _port;
  streams::Subscription _sortChangeSubscription;
  streams::Subscription _watchUpdateSubscription;
  QMetaObject::Connection _managerConnection;
  int _lifecycleObserver = 0;
  bool _disposedOnce = false;
};

}  // namespace qorvi::module::watchlist
