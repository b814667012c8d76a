#include "app/module/utils/ticks/ticks.h"

#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/quotes/build_context_extension.h"
#include "app/module/utils/ticks/tick_item.h"
#include "app/module/utils/ticks/tick_rows_model.h"
#include "app/module/utils/ticks/tick_style.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/handicap_fetch_handler.h"
#include "app/quote/message/dispatcher.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app/widgets/stack/slot.h"
#include "app/widgets/table/grid_model.h"
#include "app/widgets/table/grid_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/icon_glyph.h"
#include "async/spawn.h"
#include "frame/frame_clock.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QGridLayout>
#include <QVBoxLayout>

namespace qorvi::module::ticks {

using quote::TradeModel;
using quote::USTradePhaseType;

namespace {

// The bar over the list's bottom while the newest tick is out of view.
class GoNewestBar final : public QWidget {
public:
  GoNewestBar(std::function<void()> onTap, QWidget* parent) : QWidget(parent), _onTap(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(style::kGoNewestBar);
    theme::AppTheme::watch(this, [this](theme::AppTheme&) { update(); });
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const auto& palette = theme::AppTheme::of(this).color();
    QColor bg = palette.panelBackground;
    bg.setAlpha(style::kGoNewestAlpha);
    p.fillRect(rect(), bg);
    QFont f = font();
    f.setPixelSize(static_cast<int>(style::kGoNewestText));
    const QString text = QStringLiteral("回到最新");
    const qreal textW = QFontMetricsF(f).horizontalAdvance(text);
    const qreal w = style::kGoNewestArrow + 2 + textW;
    const qreal x = (width() - w) / 2;
    theme::paintIconGlyph(p, QRectF(x, 0, style::kGoNewestArrow, height()), theme::glyph::pullDown,
                          style::kGoNewestArrow, palette.primaryText);
    p.setFont(f);
    p.setPen(palette.primaryText);
    p.drawText(QRectF(x + style::kGoNewestArrow + 2, 0, textW + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap) _onTap();
  }

private:
  std::function<void()> _onTap;
};

// A refresh's reload, its list held in the task's own frame.
QCoro::Task<void> reloadOf(QPointer<Ticks> list) {
  if (list) (void)co_await list->_reloadData();
}

}  // namespace

TradeListFetch defaultTradeListFetch() {
  return [](QString symbol, USTradePhaseType phase, int pageSize, std::optional<QString> tickerId,
            std::optional<QString> time) {
    return quote::HandicapFetchHandler::getTradeList(std::move(symbol), phase, pageSize, std::move(tickerId),
                                                     std::move(time));
  };
}

bool acceptsSession(const QString& symbol, std::optional<USTradePhaseType> phase, const TradeModel& tick) {
  // The session first: reading the market from the symbol is the dearer test.
  if (!phase || *phase == USTradePhaseType::none || *phase == USTradePhaseType::all) return true;
  if (core::SymbolUtils::market(symbol) != core::MarketType::us) return true;
  return tick.sessionId() == *phase;
}

Ticks::Ticks(QString symbol, std::optional<USTradePhaseType> phase, QWidget* parent, TradeListFetch fetch, int cap)
    : QWidget(parent),
      _symbol(std::move(symbol)),
      _phase(phase),
      _fetch(std::move(fetch)),
      _ticks(isAStock(_symbol), cap),
      _model(std::make_unique<TickRowsModel>(_ticks, TickRowsModel::MakeRow{})) {
  setRowMaker();
  auto* body = new QWidget;
  _view = new table::GridView(body);
  table::GridSpec spec;
  spec.scrollsSideways = false;
  spec.rowHeight = style::kCompactRow;
  spec.columns = {table::GridColumn{table::GridColumn::Sizing::expand}};
  spec.rowCursor = Qt::ArrowCursor;
  _view->setSpec(std::move(spec));
  _view->setModel(_model.get());
  // The rows lie on the panel's own colour, not the style's base colour.
  _view->viewport()->setAutoFillBackground(false);
  // The bar lies over the list's bottom edge, across its width.
  auto* bodyLayout = new QGridLayout(body);
  bodyLayout->setContentsMargins(0, 0, 0, 0);
  bodyLayout->addWidget(_view, 0, 0);
  _goNewest = new GoNewestBar([this] { _tryScrollToBottom(); }, body);
  bodyLayout->addWidget(_goNewest, 0, 0, Qt::AlignBottom);
  _goNewest->hide();
  // While on screen, a refresh of the window (or of the card around the
  // list) reloads the newest ticks.
  _refresh = new ui::RefreshContainer(body, [self = QPointer<Ticks>(this)] { return reloadOf(self); });
  _subscribe = new ui::BatchAssetSubscribe(_refresh, {});
  _slot = new ui::Slot(_subscribe, false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_slot);
  connect(_view, &table::GridView::verticalScrolled, this, [this] { onScrolled(); });
  subscribeParams();
  if (!_phase || *_phase == USTradePhaseType::middleMarket) seedFromCache();
  rebuild();
  spawnWhileAlive(this, [this] { return _reloadData(); });
}

void Ticks::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), theme::AppTheme::of(this).color().panelBackground);
}

Ticks::~Ticks() {
  // The view reads the model while it goes.
  if (_view) _view->setModel(nullptr);
}

void Ticks::setRowMaker() {
  // The security's texts, shared by its rows; another security starts anew.
  auto texts = std::make_shared<TickRowTexts>(_symbol, TickRowTexts::Look::compact);
  _model->setMakeRow([texts](const TradeModel& tick) {
    return std::make_shared<TickItem>(tick, *texts, std::nullopt);
  });
}

void Ticks::seedFromCache() {
  // The cache holds the server's first page newest first.
  _ticks.merge(quote::CacheManager::shared().getTradeTickerList(_symbol));
}

void Ticks::subscribeParams() {
  ui::BatchAssetSubscribe::Params params;
  params.assets = {_symbol};
  params.types = {quote::MessageReqCmd::subscribeTrade};
  params.isSubscribed = module::quotes::BuildContextExtension::isSubscribeEnable(this);
  QPointer<Ticks> self(this);
  params.onChanged = [self](const quote::Dispatcher& d) {
    if (self) self->onQuoteChanged(d);
  };
  params.onConnected = [self] {
    if (self) spawnWhileAlive(self, [self] { return self->_reloadData(); });
  };
  _subscribe->setParams(std::move(params));
}

void Ticks::setSymbol(QString symbol, std::optional<USTradePhaseType> phase) {
  if (symbol == _symbol && phase == _phase) return;
  _symbol = std::move(symbol);
  _phase = phase;
  // The old security's ticks and its answers in flight go with it.
  ++_securityEpoch;
  _reloads.invalidate();
  _loading = false;
  _lastPushed.reset();
  _ticks.reset(isAStock(_symbol));
  setRowMaker();
  if (_view) _view->endPulses();
  subscribeParams();
  rebuild();
  spawnWhileAlive(this, [this] { return _reloadData(); });
}

QCoro::Task<bool> Ticks::loadData() { return _reloadData(); }

QCoro::Task<bool> Ticks::_reloadData() {
  QPointer<Ticks> self(this);
  const auto ticket = _reloads.next();
  const std::uint64_t epoch = _securityEpoch;
  auto fetching = _fetch(_symbol, _phase.value_or(USTradePhaseType::all), kReloadPageSize, std::nullopt, std::nullopt);
  quote::QuoteResult<std::vector<TradeModel>> result = co_await std::move(fetching);
  if (!self) co_return false;
  self->_loading = false;
  if (!ticket.isCurrent() || self->_securityEpoch != epoch || !result.isSuccess()) co_return false;
  if (result.success().empty()) {
    self->_ticks.clear();
  } else {
    self->_ticks.merge(result.success());
  }
  self->rebuild();
  self->setNearNewest(true);
  QTimer::singleShot(0, self, [self] {
    if (self) self->_tryScrollToBottom();
  });
  co_return true;
}

QCoro::Task<bool> Ticks::_loadMoreData() {
  if (_loading || _ticks.empty()) co_return false;
  _loading = true;
  QPointer<Ticks> self(this);
  const std::uint64_t epoch = _securityEpoch;
  // A reload in flight keeps its own ticket: only the security matters here.
  const TradeModel anchor = *_ticks.oldest();
  const std::optional<QString> tickerId = olderPageTickerId(anchor);
  auto fetching = _fetch(_symbol, _phase.value_or(USTradePhaseType::all), kOlderPageSize, tickerId, anchor.time);
  quote::QuoteResult<std::vector<TradeModel>> result = co_await std::move(fetching);
  if (!self) co_return false;
  if (self->_securityEpoch != epoch) co_return false;
  self->_loading = false;
  if (!result.isSuccess()) co_return false;
  const TickList::PageOutcome page = self->_ticks.prependOlder(result.success());
  if (page.reordered) {
    self->rebuild();
  } else {
    if (page.removedFront > 0) self->_view->removeRows(0, page.removedFront);
    self->_view->insertRows(0, page.added);
    Q_EMIT self->ticksChanged();
  }
  self->updateSlot();
  co_return true;
}

void Ticks::rebuild() {
  if (_view) _view->reset();
  updateSlot();
  Q_EMIT ticksChanged();
}

void Ticks::updateSlot() {
  if (_slot) _slot->setEnable(!_ticks.empty());
  if (_goNewest) _goNewest->setVisible(!_nearNewest && !_ticks.empty());
}

void Ticks::_tryScrollToBottom() {
  if (!_view) return;
  _view->setVerticalOffset(_view->maxVerticalOffset());
  if (_ticks.trimToCap() > 0) rebuild();
  setNearNewest(true);
}

void Ticks::onScrolled() {
  if (!_view) return;
  const int offset = _view->verticalOffset();
  const int max = _view->maxVerticalOffset();
  setNearNewest(max - offset < style::kCompactRow);
  if (offset <= style::kCompactRow && !_ticks.empty() && max > 0) {
    QPointer<Ticks> self(this);
    async::spawn([self]() -> QCoro::Task<> {
      if (!self) co_return;
      QCoro::Task<bool> more = self->_loadMoreData();
      co_await std::move(more);
    });
  }
}

void Ticks::setNearNewest(bool nearNewest) {
  if (nearNewest == _nearNewest) return;
  _nearNewest = nearNewest;
  if (_nearNewest) {
    // Ticks kept while the user read older ones go once back at the newest end.
    const int dropped = _ticks.trimToCap();
    if (dropped > 0 && _view) _view->removeRows(0, dropped);
  }
  updateSlot();
}

void Ticks::onQuoteChanged(const quote::Dispatcher& d) {
  if (d.type != quote::Sb2Type::stock) return;
  const auto* tick = d.payload<TradeModel>();
  if (!tick) return;
  if (d.symbol.compare(_symbol, Qt::CaseInsensitive) != 0) return;
  applyPush(*tick);
}

void Ticks::applyPush(const TradeModel& tick) {
  if (!acceptsSession(_symbol, _phase, tick)) return;
  const bool wasEmpty = _ticks.empty();
  const TickList::PushOutcome out = _ticks.push(tick, _nearNewest);
  using Kind = TickList::PushOutcome::Kind;
  if (out.kind == Kind::dropped || !_view) return;
  if (out.kind == Kind::replaced) {
    _view->updateRow(out.row);
    return;
  }
  // At the cap the oldest row goes as the new one comes: one change of the view.
  _view->rollRows(out.droppedFront, 1);
  if (wasEmpty) {
    updateSlot();
  } else {
    // Only the newest pushed tick shows its highlight.
    _view->endPulses();
    _lastPushed = _ticks.at(out.row).key;
    // One look for the whole highlight: repainted as it starts and ends.
    _view->pulseRow(out.row, style::kHighlight, table::GridView::PulseLook::steady);
  }
  if (_nearNewest) followNewest();
  Q_EMIT ticksChanged();
}

void Ticks::followNewest() {
  // One move to the newest end per frame of the window, whatever the push
  // rate, in the frame that paints the new rows' highlight.
  // The clock of the window the list is in now (it may have been placed
  // since the last push).
  if (!_follow || !_followClock || window() != _followWindow) {
    _followWindow = window();
    frame::FrameClock& clock = frame::FrameClock::of(this);
    if (!_follow || _followClock != &clock) {
      _followClock = &clock;
      _follow = std::make_unique<frame::Ticker>(clock, [this](std::chrono::milliseconds) {
        _follow->stop();
        if (_view && _nearNewest) _view->setVerticalOffset(_view->maxVerticalOffset());
      });
    }
  }
  if (!_follow->isActive()) _follow->start();
}

}  // namespace qorvi::module::ticks
