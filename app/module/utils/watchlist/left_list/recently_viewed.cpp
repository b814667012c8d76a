#include "app/module/utils/watchlist/left_list/recently_viewed.h"

#include "app/core/utils/asset_id_equal.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/watchlist/left_list/self_stock_view_model.h"
#include "app/module/utils/watchlist/lists/watchlist_menu.h"
#include "app/module/utils/watchlist/lists/watchlist_profile_builder.h"
#include "app/module/utils/watchlist/lists/watchlist_rows_model.h"
#include "app/module/utils/watchlist/lists/watchlist_tile.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/models/asset_model.h"
#include "app/module/utils/watchlist/utils/watchlist_utils.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/recently/recently_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/fund/fund_service.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/widgets/quote/visible_quote_subscription.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/tab_bar/tab_bar_view.h"
#include "app/widgets/table/grid_view.h"
#include "app_theme/app_theme.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace qorvi::module::watchlist {

using providers::RecentlyManager;

namespace {

QString isinOf(const QString& id) {
  const qsizetype dot = id.lastIndexOf(u'.');
  return (dot < 0 ? id : id.left(dot)).toUpper();
}

}  // namespace

RecentlyViewedViewModel::RecentlyViewedViewModel() {
  auto& manager = RecentlyManager::shared();
  _stocks = quote::CacheManager::shared().getQuoteModels(manager.stocks());
  _funds = quote::FundService::shared().getFundMode(manager.funds());
  _listener = manager.addRecentlyListener([this](const providers::RecentlyMsg& m) { onMessage(m); });
  async::spawn(initData());
}

RecentlyViewedViewModel::~RecentlyViewedViewModel() { dispose(); }

void RecentlyViewedViewModel::changed() {
  Q_EMIT rowsChanged();
  if (!isDisposed()) notifyListeners();
}

bool RecentlyViewedViewModel::isFund() const { return _tabs && _tabs->index() == 1; }

QStringList RecentlyViewedViewModel::assets() const {
  auto& manager = RecentlyManager::shared();
  return isFund() ? manager.funds() : manager.stocks();
}

QCoro::Task<void> RecentlyViewedViewModel::initData() {
  const async::Alive alive = async::guard(this);
  QCoro::Task<void> stocks = refreshStock();
  QCoro::Task<void> funds = refreshFund();
  co_await std::move(stocks);
  co_await std::move(funds);
  if (!alive) co_return;
  QCoro::Task<void> charts = updateAllTimeSharing();
  co_await std::move(charts);
}

QCoro::Task<void> RecentlyViewedViewModel::refreshStock() {
  const async::Alive alive = async::guard(this);
  QCoro::Task<quote::QuoteModels> fetch = quote::QuoteFetchHandler::getStockQuoteRts(RecentlyManager::shared().stocks());
  co_await std::move(fetch);
  if (!alive || _disposedOnce) co_return;
  // The manager's list as it is now: a message that came meanwhile is in it.
  _stocks = quote::CacheManager::shared().getQuoteModels(RecentlyManager::shared().stocks());
  changed();
  async::spawn(updateAllTimeSharing());
}

QCoro::Task<void> RecentlyViewedViewModel::refreshFund() {
  const async::Alive alive = async::guard(this);
  QCoro::Task<quote::FundModels> fetch = quote::FundService::shared().fetchFundModel(RecentlyManager::shared().funds());
  co_await std::move(fetch);
  if (!alive || _disposedOnce) co_return;
  _funds = quote::FundService::shared().getFundMode(RecentlyManager::shared().funds());
  changed();
}

QCoro::Task<void> RecentlyViewedViewModel::updateAllTimeSharing() {
  const QStringList symbols = RecentlyManager::shared().stocks();
  if (symbols.isEmpty()) co_return;
  const async::Alive alive = async::guard(this);
  QCoro::Task<std::vector<quote::MiniTimeSharingModel>> fetch = quote::QuoteFetchHandler::getMiniTimeSharingInfo(symbols);
  std::vector<quote::MiniTimeSharingModel> series = co_await std::move(fetch);
  if (!alive || _disposedOnce) co_return;
  // By symbol: an answer with fewer series leaves the others as they were.
  QHash<QString, quote::QuoteModelPtr> bySymbol;
  for (const auto& m : _stocks) {
    if (m) bySymbol.insert(m->symbol.toLower(), m);
  }
  for (auto& s : series) {
    if (!s.symbol) continue;
    if (auto m = bySymbol.value(s.symbol->toLower())) m->timeSharing = std::make_shared<quote::MiniTimeSharingModel>(s);
  }
  changed();
}

QCoro::Task<void> RecentlyViewedViewModel::updateTimeSharing(quote::QuoteModelPtr model) {
  const async::Alive alive = async::guard(this);
  QCoro::Task<std::vector<quote::MiniTimeSharingModel>> fetch =
      quote::QuoteFetchHandler::getMiniTimeSharingInfo({model->symbol}, false);
  std::vector<quote::MiniTimeSharingModel> series = co_await std::move(fetch);
  if (!alive || _disposedOnce || series.empty()) co_return;
  model->timeSharing = std::make_shared<quote::MiniTimeSharingModel>(series.front());
  changed();
}

void RecentlyViewedViewModel::rebuildFromManager() {
  ++_resyncs;
  auto& manager = RecentlyManager::shared();
  _stocks = quote::CacheManager::shared().getQuoteModels(manager.stocks());
  _funds = quote::FundService::shared().getFundMode(manager.funds());
  changed();
}

void RecentlyViewedViewModel::onMessage(const providers::RecentlyMsg& message) {
  if (_disposedOnce) return;
  if (const auto* add = std::get_if<providers::RecentlyMsgAddSymbol>(&message)) {
    if (add->isFund) {
      addFund(add->symbol);
    } else {
      addStock(add->symbol);
    }
  } else if (const auto* move = std::get_if<providers::RecentlyMsgMoveSymbol>(&message)) {
    const auto moveFirst = [&](auto& rows) {
      if (move->oldIndex < 0 || move->oldIndex >= static_cast<int>(rows.size())) return false;
      auto row = rows[static_cast<std::size_t>(move->oldIndex)];
      rows.erase(rows.begin() + move->oldIndex);
      rows.insert(rows.begin(), std::move(row));
      return true;
    };
    if (!(move->isFund ? moveFirst(_funds) : moveFirst(_stocks))) {
      rebuildFromManager();
      return;
    }
    changed();
  } else {
    async::spawn(initData());
  }
}

void RecentlyViewedViewModel::addStock(const QString& symbol) {
  auto model = quote::CacheManager::shared().getQuoteModel(symbol);
  _stocks.insert(_stocks.begin(), model);
  changed();
  async::spawn(updateTimeSharing(model));
}

void RecentlyViewedViewModel::addFund(const QString& id) {
  auto funds = quote::FundService::shared().getFundMode({id});
  if (funds.empty()) return;
  auto fund = funds.front();
  _funds.insert(_funds.begin(), fund);
  changed();
  if (fund->fundName.isEmpty() || fund->dayEndNav.value_or(0) == 0 || fund->return1Day.value_or(0) == 0) {
    async::spawn([this, id, alive = async::guard(this)]() -> QCoro::Task<void> {
      QCoro::Task<quote::FundModels> fetch = quote::FundService::shared().fetchFundModel({id});
      co_await std::move(fetch);
      if (alive) changed();
    });
  }
}

void RecentlyViewedViewModel::setScrollPort(std::function<int()> offset, std::function<int()> viewportHeight,
                                            std::function<void(int)> jumpTo, std::function<bool()> hasFocus) {
  _offset = std::move(offset);
  _viewportHeight = std::move(viewportHeight);
  _jumpTo = std::move(jumpTo);
  _hasFocus = std::move(hasFocus);
}

bool RecentlyViewedViewModel::onKeyEvent(QKeyEvent* event) {
  if (!_hasFocus || !_hasFocus()) return false;
  if (event->key() == Qt::Key_Down) {
    nextItem();
    return true;
  }
  if (event->key() == Qt::Key_Up) {
    previousItem();
    return true;
  }
  return false;
}

int RecentlyViewedViewModel::getSelectIndex(const QString& id) const {
  const bool fund = isFund();
  const QString wanted = fund ? isinOf(id) : id.toUpper();
  const QStringList list = assets();
  for (int i = 0; i < list.size(); ++i) {
    const QString entry = fund ? isinOf(list[i]) : list[i].toUpper();
    if (entry == wanted) return i;
  }
  return -1;
}

void RecentlyViewedViewModel::nextItem() {
  if (!_selfStock) return;
  const QStringList list = assets();
  const int index = _selfStock->selectSymbol().isEmpty() ? -1 : getSelectIndex(_selfStock->selectSymbol());
  if (index >= list.size() - 1) return;
  scrollToRow(index + 1);
  _selfStock->onStockTap(nullptr, list[index + 1], false);
  changed();
}

void RecentlyViewedViewModel::previousItem() {
  if (!_selfStock) return;
  const QStringList list = assets();
  const int index = _selfStock->selectSymbol().isEmpty() ? -1 : getSelectIndex(_selfStock->selectSymbol());
  if (index <= 0) return;
  scrollToRow(index - 1);
  _selfStock->onStockTap(nullptr, list[index - 1], false);
  changed();
}

void RecentlyViewedViewModel::scrollToRow(int index) {
  if (!_offset || !_viewportHeight || !_jumpTo) return;
  const int top = index * kRowHeight;
  const int offset = _offset();
  const int height = _viewportHeight();
  if (top < offset) {
    _jumpTo(top);
  } else if (top + kRowHeight > offset + height) {
    _jumpTo(top + kRowHeight - height);
  }
}

void RecentlyViewedViewModel::dispose() {
  if (_disposedOnce) return;
  _disposedOnce = true;
  RecentlyManager::shared().removeRecentlyListener(_listener);
  ViewModelNotifier::dispose();
}

struct RecentlyViewedPage::Parts {
  QPointer<RecentlyViewedViewModel> model;
  bool isStock = true;
  QStackedLayout* stack = nullptr;
  RecentlyViewedEmpty* empty = nullptr;
  QWidget* body = nullptr;
  QVBoxLayout* bodyLayout = nullptr;
  // The header, built anew with each display profile.
  WatchlistProfileBuilder* headerHost = nullptr;
  QPointer<QWidget> headerBox;
  profile::WatchlistProfile profile = profile::WatchlistProfile::defaultValue();
  WatchlistMenu* header = nullptr;
  table::GridView* view = nullptr;
  std::unique_ptr<WatchlistRowsModel> rows;
  QPointer<SelfStockVieModel> selfStock;
};

RecentlyViewedEmpty::RecentlyViewedEmpty(QWidget* parent) : QLabel(l10n::L10n{}.recently_empty(), parent) {
  setObjectName(QStringLiteral("recently_empty"));
  setAlignment(Qt::AlignCenter);
  QFont f = font();
  f.setPixelSize(12);
  setFont(f);
}

RecentlyViewedPage::RecentlyViewedPage(RecentlyViewedViewModel* model, bool isStock, QWidget* parent)
    : QWidget(parent), _p(std::make_unique<Parts>()) {
  _p->model = model;
  _p->isStock = isStock;
  setObjectName(isStock ? QStringLiteral("recently_stock_list") : QStringLiteral("recently_fund_list"));
  _p->stack = new QStackedLayout(this);
  _p->empty = new RecentlyViewedEmpty;
  _p->stack->addWidget(_p->empty);
  _p->body = new QWidget;
  _p->bodyLayout = new QVBoxLayout(_p->body);
  _p->bodyLayout->setContentsMargins(0, 0, 0, 0);
  _p->bodyLayout->setSpacing(0);
  _p->rows = std::make_unique<WatchlistRowsModel>(this, clock::defaultClock());
  _p->rows->setPositionTest([](const QString& id) { return WatchlistManager::shared().hasPosition(id); });
  _p->view = new table::GridView;
  _p->view->setFrameShape(QFrame::NoFrame);
  _p->view->setDoubleTapInterval(std::chrono::milliseconds(300));
  _p->view->setFocusOnBodyPress(true);
  table::GridSpec spec;
  spec.columns = {table::GridColumn{table::GridColumn::Sizing::expand, 0}};
  spec.scrollsSideways = false;
  spec.rowHeight = WatchlistTileStyle::kRowHeight;
  spec.rowSeparator = 0.5;
  spec.separatorAfterLast = true;
  applyWatchlistGridColours(spec, theme::AppTheme::of(this).color(), false);
  _p->view->setSpec(spec);
  theme::AppTheme::watch(this, [this](theme::AppTheme& t) {
    table::GridSpec next = _p->view->spec();
    applyWatchlistGridColours(next, t.color(), false);
    _p->view->setSpec(std::move(next));
  });
  _p->view->setModel(_p->rows.get());
  _p->headerHost = new WatchlistProfileBuilder(
      [this](QWidget* parent, const profile::WatchlistProfile& profile, const WatchlistProfileBuilder::Setter&) {
        _p->profile = profile.withDefaultValue();
        auto* box = new QWidget(parent);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        _p->headerBox = box;
        _p->header = nullptr;
        rebuildHeader();
        applyFlags();
        return box;
      });
  _p->bodyLayout->addWidget(_p->headerHost);
  _p->bodyLayout->addWidget(_p->view, 1);
  _p->stack->addWidget(_p->body);
  if (isStock) {
    ui::VisibleQuoteSubscription::Options o;
    o.commandsOf = [this](int row) { return _p->rows->commandsOf(row); };
    o.onChanged = [this](const quote::Dispatcher& d) {
      const int row = _p->rows->onQuoteChanged(d.symbol);
      if (row >= 0) _p->view->updateRow(row);
    };
    ui::VisibleQuoteSubscription::attach(_p->view, std::move(o));
  }
  _p->view->keyHandler = [this](QKeyEvent* event) {
    auto* self = _p->selfStock.data();
    if (!self || !self->topTabController() || self->topTabController()->index() != 1) return false;
    return _p->model && _p->model->onKeyEvent(event);
  };
  connect(_p->view, &table::GridView::tapped, this, [this](const table::GridHit& hit) {
    if (hit.isRow() && _p->selfStock) _p->selfStock->onStockTap(this, _p->rows->symbolAt(hit.row), false);
  });
  connect(_p->view, &table::GridView::doubleTapped, this, [this](const table::GridHit& hit) {
    if (hit.isRow() && _p->selfStock) _p->selfStock->onStockDoubleTap(this, _p->rows->symbolAt(hit.row), false);
  });
  if (model) connect(model, &RecentlyViewedViewModel::rowsChanged, this, &RecentlyViewedPage::reload);
  reload();
}

RecentlyViewedPage::~RecentlyViewedPage() { _p->view->setModel(nullptr); }

void RecentlyViewedPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The left list's view model is reachable once the page sits in it.
  if (!_p->selfStock) reload();
  // The keys move through the sub-tab on screen: its list scrolls.
  if (_p->model) {
    const QPointer<table::GridView> view = _p->view;
    _p->model->setScrollPort([view] { return view ? view->verticalOffset() : 0; },
                             [view] { return view ? view->viewport()->height() : 0; },
                             [view](int offset) {
                               if (view) view->setVerticalOffset(offset);
                             },
                             [view] { return view && view->hasFocus(); });
  }
}

QWidget* RecentlyViewedPage::list() const { return _p->view; }
bool RecentlyViewedPage::showsEmpty() const { return _p->stack->currentWidget() == _p->empty; }

void RecentlyViewedPage::rebuildHeader() {
  const l10n::L10n texts{};
  WatchlistMenu::Options o;
  o.first = {_p->isStock ? core::SortKey::Price : core::SortKey::Nav, table::ColumnSortType::NONE, false};
  o.second = {_p->isStock ? core::SortKey::ChangeRate : core::SortKey::NavChange, table::ColumnSortType::NONE, false};
  o.firstTitle = WatchlistUtils::getColumnTitle(o.first.sortKey);
  o.secondTitle = WatchlistUtils::getColumnTitle(o.second.sortKey);
  if (_p->isStock) {
    o.showTimeSharingToggle = true;
    o.isTimeSharingHidden = _p->selfStock && _p->selfStock->isTimeSharingHidden();
    o.onToggle = [this] {
      if (_p->selfStock) _p->selfStock->toggleTimeSharingHidden(this);
    };
    o.onRefresh = [m = _p->model]() -> QCoro::Task<void> {
      if (!m) co_return;
      QCoro::Task<void> refresh = m->refreshStock();
      co_await std::move(refresh);
    };
  }
  if (!_p->headerBox) return;
  auto* next = new WatchlistMenu(std::move(o));
  QLayout* box = _p->headerBox->layout();
  if (_p->header) {
    box->replaceWidget(_p->header, next);
    _p->header->deleteLater();
  } else {
    box->addWidget(next);
  }
  _p->header = next;
}

WatchlistRowsModel::Flags RecentlyViewedPage::flags() const {
  WatchlistRowsModel::Flags f;
  f.tradeLogin = WatchlistUtils::isTradeAccountLogin();
  f.tagHidden = _p->profile.isTagHidden.value_or(false);
  f.changeBackgroundHidden = _p->profile.isChangeBackgroundHidden.value_or(false);
  f.timeSharingHidden = _p->selfStock ? _p->selfStock->isTimeSharingHidden() : false;
  return f;
}

void RecentlyViewedPage::applyFlags() {
  const auto f = flags();
  const auto& now = _p->rows->flags();
  if (f.tradeLogin == now.tradeLogin && f.tagHidden == now.tagHidden &&
      f.changeBackgroundHidden == now.changeBackgroundHidden && f.timeSharingHidden == now.timeSharingHidden) {
    return;
  }
  _p->rows->setFlags(f);
  _p->view->reset();
}

void RecentlyViewedPage::reload() {
  if (!_p->selfStock) {
    _p->selfStock = SelfStockVieModel::of(this);
    if (_p->selfStock) {
      if (_p->model) _p->model->setSelfStock(_p->selfStock);
      _p->selfStock->listen(this, [this] {
        auto f = _p->rows->flags();
        if (f.timeSharingHidden != _p->selfStock->isTimeSharingHidden()) {
          f.timeSharingHidden = _p->selfStock->isTimeSharingHidden();
          _p->rows->setFlags(f);
          _p->view->reset();
          rebuildHeader();
        }
        reload();
      });
    }
  }
  if (!_p->model) return;
  std::vector<AssetModel> rows;
  if (_p->isStock) {
    for (const auto& q : _p->model->stockRows()) rows.push_back(AssetModel{q, nullptr});
  } else {
    for (const auto& f : _p->model->fundRows()) rows.push_back(AssetModel{nullptr, f});
  }
  _p->rows->setFlags(flags());
  _p->rows->setRows(std::move(rows));
  _p->view->reset();
  int selected = -1;
  if (_p->selfStock && !_p->selfStock->selectSymbol().isEmpty()) {
    const QString& current = _p->selfStock->selectSymbol();
    for (int i = 0; i < _p->rows->rowCount() && selected < 0; ++i) {
      const QString id = _p->rows->symbolAt(i);
      const bool same = _p->rows->isFundRow(i) ? core::AssetIdEqual::isSameFund(current, id)
                                              : id.compare(current, Qt::CaseInsensitive) == 0;
      if (same) selected = i;
    }
  }
  _p->view->setSelectedRow(selected);
  _p->stack->setCurrentWidget(_p->rows->rowCount() == 0 ? static_cast<QWidget*>(_p->empty) : _p->body);
}

RecentlyViewedContainer::RecentlyViewedContainer(QWidget* parent)
    : QWidget(parent), _model(std::make_unique<RecentlyViewedViewModel>()) {
  setObjectName(QStringLiteral("recently_viewed"));
  _quoteLoaded = CurrentStockManager::instance().detailLoadedStream().stream().listen(
      [m = QPointer<RecentlyViewedViewModel>(_model.get())](const QString&) {
        if (m) async::spawn(m->refreshStock());
      });
  _controller = new ui::TabController(2, 0, this, this);
  _model->setTabController(_controller);
  attachToSelfStock(parent);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  const l10n::L10n texts{};
  ui::CustomTabBar::Options o;
  o.tabs = {texts.marketTab_stock(), texts.marketTab_fund()};
  o.tabController = _controller;
  o.fontSize = 14;
  auto* bar = new ui::CustomTabBar(o);
  layout->addWidget(bar);
  auto* divider = new QWidget;
  divider->setFixedHeight(1);
  divider->setAutoFillBackground(true);
  QPalette pal = divider->palette();
  pal.setColor(QPalette::Window, theme::AppTheme::of(this).color().primaryDivider);
  divider->setPalette(pal);
  layout->addWidget(divider);
  auto* pages = new ui::TabBarView(_controller, [this](int index, QWidget* parent) -> QWidget* {
    if (index == 0) {
      _stockPage = new RecentlyViewedPage(_model.get(), true);
      return new ui::RefreshContainer(_stockPage, [m = QPointer<RecentlyViewedViewModel>(_model.get())]()
                                          -> QCoro::Task<void> {
        if (!m) co_return;
        QCoro::Task<void> refresh = m->refreshStock();
        co_await std::move(refresh);
      }, std::nullopt, parent);
    }
    _fundPage = new RecentlyViewedPage(_model.get(), false, parent);
    return _fundPage;
  });
  pages->setSwipeEnabled(false);
  layout->addWidget(pages, 1);
}

void RecentlyViewedContainer::attachToSelfStock(QWidget* from) {
  if (_attached) return;
  // Built before it sat in the left list, the tabs attach when shown.
  if (auto* self = SelfStockVieModel::of(from ? from : this)) {
    self->setRecentlyTabController(_controller);
    _attached = true;
  }
}

void RecentlyViewedContainer::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  attachToSelfStock(this);
}

RecentlyViewedContainer::~RecentlyViewedContainer() {
  _quoteLoaded.cancel();
  _model->dispose();
}

}  // namespace qorvi::module::watchlist
