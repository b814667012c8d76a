// The ticks of the order-book window's first tab: held newest first, paged
// back into history as the grid of 230-px columns scrolls right, and kept up
// to date by the socket's trade pushes.
//
// Paging ends for good on an empty older page and on one that adds nothing
// (every tick in it was the anchor's twin), so a fill check never asks the
// same page again. At most `cap` ticks are held: pushes beyond it drop the
// oldest, and paging may then go on again. Mainland ticks carry no serial: an
// older page leaves out only the ticks equal to a held one (time, price,
// volume and direction), so the other trades of the anchor's second stay.
#pragma once

#include "app/module/utils/ticks/ticks.h"
#include "app/quote/models/trade_model.h"
#include "app_core/view_model/view_model_notifier.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <deque>
#include <optional>

namespace qorvi::module::quotes {

class TicksDetailViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  static constexpr int kPageSize = 60;
  static constexpr double kColumnWidth = 230;
  static constexpr double kRowHeight = 30;
  static constexpr int kDefaultCap = 20000;

  // One held tick; `serial` tells it apart for the page's row cache (pushes
  // count up, older pages count down).
  struct Held {
    quote::TradeModel tick;
    qint64 serial = 0;
  };

  // Starts loading the newest page unless `startLoading` is false (tests).
  explicit TicksDetailViewModel(QString symbol, ticks::TradeListFetch fetch = ticks::defaultTradeListFetch(),
                                int cap = kDefaultCap, bool startLoading = true, QObject* parent = nullptr);
  ~TicksDetailViewModel() override;

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] const std::deque<Held>& ticks() const { return _ticks; }
  [[nodiscard]] int count() const { return static_cast<int>(_ticks.size()); }
  [[nodiscard]] bool isLoading() const { return _loading; }
  [[nodiscard]] bool hasMore() const { return _hasMore; }
  [[nodiscard]] int rowCount() const { return _rowCount; }
  [[nodiscard]] int columnCount() const { return _columnCount; }
  [[nodiscard]] int visibleColumnCount() const { return _visibleColumnCount; }
  [[nodiscard]] int pageSize() const { return kPageSize; }
  [[nodiscard]] int cap() const { return _cap; }
  [[nodiscard]] bool isAStock() const { return _aStock; }
  // The serial of the tick most recently inserted by a push (drawn highlighted).
  [[nodiscard]] std::optional<qint64> latestSerial() const { return _latestSerial; }

  // The newest page in place of the held ticks (also on every reconnection).
  QCoro::Task<void> initData();
  // The page older than the oldest held tick.
  QCoro::Task<void> loadMore(int pageSize = kPageSize);
  // One pushed trade; anything else is ignored.
  void onQuoteChanged(const quote::TradeModel& tick);
  // The grid for a panel of this size, then the fill check.
  void calculateRowAndColumn(double maxWidth, double maxHeight);

  // Grid positions: column k (0-based) holds, top to bottom, the ticks at
  // these indexes; the newest is at the bottom of the first column.
  [[nodiscard]] int tilesInColumn(int column) const;
  [[nodiscard]] int indexAt(int column, int slot) const;

  // Requests sent so far (first and older pages).
  [[nodiscard]] int requests() const { return _requests; }

private:
  void checkDataIsFull();
  void recount();
  [[nodiscard]] bool heldTwin(const quote::TradeModel& tick) const;
  void pushFront(const quote::TradeModel& tick);
  void popBack();
  void clearHeld();

  QString _symbol;
  ticks::TradeListFetch _fetch;
  int _cap;
  bool _aStock;
  std::deque<Held> _ticks;
  QSet<qint64> _tickerIds;
  bool _loading = false;
  bool _hasMore = true;
  int _rowCount = 0;
  int _columnCount = 0;
  int _visibleColumnCount = 0;
  std::optional<qint64> _latestSerial;
  qint64 _frontSerial = 0;
  qint64 _backSerial = 0;
  int _requests = 0;
};

}  // namespace qorvi::module::quotes
