#include "app/module/quotes/pages/self_select/ticks_detail_view_model.h"

#include "app/module/utils/ticks/tick_key.h"
#include "app/module/utils/ticks/tick_list.h"
#include "async/spawn.h"

#include <QDateTime>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace qorvi::module::quotes {

using quote::TradeModel;
using quote::USTradePhaseType;

namespace {

const QString kTimePattern = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Whether `a` is earlier than `b`. Well-formed times of the feed have one
// fixed width, so their text order is their time order (and a push needs no
// date parsing); anything else is parsed.
bool earlier(const TradeModel& a, const TradeModel& b) {
  const QString& x = a.time ? *a.time : QString();
  const QString& y = b.time ? *b.time : QString();
  if (x.size() == kTimePattern.size() && y.size() == kTimePattern.size()) return x < y;
  return QDateTime::fromString(x, kTimePattern) < QDateTime::fromString(y, kTimePattern);
}

bool sameTrade(const TradeModel& a, const TradeModel& b) {
  return a.time == b.time && a.price == b.price && a.volume == b.volume && a.directionCode == b.directionCode;
}

}  // namespace

TicksDetailViewModel::TicksDetailViewModel(QString symbol, ticks::TradeListFetch fetch, int cap, bool startLoading,
                                           QObject* parent)
    : view_model::ViewModelNotifier(parent),
      _symbol(std::move(symbol)),
      _fetch(std::move(fetch)),
      _cap(std::max(1, cap)),
      _aStock(ticks::isAStock(_symbol)) {
  if (startLoading) {
    QPointer<TicksDetailViewModel> self(this);
    async::spawn([self]() -> QCoro::Task<> {
      if (!self) co_return;
      QCoro::Task<void> loading = self->initData();
      co_await std::move(loading);
    });
  }
}

TicksDetailViewModel::~TicksDetailViewModel() = default;

void TicksDetailViewModel::clearHeld() {
  _ticks.clear();
  _tickerIds.clear();
}

void TicksDetailViewModel::pushFront(const TradeModel& tick) {
  _ticks.push_front({tick, ++_frontSerial});
  if (tick.tickerId) _tickerIds.insert(*tick.tickerId);
}

void TicksDetailViewModel::popBack() {
  if (_ticks.back().tick.tickerId) _tickerIds.remove(*_ticks.back().tick.tickerId);
  _ticks.pop_back();
}

QCoro::Task<void> TicksDetailViewModel::initData() {
  if (_loading) co_return;
  _loading = true;
  ++_requests;
  QPointer<TicksDetailViewModel> self(this);
  std::optional<quote::QuoteResult<std::vector<TradeModel>>> result;
  try {
    auto fetching = _fetch(_symbol, USTradePhaseType::all, kPageSize, std::nullopt, std::nullopt);
    result = co_await std::move(fetching);
  } catch (const std::exception&) {
    // An error instead of an answer only ends the load.
  }
  if (!self) co_return;
  _loading = false;
  if (!result) co_return;
  if (result->isSuccess()) {
    const std::vector<TradeModel>& page = result->success();
    if (static_cast<int>(page.size()) < kPageSize) _hasMore = false;
    clearHeld();
    _frontSerial = _backSerial = 0;
    // The answer is newest first: the first tick ends up at the front.
    for (auto it = page.rbegin(); it != page.rend() && count() < _cap; ++it) pushFront(*it);
  }
  recount();
  notifyListeners();
  checkDataIsFull();
}

bool TicksDetailViewModel::heldTwin(const TradeModel& tick) const {
  // Held ticks are in time order, so only the oldest ones can share the
  // time of a tick of an older page.
  for (auto it = _ticks.rbegin(); it != _ticks.rend() && it->tick.time == tick.time; ++it) {
    if (sameTrade(it->tick, tick)) return true;
  }
  return false;
}

QCoro::Task<void> TicksDetailViewModel::loadMore(int pageSize) {
  if (_loading || !_hasMore || _ticks.empty()) co_return;
  _loading = true;
  ++_requests;
  const TradeModel anchor = _ticks.back().tick;
  QPointer<TicksDetailViewModel> self(this);
  std::optional<quote::QuoteResult<std::vector<TradeModel>>> result;
  try {
    auto fetching = _fetch(_symbol, USTradePhaseType::all, pageSize, ticks::olderPageTickerId(anchor), anchor.time);
    result = co_await std::move(fetching);
  } catch (const std::exception&) {
  }
  if (!self) co_return;
  _loading = false;
  if (!result) co_return;
  if (!result->isSuccess()) {
    notifyListeners();
    co_return;
  }
  const std::vector<TradeModel>& page = result->success();
  if (page.empty()) {
    _hasMore = false;
    co_return;
  }
  int added = 0;
  for (const TradeModel& tick : page) {
    if (count() >= _cap) break;
    const bool twin = _aStock ? heldTwin(tick) : (tick.tickerId == anchor.tickerId ||
                                                  (tick.tickerId && _tickerIds.contains(*tick.tickerId)));
    if (twin) continue;
    _ticks.push_back({tick, --_backSerial});
    if (tick.tickerId) _tickerIds.insert(*tick.tickerId);
    ++added;
  }
  // A page of twins only would be asked for again by every fill check.
  if (added == 0 && count() < _cap) _hasMore = false;
  recount();
  notifyListeners();
}

void TicksDetailViewModel::onQuoteChanged(const TradeModel& tick) {
  if (_ticks.empty()) {
    pushFront(tick);
    recount();
    notifyListeners();
    return;
  }
  const bool duplicate = !_aStock && tick.tickerId && _tickerIds.contains(*tick.tickerId);
  if (!earlier(tick, _ticks.front().tick) && !duplicate) {
    pushFront(tick);
    _latestSerial = _frontSerial;
    if (count() > _cap) {
      popBack();
      // The dropped ticks are on the server still.
      _hasMore = true;
    }
    recount();
  }
  notifyListeners();
}

void TicksDetailViewModel::recount() {
  _columnCount = _rowCount > 0 ? (count() + _rowCount - 1) / _rowCount : 0;
}

void TicksDetailViewModel::calculateRowAndColumn(double maxWidth, double maxHeight) {
  _rowCount = maxHeight > 0 ? static_cast<int>(std::floor(maxHeight / kRowHeight)) : 0;
  recount();
  if (_rowCount <= 0 || maxWidth <= 0) {
    _visibleColumnCount = 0;
  } else {
    const double whole = std::floor(maxWidth / kColumnWidth);
    _visibleColumnCount = static_cast<int>(whole) + (maxWidth > whole * kColumnWidth ? 1 : 0);
  }
  checkDataIsFull();
}

void TicksDetailViewModel::checkDataIsFull() {
  if (!_hasMore || _ticks.empty() || _rowCount <= 0) return;
  const int fits = _visibleColumnCount * _rowCount;
  if (count() >= fits) return;
  const int size = std::max(fits - count(), kPageSize);
  QPointer<TicksDetailViewModel> self(this);
  async::spawn([self, size]() -> QCoro::Task<> {
    if (!self) co_return;
    QCoro::Task<void> more = self->loadMore(size);
    co_await std::move(more);
  });
}

int TicksDetailViewModel::tilesInColumn(int column) const {
  if (_rowCount <= 0 || column < 0 || column >= _columnCount) return 0;
  if (column < _columnCount - 1) return _rowCount;
  const int rest = count() % _rowCount;
  return rest == 0 ? _rowCount : rest;
}

int TicksDetailViewModel::indexAt(int column, int slot) const {
  const int n = tilesInColumn(column);
  if (slot < 0 || slot >= n) return -1;
  return std::min((column + 1) * _rowCount, count()) - 1 - slot;
}

}  // namespace qorvi::module::quotes
