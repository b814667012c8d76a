#include "app/module/utils/ticks/ticks_detail.h"

#include "animation/curves.h"
#include "app/module/utils/quotes/build_context_extension.h"
#include "app/module/utils/ticks/tick_detail_header.h"
#include "app/module/utils/ticks/tick_item.h"
#include "app/module/utils/ticks/tick_rows_model.h"
#include "app/module/utils/ticks/tick_style.h"
#include "app/quote/message/dispatcher.h"
#include "async/spawn.h"
#include "frame/frame_clock.h"

#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::ticks {

using quote::TradeModel;
using quote::USTradePhaseType;

namespace {

// How far the list may be pulled down past its top.
constexpr int kPullSlack = static_cast<int>(style::kDetailRow);
// The flash of a pushed row: forward and back, 500 ms each way.
constexpr std::chrono::milliseconds kFlash = style::kHighlight * 2;

}  // namespace

TicksDetail::TicksDetail(QString symbol, std::optional<USTradePhaseType> phase,
                         std::optional<std::vector<TradeModel>> initialTicks, QWidget* parent, TradeListFetch fetch,
                         int cap)
    : QWidget(parent),
      _symbol(std::move(symbol)),
      _phase(phase),
      _fetch(std::move(fetch)),
      _ticks(isAStock(_symbol), cap),
      _model(std::make_unique<TickRowsModel>(_ticks, TickRowsModel::MakeRow{})) {
  setRowMaker();
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _header = new TickDetailHeader;
  _view = new table::GridView;
  table::GridSpec spec;
  spec.scrollsSideways = false;
  spec.rowHeight = style::kDetailRow;
  spec.columns = {table::GridColumn{table::GridColumn::Sizing::expand}};
  spec.rowCursor = Qt::ArrowCursor;
  _view->setSpec(std::move(spec));
  _view->setModel(_model.get());
  _view->setTopSlack(kPullSlack);
  column->addWidget(_header);
  column->addWidget(_view, 1);
  _subscribe = new ui::BatchAssetSubscribe(body, {});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_subscribe);
  connect(_view, &table::GridView::verticalScrolled, this, [this] { onScrolled(); });
  subscribeParams();
  if (initialTicks && !initialTicks->empty()) {
    _ticks.replace(*initialTicks);
    rebuild();
    QTimer::singleShot(0, this, [this] { _tryScrollToBottom(); });
  } else {
    rebuild();
    QPointer<TicksDetail> self(this);
    async::spawn([self]() -> QCoro::Task<> {
      if (!self) co_return;
      QCoro::Task<bool> reload = self->_reloadData();
      co_await std::move(reload);
    });
  }
}

TicksDetail::~TicksDetail() {
  if (_view) _view->setModel(nullptr);
}

void TicksDetail::setRowMaker() {
  // The security's texts, shared by its rows; another security starts anew.
  auto texts = std::make_shared<TickRowTexts>(_symbol, TickRowTexts::Look::full);
  _model->setMakeRow([texts](const TradeModel& tick) {
    return std::make_shared<TickDetailTile>(tick, *texts, std::nullopt);
  });
}

void TicksDetail::subscribeParams() {
  ui::BatchAssetSubscribe::Params params;
  params.assets = {_symbol};
  params.types = {quote::MessageReqCmd::subscribeTrade};
  params.isSubscribed = module::quotes::BuildContextExtension::isSubscribeEnable(this);
  QPointer<TicksDetail> self(this);
  params.onChanged = [self](const quote::Dispatcher& d) {
    if (!self || d.type != quote::Sb2Type::stock) return;
    const auto* tick = d.payload<TradeModel>();
    if (tick && d.symbol.compare(self->_symbol, Qt::CaseInsensitive) == 0) self->applyPush(*tick);
  };
  params.onConnected = [self] {
    if (self) spawnWhileAlive(self, [self] { return self->_reloadData(); });
  };
  _subscribe->setParams(std::move(params));
}

void TicksDetail::setSymbol(QString symbol, std::optional<USTradePhaseType> phase) {
  if (symbol == _symbol && phase == _phase) return;
  _symbol = std::move(symbol);
  _phase = phase;
  // The old security's ticks and its answers in flight go with it.
  ++_securityEpoch;
  _loading = false;
  _ticks.reset(isAStock(_symbol));
  setRowMaker();
  _view->endPulses();
  subscribeParams();
  rebuild();
  spawnWhileAlive(this, [this] { return _reloadData(); });
}

void TicksDetail::rebuild() {
  _view->reset();
  Q_EMIT ticksChanged();
}

QCoro::Task<bool> TicksDetail::_reloadData() {
  if (_loading) co_return false;
  _loading = true;
  QPointer<TicksDetail> self(this);
  const std::uint64_t epoch = _securityEpoch;
  auto fetching = _fetch(_symbol, _phase.value_or(USTradePhaseType::all), kPageSize, std::nullopt, std::nullopt);
  quote::QuoteResult<std::vector<TradeModel>> result = co_await std::move(fetching);
  if (!self || self->_securityEpoch != epoch) co_return false;
  self->_loading = false;
  if (!result.isSuccess()) co_return false;
  self->_ticks.replace(result.success());
  self->rebuild();
  QTimer::singleShot(0, self, [self] {
    if (self) self->_tryScrollToBottom();
  });
  co_return true;
}

QCoro::Task<bool> TicksDetail::_loadMoreData() {
  if (_loading || _ticks.empty()) co_return false;
  _loading = true;
  QPointer<TicksDetail> self(this);
  const std::uint64_t epoch = _securityEpoch;
  const TradeModel anchor = *_ticks.oldest();
  const std::optional<QString> tickerId = olderPageTickerId(anchor);
  auto fetching = _fetch(_symbol, _phase.value_or(USTradePhaseType::all), kPageSize, tickerId, anchor.time);
  quote::QuoteResult<std::vector<TradeModel>> result = co_await std::move(fetching);
  if (!self || self->_securityEpoch != epoch) co_return false;
  self->_loading = false;
  if (!result.isSuccess()) {
    self->settleTop();
    co_return false;
  }
  // The page starts again from the anchor: mainland ticks by their time,
  // others by the feed's serial.
  std::vector<TradeModel> older;
  older.reserve(result.success().size());
  const bool aStock = self->_ticks.aStock();
  for (const auto& tick : result.success()) {
    const bool anchorAgain = aStock ? tick.time == anchor.time : tick.tickerId == anchor.tickerId;
    if (!anchorAgain) older.push_back(tick);
  }
  const TickList::PageOutcome page = self->_ticks.prependOlder(older);
  if (page.reordered) {
    self->rebuild();
  } else if (page.added > 0 || page.removedFront > 0) {
    // The rows in view keep their place: the offset moves 40 per row added.
    if (page.removedFront > 0) self->_view->removeRows(0, page.removedFront);
    self->_view->insertRows(0, page.added);
    Q_EMIT self->ticksChanged();
  }
  self->settleTop();
  co_return true;
}

void TicksDetail::settleTop() {
  // A pull past the top springs back once the page is in.
  if (_view && _view->verticalOffset() < 0) _view->setVerticalOffset(0);
}

void TicksDetail::_tryScrollToBottom(bool animated) {
  if (!_view) return;
  if (!animated) {
    if (_scroll && _scroll->isAnimating()) {
      _scroll->stop();
      _runningScrolls = 0;
    }
    _view->setVerticalOffset(_view->maxVerticalOffset());
    return;
  }
  // A scroll already running takes the new bottom in the time it has left.
  if (_scroll && _scroll->isAnimating()) return;
  frame::FrameClock& clock = frame::FrameClock::of(this);
  if (!_scroll || _scrollClock != &clock) {
    _scrollClock = &clock;
    _scroll = std::make_unique<animation::AnimationController>(clock, style::kScrollToNewest);
    connect(_scroll.get(), &animation::AnimationController::valueChanged, this, [this](double v) {
      if (!_view) return;
      const double eased = animation::easeOut().valueForProgress(v);
      _view->setVerticalOffset(_scrollFrom + static_cast<int>(std::lround((_view->maxVerticalOffset() - _scrollFrom) * eased)));
    });
  }
  _scrollFrom = _view->verticalOffset();
  _scroll->setValue(0);
  _runningScrolls = 1;
  _scroll->forward([this] {
    _runningScrolls = 0;
    if (_view && _atBottom) _view->setVerticalOffset(_view->maxVerticalOffset());
  });
}

void TicksDetail::onScrolled() {
  const int offset = _view->verticalOffset();
  const bool atBottom = offset > _view->maxVerticalOffset() - style::kDetailRow;
  if (atBottom != _atBottom) _atBottom = atBottom;
  if (offset < 0) {
    // The pull only asks for the page: the list springs back at once, so
    // the rows under the pointer are where they were before the pull.
    QTimer::singleShot(0, this, [this] { settleTop(); });
  }
  if (offset < 0 && !_loading) {
    QPointer<TicksDetail> self(this);
    async::spawn([self]() -> QCoro::Task<> {
      if (!self) co_return;
      QCoro::Task<bool> more = self->_loadMoreData();
      co_await std::move(more);
    });
  }
}

void TicksDetail::applyPush(const TradeModel& tick) {
  if (!acceptsSession(_symbol, _phase, tick)) return;
  const bool wasEmpty = _ticks.empty();
  const bool follow = _atBottom || _runningScrolls > 0;
  const TickList::PushOutcome out = _ticks.push(tick, follow);
  using Kind = TickList::PushOutcome::Kind;
  if (out.kind == Kind::dropped) return;
  if (out.kind == Kind::replaced) {
    _view->updateRow(out.row);
    return;
  }
  // At the cap the oldest row goes as the new one comes: one change of the view.
  _view->rollRows(out.droppedFront, 1);
  Q_EMIT ticksChanged();
  // The first tick of an empty list is the whole list, not a new one.
  if (wasEmpty) return;
  _view->endPulses();
  _view->pulseRow(out.row, kFlash);
  if (follow) _tryScrollToBottom(true);
}

}  // namespace qorvi::module::ticks
