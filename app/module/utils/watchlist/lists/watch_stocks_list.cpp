#include "app/module/utils/watchlist/lists/watch_stocks_list.h"

#include "app/config/statistic/click_events.h"
#include "app/config/statistic/self_select_tab_event.h"
#include "app/core/utils/asset_id_equal.h"
#include "app/module/utils/base/trade_helper.h"
#include "app/module/utils/quotes/widgets/basic_market_price_notice.h"
#include "app/module/utils/tables/menu/menu_util.h"
#include "app/module/utils/watchlist/lists/watchlist_empty_state.h"
#include "app/module/utils/watchlist/lists/watchlist_tile.h"
#include "app/module/utils/watchlist/lists/watchlist_menu.h"
#include "app/module/utils/watchlist/lists/watchlist_recommends.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/utils/watchlist_utils.h"
#include "app/providers/user_manager.h"
#include "app/widgets/focus/focus_area.h"
#include "app/widgets/indicator/refresh_header.h"
#include "app/widgets/menu/dt_menu_config.h"
#include "app/widgets/quote/visible_quote_subscription.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/status/status_container.h"
#include "app/widgets/table/grid_view.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace qorvi::module::watchlist {

using S = WatchlistTileStyle;

WatchStocksListBody::WatchStocksListBody(WatchStocksListViewModel* model, SelfStockVieModel* selfStock,
                                         clock::Clock& clock, QWidget* parent)
    : QWidget(parent), _model(model), _selfStock(selfStock), _clock(clock) {
  _rows = std::make_unique<WatchlistRowsModel>(this, clock);
  _rows->setDelayTest([m = _model](const QString& symbol) { return m && m->isDelayQuote(symbol); });
  _rows->setPositionTest([](const QString& id) { return WatchlistManager::shared().hasPosition(id); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  _view = new table::GridView(nullptr, clock);
  _view->setObjectName(QStringLiteral("watch_stocks_list_%1").arg(model->groupId()));
  _view->setFrameShape(QFrame::NoFrame);
  _view->setDoubleTapInterval(std::chrono::milliseconds(300));
  _view->setFocusOnBodyPress(true);
  _view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table::GridSpec spec;
  spec.columns = {table::GridColumn{table::GridColumn::Sizing::expand, 0}};
  spec.scrollsSideways = false;
  spec.rowHeight = S::kRowHeight;
  spec.rowSeparator = 0.5;
  spec.separatorAfterLast = true;
  // Opaque, so a flash under the selection does not show through.
  applyWatchlistGridColours(spec, theme::AppTheme::of(this).color(), true);
  _view->setSpec(spec);
  // Rows without a push since the last theme change must not keep its colours.
  theme::AppTheme::watch(this, [this](theme::AppTheme& t) {
    table::GridSpec next = _view->spec();
    applyWatchlistGridColours(next, t.color(), true);
    _view->setSpec(std::move(next));
  });
  _view->setModel(_rows.get());
  _view->keyHandler = [this](QKeyEvent* event) {
    // Arrow keys move the selection only while the watchlist top tab shows.
    if (!_selfStock || !_selfStock->topTabController() || _selfStock->topTabController()->index() != 0) return false;
    return _model && _model->onKeyEvent(event);
  };
  _view->viewport()->installEventFilter(this);

  rebuildHeader();
  layout->addWidget(_header);
  _refresher = new ui::SmartRefresher(_view, new ui::QORVHeader, [m = _model] {
    if (m) async::spawn(m->refresh());
  }, clock);
  model->refreshController().attach(_refresher);
  // Again, ahead of the refresher's pull: a dragged row's moves are the list's.
  _view->viewport()->installEventFilter(this);
  layout->addWidget(new ui::FocusArea(_refresher, {}, _view), 1);

  connect(_view, &table::GridView::tapped, this, &WatchStocksListBody::onTapped);
  connect(_view, &table::GridView::doubleTapped, this, &WatchStocksListBody::onDoubleTapped);
  connect(_view, &table::GridView::contextRequested, this, &WatchStocksListBody::onContext);
  connect(_view, &table::GridView::hoverChanged, this, &WatchStocksListBody::onHover);

  ui::VisibleQuoteSubscription::Options o;
  o.commandsOf = [this](int row) { return _rows->commandsOf(row); };
  o.onChanged = [this](const quote::Dispatcher& d) { onPush(d.symbol); };
  o.onConnected = [m = _model] {
    if (m) async::spawn(m->updateQuote());
  };
  o.onQuoteResetRefresh = [m = _model](quote::MarketType) {
    if (m) async::spawn(m->updateQuote());
  };
  _subscription = ui::VisibleQuoteSubscription::attach(_view, std::move(o), clock);

  model->setScrollPort(ListScrollPort{
      [v = QPointer<table::GridView>(_view)] { return v ? v->verticalOffset() : 0; },
      [this] { return listHeight(); },
      [v = QPointer<table::GridView>(_view)](int offset) {
        if (v) v->setVerticalOffset(offset);
      },
      [v = QPointer<table::GridView>(_view)] { return v && v->hasFocus(); }});
  model->setContext(this);
  model->setSelfStock(selfStock);

  connect(model, &BaseWatchStocksViewModel::rowsChanged, this, &WatchStocksListBody::reloadRows);
  model->listen(this, [this] { rebuildHeader(); });
  if (_selfStock) {
    _selfStock->listen(this, [this] {
      const auto f = flags();
      if (f.timeSharingHidden != _rows->flags().timeSharingHidden) {
        _rows->setFlags(f);
        _view->reset();
        rebuildHeader();
      }
      syncSelection();
    });
  }
  WatchlistManager::shared().listen(this, [this] {
    const auto f = flags();
    const auto& now = _rows->flags();
    if (f.tagHidden != now.tagHidden || f.changeBackgroundHidden != now.changeBackgroundHidden ||
        f.tradeLogin != now.tradeLogin) {
      _rows->setFlags(f);
      _view->reset();
    }
  });
  _rows->setFlags(flags());
  reloadRows();
}

WatchStocksListBody::~WatchStocksListBody() {
  // The view reads the rows model while it goes.
  _view->setModel(nullptr);
}

WatchlistRowsModel::Flags WatchStocksListBody::flags() const {
  WatchlistRowsModel::Flags f;
  f.tradeLogin = WatchlistUtils::isTradeAccountLogin();
  f.tagHidden = BaseWatchStocksViewModel::isTagHidden();
  f.changeBackgroundHidden = BaseWatchStocksViewModel::isChangeBackgroundHidden();
  f.timeSharingHidden = _selfStock ? _selfStock->isTimeSharingHidden() : BaseWatchStocksViewModel::isTimeSharingHidden();
  return f;
}

int WatchStocksListBody::listHeight() const {
  return _view->viewport()->height() + WatchStocksListViewModel::kHeaderHeight;
}

void WatchStocksListBody::reloadRows() {
  if (!_model) return;
  _rows->setRows(_model->sortedList());
  _view->reset();
  syncSelection();
}

void WatchStocksListBody::rebuildHeader() {
  if (!_model) return;
  const auto headers = _model->columnHeaders();
  WatchlistMenu::Options o;
  o.height = WatchStocksListViewModel::kHeaderHeight;
  o.first = headers.at(0);
  o.second = headers.at(1);
  o.firstTitle = WatchlistUtils::getColumnTitle(o.first.sortKey);
  o.secondTitle = WatchlistUtils::getColumnTitle(o.second.sortKey);
  o.onSortFirst = [m = _model, key = o.first.sortKey] {
    if (m) m->sort(key);
  };
  o.onSortSecond = [m = _model, key = o.second.sortKey] {
    if (m) m->sort(key);
  };
  o.showTimeSharingToggle = !_model->isFundGroup();
  o.isTimeSharingHidden = flags().timeSharingHidden;
  o.onToggle = [this] {
    if (_selfStock) _selfStock->toggleTimeSharingHidden(this);
  };
  o.onRefresh = [m = _model]() -> QCoro::Task<void> {
    if (!m) co_return;
    QCoro::Task<void> refresh = m->refresh();
    co_await std::move(refresh);
    (void)config::statistic::SelfSelectTabEvent::refreshSelfSelectList().report();
  };
  auto* next = new WatchlistMenu(std::move(o));
  if (_header) {
    layout()->replaceWidget(_header, next);
    _header->deleteLater();
  }
  _header = next;
}

void WatchStocksListBody::setSubscribed(bool on) {
  if (_subscription) _subscription->setSubscribed(on);
}

void WatchStocksListBody::onPush(const QString& symbol) {
  const auto pushed = _rows->applyPush(symbol);
  if (pushed.row < 0) return;
  // Only what the push changed on screen is painted again: the figures alone
  // while the rest of the row looks the same.
  if (pushed.change == WatchlistRowsModel::PushChange::row) {
    _view->updateRow(pushed.row);
  } else if (pushed.change == WatchlistRowsModel::PushChange::figures) {
    const QRectF cell = _view->cellRect(pushed.row, 0);
    const QRectF figures = WatchlistTile::figuresRect(QRectF(QPointF(0, 0), cell.size()), !_rows->flags().timeSharingHidden);
    _view->updateRowPart(pushed.row, figures.translated(cell.left(), 0));
  }
  // A flash started now ends after the running ones: a timer already armed stays.
  if (const RowFlash* flash = _rows->flashOf(symbol); flash && flash->until != 0) {
    if (!_flashEnd.active() || _flashEndAt > flash->until) armFlashEnd();
  }
}

void WatchStocksListBody::armFlashEnd() {
  const qint64 next = _rows->nextFlashEnd();
  if (next == 0 || (_flashEnd.active() && _flashEndAt <= next)) return;
  _flashEndAt = next;
  const qint64 wait = std::max<qint64>(0, next - _clock.monotonicMs());
  _flashEnd = _clock.singleShot(std::chrono::milliseconds(wait), [this] {
    _flashEndAt = 0;
    for (int row : _rows->takeEndedFlashes()) _view->updateRow(row);
    armFlashEnd();
  });
}

void WatchStocksListBody::syncSelection() {
  if (!_selfStock) return;
  const QString selected = _selfStock->selectSymbol();
  int found = -1;
  for (int row = 0; row < _rows->rowCount() && !selected.isEmpty(); ++row) {
    const QString id = _rows->symbolAt(row);
    const bool same = _rows->isFundRow(row) ? core::AssetIdEqual::isSameFund(selected, id)
                                            : id.compare(selected, Qt::CaseInsensitive) == 0;
    if (same) {
      found = row;
      break;
    }
  }
  _view->setSelectedRow(found);
}

void WatchStocksListBody::onTapped(const table::GridHit& hit) {
  if (!hit.isRow() || !_selfStock) return;
  _selfStock->onStockTap(this, _rows->symbolAt(hit.row), true);
}

void WatchStocksListBody::onDoubleTapped(const table::GridHit& hit) {
  if (!hit.isRow() || !_selfStock) return;
  _selfStock->onStockDoubleTap(this, _rows->symbolAt(hit.row), true);
}

void WatchStocksListBody::onContext(const table::GridHit& hit, QPoint globalPos) {
  if (!hit.isRow()) return;
  const QString id = _rows->symbolAt(hit.row);
  std::vector<menu::DTMenuItem> items;
  if (_rows->isFundRow(hit.row)) {
    items.push_back(MenuUtil::createFundDetailItem(this, id));
    items.push_back(MenuUtil::createFundBuyItem(this, id));
    items.push_back(MenuUtil::createFundSellItem(this, id));
  } else {
    items.push_back(MenuUtil::createSymbolDetailItem(this, id));
    if (trade_helper::canFastTrade(id)) items.push_back(MenuUtil::createQuickDealItem(this, id));
  }
  if (auto watch = MenuUtil::createWatchStockItem(this, id)) items.push_back(std::move(*watch));
  QWidget* win = window();
  menu::DTMenuConfig::show(this, std::move(items), win->mapFromGlobal(QPointF(globalPos)));
}

void WatchStocksListBody::onHover(const table::GridHit& hit) {
  // The full name over a cut one.
  if (!hit.isRow()) return;
  const auto element = _rows->element(hit.row);
  const QRectF rowRect = _view->rowRect(hit.row);
  if (!element || !element->nameIsCut(rowRect)) return;
  const TileLayout l = TileLayout::of(rowRect, element->content().chartShown);
  const QPoint at = _view->viewport()->mapFromGlobal(QCursor::pos());
  if (l.name.contains(at)) {
    QToolTip::showText(QCursor::pos(), element->content().name, _view->viewport(), l.name.toRect());
  }
}

bool WatchStocksListBody::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _view->viewport()) {
    // The scroll bar shows while the pointer is over the list.
    if (event->type() == QEvent::Enter) _view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (event->type() == QEvent::Leave) _view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (dragRow(event)) return true;
  }
  return QWidget::eventFilter(watched, event);
}

bool WatchStocksListBody::dragRow(QEvent* event) {
  // A row pressed and drawn up or down moves to the row it is let go on.
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* press = static_cast<QMouseEvent*>(event);
      const table::GridHit hit = _view->hitTest(press->position());
      const bool row = press->button() == Qt::LeftButton && hit.area == table::GridHit::Area::body && hit.row >= 0;
      _dragFrom = row ? hit.row : -1;
      _dragStart = press->position().toPoint();
      _dragPressedAt = _clock.monotonicMs();
      _dragging = false;
      return false;
    }
    case QEvent::MouseMove: {
      auto* move = static_cast<QMouseEvent*>(event);
      if (_dragFrom < 0 || !(move->buttons() & Qt::LeftButton)) return false;
      if (!_dragging && std::abs(move->position().toPoint().y() - _dragStart.y()) >= QApplication::startDragDistance()) {
        // Held still first, the row is dragged; drawn at once, the list is
        // pulled (a refresh at its top) or scrolled as before.
        if (_clock.monotonicMs() - _dragPressedAt < kRowDragHoldMs) {
          _dragFrom = -1;
          return false;
        }
        _dragging = true;
        _view->viewport()->setCursor(Qt::ClosedHandCursor);
      }
      return _dragging;  // the list neither scrolls nor pulls under a dragged row
    }
    case QEvent::MouseButtonRelease: {
      auto* release = static_cast<QMouseEvent*>(event);
      const bool dragged = _dragging && release->button() == Qt::LeftButton;
      const int from = std::exchange(_dragFrom, -1);
      if (std::exchange(_dragging, false)) _view->viewport()->unsetCursor();
      if (!dragged) return false;
      const table::GridHit hit = _view->hitTest(release->position());
      const int last = _rows->rowCount() - 1;
      const int to = hit.row >= 0 ? hit.row : (release->position().y() < _view->bodyTop() ? 0 : last);
      if (!_model || to == from || to < 0) return true;
      QStringList shown;
      for (int row = 0; row <= last; ++row) shown << _rows->symbolAt(row);
      async::spawn(_model->moveRow(std::move(shown), from, to));
      return true;
    }
    default:
      return false;
  }
}

void WatchStocksListBody::scrollToAsset(const QString& symbol) {
  if (!_model || !isVisible()) return;
  const QString s = symbol.toLower();
  const QStringList assets = _model->getGroup() ? _model->getGroup()->assets : QStringList{};
  bool held = false;
  for (const QString& a : assets) held |= a.toLower() == s;
  if (!held) return;
  const int h = listHeight();
  const int n = static_cast<int>(assets.size());
  int q = -1;
  for (int row = 0; row < _rows->rowCount(); ++row) {
    if (_rows->symbolAt(row).toLower() == s) {
      q = row;
      break;
    }
  }
  const int rowH = WatchStocksListViewModel::kRowHeight;
  int target = q;
  if (n * rowH > h && (n - q - 1) * rowH < h) {
    const int c = static_cast<int>(std::floor((h - WatchStocksListViewModel::kHeaderHeight) / double(rowH)));
    target = std::max(n - c, 0);
  }
  _view->setVerticalOffset(std::clamp(target * rowH, 0, _view->maxVerticalOffset()));
}

WatchStocksList::WatchStocksList(std::shared_ptr<WatchStocksListViewModel> model, QWidget* parent, clock::Clock& clock)
    : QWidget(parent), _model(std::move(model)), _clock(clock) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  ui::StatusContainer::Options o;
  o.controller = _model->statusController();
  o.onLoad = [m = std::weak_ptr<WatchStocksListViewModel>(_model)](QWidget*) -> QCoro::Task<ui::WidgetStatusData> {
    if (auto vm = m.lock()) {
      vm->noteStatusShown(ui::WidgetStatus::content);
      async::spawn(vm->initData());
    }
    co_return ui::WidgetStatusData{ui::WidgetStatus::content, nullptr};
  };
  o.builder = [this](QWidget* parent, const ui::StatusExtDataPtr&) -> QWidget* {
    bindSelfStock();
    auto* body = new WatchStocksListBody(_model.get(), _selfStock, _clock, parent);
    body->setSubscribed(_shown);
    _body = body;
    return body;
  };
  o.emptyBuilder = [this](QWidget* parent, const ui::StatusExtDataPtr&) -> QWidget* { return buildEmpty(parent); };
  o.errorBuilder = [](QWidget* parent, const ui::StatusExtDataPtr&) -> QWidget* { return new QWidget(parent); };
  _status = new ui::StatusContainer(std::move(o));
  layout->addWidget(_status, 1);
  if (const auto market = noticeMarket(_model->groupId())) {
    quotes::BasicMarketPriceNotice::Options n;
    n.isLogin = providers::UserManager::shared().isLogin();
    n.market = *market;
    n.showRefresh = true;
    layout->addWidget(new quotes::BasicMarketPriceNotice(n));
  }
  _status->load(true);
}

WatchStocksList::~WatchStocksList() {
  if (_selfStock) _selfStock->unBindPositionSymbol(_model->groupId(), this);
}

std::optional<core::MarketType> WatchStocksList::noticeMarket(int groupId) {
  switch (groupId) {
    case kHkGroupId: return core::MarketType::hk;
    case kUsGroupId: return core::MarketType::us;
    case kAShareGroupId: return core::MarketType::sh;
    default: return std::nullopt;
  }
}

void WatchStocksList::bindSelfStock() {
  if (_bound) return;
  _selfStock = SelfStockVieModel::of(this);
  if (!_selfStock) return;
  _bound = true;
  _selfStock->bindPositionSymbol(_model->groupId(), this);
}

QWidget* WatchStocksList::buildEmpty(QWidget* parent) {
  if (_model->groupId() == kAllGroupId) return new WatchlistRecommends(recommendAddAction(), 0, parent);
  return new WatchlistEmptyState(_model->groupId(), parent);
}

void WatchStocksList::scrollToAsset(const QString& symbol) {
  if (_body) _body->scrollToAsset(symbol);
}

void WatchStocksList::setShown(bool shown) {
  if (shown == _shown) return;
  _shown = shown;
  if (shown) bindSelfStock();
  if (_body) _body->setSubscribed(shown);
  async::spawn(_model->onVisibleChange(shown));
}

void WatchStocksList::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  setShown(true);
}

void WatchStocksList::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  setShown(false);
}

}  // namespace qorvi::module::watchlist
