#include "app/module/utils/tables/table/table_base_view_model.h"

#include "app/core/utils/symbol_utils.h"
#include "app/core/window/main_window_methods.h"
#include "app/core/window/window_flag.h"
#include "app/module/utils/base/trade_helper.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/quotes/quote_centre_selection.h"
#include "app/module/utils/tables/menu/menu_util.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/widgets/loading/qorv_loading.h"
#include "async/spawn.h"
#include "state/provider_scope.h"

#include <QTimer>

namespace qorvi::module::tables {

TableBaseViewModelBase::TableBaseViewModelBase(RankSortInfo sortInfo, Options options, QObject* parent)
    : view_model::ViewModelNotifier(parent),
      _showIndex(options.showIndex),
      _pageSize(options.pageSize),
      _defaultSortInfo(std::move(sortInfo)),
      _sortInfo(_defaultSortInfo.copy()) {}

TableBaseViewModelBase::~TableBaseViewModelBase() = default;

void TableBaseViewModelBase::start() {
  async::spawn([self = QPointer<TableBaseViewModelBase>(this)]() -> QCoro::Task<> {
    QCoro::Task<void> first = self->fetchList(false);
    co_await std::move(first);
    if (!self) co_return;
    // The first selection, once the first page stands on screen.
    QTimer::singleShot(0, self.data(), [self] {
      if (!self) return;
      self->_firstSelectionDone = true;
      self->searchSelection();
    });
  });
}

QCoro::Task<void> TableBaseViewModelBase::fetchList(bool isAppend) {
  if (isAppend && _fetchOut) co_return;
  const int previousPage = _pageNum;
  if (!isAppend) {
    _pageNum = 1;
  } else if (_hasMore) {
    ++_pageNum;
  }
  const async::Generation::Ticket ticket = _generation.next();
  _fetchOut = true;
  _fetchTicket = ticket.value();
  QPointer<TableBaseViewModelBase> self(this);
  QCoro::Task<ApplyPage> loading = loadPage(PageRequest{_pageNum, _pageSize, _sortInfo.copy(), isAppend});
  ApplyPage apply;
  try {
    apply = co_await std::move(loading);
  } catch (...) {
    // A load that threw is no longer out: later pages may be asked again.
    if (self && _fetchTicket == ticket.value()) _fetchOut = false;
    throw;
  }
  if (!self) co_return;
  if (_fetchTicket == ticket.value()) _fetchOut = false;
  if (!ticket.isCurrent()) co_return;
  if (!apply) {
    // A failed page keeps the rows and the page that was shown, so the next
    // page asked is the one after them; with no rows shown that is page 1.
    _pageNum = isAppend || rowCount() > 0 ? previousPage : 0;
    co_return;
  }
  apply();
  rowsReplaced();
}

QCoro::Task<void> TableBaseViewModelBase::refresh() {
  QCoro::Task<void> t = fetchList(false);
  co_await std::move(t);
}

void TableBaseViewModelBase::loadMore() {
  if (!_hasMore) return;
  async::spawn(fetchList(true));
}

async::Generation::Ticket TableBaseViewModelBase::takeTicket() {
  _fetchOut = false;
  return _generation.next();
}

void TableBaseViewModelBase::rowsReplaced() {
  if (selectIndex() >= rowCount()) clearSelect();
  notifyListeners();
  Q_EMIT rowsChanged();
  // Before the first page has stood a frame the first selection is pending.
  if (_firstSelectionDone) searchSelection();
}

QCoro::Task<void> TableBaseViewModelBase::sort(QString field) {
  const QString& d = _defaultSortInfo.sortField;
  if (field == d) {
    if (_sortInfo.sortField == d) {
      _sortInfo.updateToNextSortType(true);
    } else {
      _sortInfo.sortField = field;
      _sortInfo.sortType = RankSortType::DESC;
    }
  } else if (field != _sortInfo.sortField) {
    _sortInfo.sortField = field;
    _sortInfo.sortType = RankSortType::DESC;
  } else if (_sortInfo.sortType == RankSortType::ASC) {
    _sortInfo = _defaultSortInfo.copy();
  } else {
    _sortInfo.updateToNextSortType(false);
  }
  notifyListeners();
  QCoro::Task<void> t = fetchList(false);
  co_await std::move(t);
}

std::optional<RankSortInfo> TableBaseViewModelBase::getSortInfoByField(const QString& field) const {
  if (field == _sortInfo.sortField) return _sortInfo;
  return std::nullopt;
}

void TableBaseViewModelBase::onSelectSymbolChange(const QString& symbol) {
  if (_selectSymbol && *_selectSymbol == symbol) return;
  _selectSymbol = symbol;
  searchSelection();
}

void TableBaseViewModelBase::searchSelection() {
  const int selected = selectIndex();
  if (_selectSymbol && selected >= 0 && selected < rowCount() && getItemSymbol(selected) == *_selectSymbol) return;
  if (_selectSymbol) {
    for (int row = 0; row < rowCount(); ++row) {
      if (getItemSymbol(row) == *_selectSymbol) {
        updateSelectIndex(row);
        return;
      }
    }
  }
  clearSelect();
}

void TableBaseViewModelBase::selectStock(BuildContext context, const QString& symbol, bool doubleTap) {
  auto* centre = state::maybeRead<QuoteCentreSelection>(context);
  if (centre) centre->updateSelectedStock(symbol);
  // A tap inside the quote centre stays there; a double tap also makes the
  // security current, for the home page it opens.
  if (centre && !doubleTap) return;
  if (auto* current = state::maybeRead<CurrentStockManager>(context)) {
    current->updateSelectedStock(symbol, CurrentStockManager::UpdateOptions{.positioning = true});
  }
}

void TableBaseViewModelBase::onItemTap(BuildContext context, int index) {
  if (index < 0 || index >= rowCount()) return;
  updateSelectIndex(index);
  selectStock(context, getItemSymbol(index), false);
}

void TableBaseViewModelBase::onItemDoubleTap(BuildContext context, int index) {
  if (index < 0 || index >= rowCount()) return;
  const QString symbol = getItemSymbol(index);
  static const QStringList kMarkets{QStringLiteral("HK"), QStringLiteral("US"), QStringLiteral("SZ"),
                                    QStringLiteral("SH")};
  if (!kMarkets.contains(core::SymbolUtils::marketAbbr(symbol).toUpper())) {
    ui::QORVLoading::showInfo(l10n::L10n::of(context).tradePage_tips_view_market_disable());
    return;
  }
  selectStock(context, symbol, true);
  showHomePage();
}

RankSortInfo TableBaseViewModelBase::nextSortInfo(const QString& field) const {
  RankSortInfo info = _sortInfo;
  if (field == info.sortField) {
    info.updateToNextSortType(false);
  } else {
    info.sortField = field;
    info.sortType = RankSortType::DESC;
  }
  return info;
}

void TableBaseViewModelBase::showHomePage() {
  if (window::inMainWindow()) {
    main_layout::MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("home"));
  } else {
    async::spawn([]() -> QCoro::Task<> {
      QCoro::Task<Json> asked = window::MainWindowMethods::changeTab();
      co_await std::move(asked);
    }());
  }
}

std::vector<menu::DTMenuItem> TableBaseViewModelBase::getMenuData(BuildContext context, int index) {
  if (index < 0 || index >= rowCount()) return {};
  const QString symbol = getItemSymbol(index);
  std::vector<menu::DTMenuItem> items{MenuUtil::createSymbolDetailItem(context, symbol)};
  const quote::AssetTargetType kind = trade_helper::getAssetTargetType(symbol);
  if (kind != quote::AssetTargetType::INDEX && kind != quote::AssetTargetType::plate) {
    items.push_back(MenuUtil::createQuickDealItem(context, symbol));
  }
  if (auto watch = MenuUtil::createWatchStockItem(context, symbol)) items.push_back(std::move(*watch));
  return items;
}

std::vector<core::MessageReqCmd> TableBaseViewModelBase::subscribeCommands() const {
  return {core::MessageReqCmd::subscribeSnapshot, core::MessageReqCmd::subscribeExtendSnapshot};
}

}  // namespace qorvi::module::tables
