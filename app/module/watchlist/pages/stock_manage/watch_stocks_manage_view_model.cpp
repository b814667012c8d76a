#include "app/module/watchlist/pages/stock_manage/watch_stocks_manage_view_model.h"

#include "app/config/statistic/click_events.h"
#include "app_core/log/qorv_log.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/utils/watchlist_procedures.h"
#include "app/module/utils/watchlist/utils/watchlist_utils.h"
#include "app/module/utils/watchlist/window/watchlist_window_methods.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app/widgets/status/status_container.h"
#include "app/widgets/status/widget_status_controller.h"
#include "async/spawn.h"
#include "navigator/navigator.h"

#include <QPointer>
#include <algorithm>
#include <chrono>

namespace qorvi::module::watchlist {

using namespace std::chrono_literals;

namespace {

WatchStocksManageViewModel::LeaveFn& leaveHook() {
  static WatchStocksManageViewModel::LeaveFn hook;
  return hook;
}

WatchStocksManageViewModel::SaveDialogAnswer& saveDialogHook() {
  static WatchStocksManageViewModel::SaveDialogAnswer hook;
  return hook;
}

bool sameRow(const AssetModel& a, const AssetModel& b) {
  return a.quoteModel.get() == b.quoteModel.get() && a.fundModel.get() == b.fundModel.get();
}

void report(const config::statistic::ClickEventMessage& event) { (void)event.report(); }

constexpr int kSaveWidth = 88;

}  // namespace

WatchStocksManageViewModel::WatchStocksManageViewModel(int groupId, QObject* parent)
    : state::ChangeNotifier(parent), _groupId(groupId), _status(std::make_shared<ui::WidgetStatusController>()) {
  WatchlistManager::shared().listen(this, [this] { async::spawn(onWatchListManagerChange()); });
}

WatchStocksManageViewModel::~WatchStocksManageViewModel() { _loads.invalidate(); }

QStringList WatchStocksManageViewModel::selectedSymbols() const {
  QStringList out;
  for (const AssetModel& row : _rows) {
    if (_selection.contains(row.symbol()) && !out.contains(row.symbol())) out.append(row.symbol());
  }
  // Ticks of rows no longer shown still count.
  for (const QString& s : _selection) {
    if (!out.contains(s)) out.append(s);
  }
  return out;
}

bool WatchStocksManageViewModel::isAllSelect() const {
  return !_rows.empty() && _selection.size() == static_cast<qsizetype>(_rows.size());
}

bool WatchStocksManageViewModel::isOrderChange() const {
  if (_rows.size() != _loadedRows.size()) return true;
  for (size_t i = 0; i < _rows.size(); ++i) {
    if (!sameRow(_rows[i], _loadedRows[i])) return true;
  }
  return false;
}

QCoro::Task<ui::WidgetStatusData> WatchStocksManageViewModel::doLoading() {
  QPointer<WatchStocksManageViewModel> self(this);
  // A group change arriving meanwhile starts a newer load and this one stops
  // before it knows the group; its answer must not read as an empty group.
  for (int attempt = 0; attempt < 3; ++attempt) {
    QCoro::Task<bool> loaded = fetchStockList();
    const bool applied = co_await std::move(loaded);
    if (!self) co_return ui::WidgetStatusData{ui::WidgetStatus::empty};
    if (applied) break;
  }
  co_return ui::WidgetStatusData{_assetIds.isEmpty() ? ui::WidgetStatus::empty : ui::WidgetStatus::content};
}

QCoro::Task<void> WatchStocksManageViewModel::onWatchListManagerChange() {
  QPointer<WatchStocksManageViewModel> self(this);
  QCoro::Task<bool> loaded = fetchStockList();
  const bool applied = co_await std::move(loaded);
  if (self && applied) self->switchStatus();
}

void WatchStocksManageViewModel::switchStatus() {
  if (_assetIds.isEmpty()) {
    _status->empty();
  } else {
    _status->content();
  }
}

void WatchStocksManageViewModel::setRows(std::vector<AssetModel> rows) {
  _loadedRows = rows;
  _rows = std::move(rows);
}

QCoro::Task<bool> WatchStocksManageViewModel::fetchStockList() {
  QPointer<WatchStocksManageViewModel> self(this);
  const async::Generation::Ticket ticket = _loads.next();
  WatchlistManager& manager = WatchlistManager::shared();
  std::optional<WatchlistGroup> group = manager.lookupGroup(_groupId);
  if (!group || group->count != group->assets.size()) {
    QCoro::Task<bool> fetched = manager.fetchAssets(_groupId);
    co_await std::move(fetched);
    if (!self || !ticket.isCurrent()) co_return false;
    group = manager.lookupGroup(_groupId);
  }
  QStringList symbols;
  if (group) {
    for (const QString& id : group->assets) {
      if (!WatchlistUtils::isSymbolDeListed(id)) symbols.append(id);
    }
  }
  _group = group;
  _assetIds = symbols;
  const bool funds = group && group->isFundGroup();
  if (symbols.isEmpty()) {
    setRows({});
    notifyListeners();
    co_return true;
  }
  if (funds) {
    QCoro::Task<Json> asked = WatchlistWindowMethods::getFundModelList(symbols);
    const Json answer = co_await std::move(asked);
    if (!self || !ticket.isCurrent()) co_return true;
    if (!answer.is_array()) {
      app_core::QORVLog::error(QStringLiteral("watchlist editor: the fund models did not load"));
      _status->error();
      co_return true;
    }
    std::vector<AssetModel> rows;
    for (const Json& item : answer) {
      if (auto fund = quote::FundModel::fromJson(item)) rows.push_back(AssetModel{nullptr, std::move(fund)});
    }
    setRows(std::move(rows));
    notifyListeners();
    co_return true;
  }
  quote::QuoteModels basic;
  try {
    QCoro::Task<quote::QuoteModels> fetched = quote::QuoteFetchHandler::getStockBasicQuote(symbols);
    basic = co_await std::move(fetched);
  } catch (const std::exception& e) {
    if (!self || !ticket.isCurrent()) co_return true;
    app_core::QORVLog::error(QStringLiteral("watchlist editor: quotes did not load: ") + QString::fromUtf8(e.what()));
    _status->error();
    co_return true;
  }
  if (!self || !ticket.isCurrent()) co_return true;
  std::vector<AssetModel> rows;
  for (const auto& quote : basic) {
    if (quote) rows.push_back(AssetModel{quote, nullptr});
  }
  setRows(std::move(rows));
  notifyListeners();
  if (_rows.empty()) co_return true;
  QCoro::Task<Json> asked = WatchlistWindowMethods::call(QStringLiteral("get_quote_model_list"), textListJson(symbols));
  const Json answer = co_await std::move(asked);
  if (!self || !ticket.isCurrent() || !answer.is_array()) co_return true;
  std::vector<AssetModel> full;
  for (const Json& item : answer) {
    if (auto quote = quote::QuoteModel::fromJson(item)) {
      full.push_back(AssetModel{std::make_shared<quote::QuoteModel>(std::move(*quote)), nullptr});
    }
  }
  if (full.empty()) co_return true;
  setRows(std::move(full));
  // The page shows the rows it was answered, so the replacement is drawn too.
  notifyListeners();
  co_return true;
}

void WatchStocksManageViewModel::toggleSelectItem(const QString& symbol) {
  if (!_selection.remove(symbol)) _selection.insert(symbol);
  notifyListeners();
}

void WatchStocksManageViewModel::toggleSelectAll() {
  const bool all = isAllSelect();
  _selection.clear();
  if (!all) {
    for (const AssetModel& row : _rows) _selection.insert(row.symbol());
  }
  notifyListeners();
}

void WatchStocksManageViewModel::dropRows(const QStringList& symbols) {
  const auto gone = [&symbols](const AssetModel& row) { return symbols.contains(row.symbol()); };
  std::erase_if(_rows, gone);
  std::erase_if(_loadedRows, gone);
}

QCoro::Task<void> WatchStocksManageViewModel::removeStocks(QWidget* context) {
  if (!_group) co_return;
  QPointer<WatchStocksManageViewModel> self(this);
  const QStringList ticked = selectedSymbols();
  QCoro::Task<bool> removed = WatchListProcedureExtension::removeAssetsFromGroup(context, ticked, *_group);
  if (!co_await std::move(removed) || !self) co_return;
  report(config::statistic::ClickEvents::removeWatchListOnManage(_groupId, ticked));
  dropRows(ticked);
  _selection.clear();
  notifyListeners();
}

QCoro::Task<void> WatchStocksManageViewModel::moveAssets(QWidget* context) {
  if (!_group) co_return;
  QPointer<WatchStocksManageViewModel> self(this);
  const QStringList ticked = selectedSymbols();
  report(config::statistic::ClickEvents::moveWatchListOnManage(_groupId, ticked));
  QCoro::Task<bool> moved = WatchListProcedureExtension::moveAssets(context, ticked, *_group);
  if (!co_await std::move(moved) || !self) co_return;
  dropRows(ticked);
  _selection.clear();
  notifyListeners();
}

QCoro::Task<void> WatchStocksManageViewModel::copyAssets(QWidget* context) {
  QPointer<WatchStocksManageViewModel> self(this);
  const QStringList ticked = selectedSymbols();
  report(config::statistic::ClickEvents::copyWatchListOnManage(_groupId, ticked));
  QCoro::Task<bool> copied = WatchListProcedureExtension::copyAssets(context, ticked, _groupId);
  if (!co_await std::move(copied) || !self) co_return;
  _selection.clear();
  notifyListeners();
}

QCoro::Task<void> WatchStocksManageViewModel::deleteItem(QWidget* context, QString symbol) {
  if (!_group) co_return;
  QPointer<WatchStocksManageViewModel> self(this);
  QCoro::Task<bool> removed = WatchListProcedureExtension::removeAssetsFromGroup(context, {symbol}, *_group);
  if (!co_await std::move(removed) || !self) co_return;
  report(config::statistic::ClickEvents::removeWatchListOnManage(_groupId, {symbol}));
  dropRows({symbol});
  _selection.remove(symbol);
}

QCoro::Task<bool> WatchStocksManageViewModel::reorderAsset(int oldIndex, int newIndex) {
  const int count = static_cast<int>(_rows.size());
  if (oldIndex < newIndex) --newIndex;
  if (oldIndex < 0 || oldIndex >= count || newIndex < 0 || newIndex >= count || oldIndex == newIndex || !_group) {
    co_return false;
  }
  QPointer<WatchStocksManageViewModel> self(this);
  QStringList symbols;
  for (const AssetModel& row : _rows) symbols.append(row.symbol());
  symbols.move(oldIndex, newIndex);
  QCoro::Task<bool> saved = WatchListProcedureExtension::updateAssets(symbols, *_group);
  const bool ok = co_await std::move(saved);
  if (!ok || !self) co_return false;
  // The rows may have been reloaded meanwhile; move the row by its symbol.
  const QString moved = symbols[newIndex];
  auto it = std::find_if(_rows.begin(), _rows.end(), [&moved](const AssetModel& r) { return r.symbol() == moved; });
  if (it != _rows.end()) {
    AssetModel row = *it;
    _rows.erase(it);
    _rows.insert(_rows.begin() + std::min<qsizetype>(newIndex, static_cast<qsizetype>(_rows.size())), std::move(row));
  }
  notifyListeners();
  co_return true;
}

void WatchStocksManageViewModel::setLeaveForTesting(LeaveFn leave) { leaveHook() = std::move(leave); }

void WatchStocksManageViewModel::setSaveDialogAnswerForTesting(SaveDialogAnswer answer) {
  saveDialogHook() = std::move(answer);
}

void WatchStocksManageViewModel::leave(QWidget* context, std::optional<bool> result) {
  if (leaveHook()) {
    leaveHook()(context, result);
    return;
  }
  if (!context) return;
  if (ui::DialogContext dialog = ui::DialogContext::of(context); dialog.isActive()) {
    dialog.pop(result ? QVariant(*result) : QVariant());
    return;
  }
  if (navigator::Navigator* stack = navigator::Navigator::of(context)) {
    stack->pop(result ? QVariant(*result) : QVariant());
  }
}

QCoro::Task<void> WatchStocksManageViewModel::saveOrder(QWidget* context, bool needCheck, bool showError) {
  if (needCheck && !isOrderChange()) {
    leave(context);
    co_return;
  }
  QPointer<WatchStocksManageViewModel> self(this);
  QPointer<QWidget> page(context);
  report(config::statistic::ClickEvents::saveWatchListOrder());
  QStringList symbols;
  for (const AssetModel& row : _rows) symbols.append(row.symbol());
  const WatchlistGroup group = _group.value_or(WatchlistGroup{.groupId = _groupId});
  QCoro::Task<bool> saved = WatchListProcedureExtension::updateAssets(symbols, group);
  const bool ok = co_await std::move(saved);
  if (!self) co_return;
  if (!showError) {
    leave(page, ok);
  } else if (ok) {
    leave(page);
  } else {
    ui::QORVLoading::showError(l10n::L10n{}.selfTab_tips_save_error(), {.duration = 2000ms});
  }
}

QCoro::Task<void> WatchStocksManageViewModel::backVerify(QWidget* context) {
  if (!isOrderChange()) {
    leave(context);
    co_return;
  }
  QPointer<WatchStocksManageViewModel> self(this);
  QPointer<QWidget> page(context);
  std::optional<bool> answer;
  if (saveDialogHook()) {
    answer = saveDialogHook()(*this);
  } else {
    ui::DialogBuilder builder = [self](QWidget* parent, ui::DialogContext dialog) -> QWidget* {
      auto* save = new ui::QORVDialogAction({.text = l10n::L10n{}.self_select_tab_save(),
                                             .onPressed =
                                                 [self, dialog] {
                                                   QWidget* anchor = nullptr;
                                                   if (auto route = dialog.route()) anchor = route->widget();
                                                   if (self) async::spawn(self->saveOrder(anchor, false, false));
                                                 },
                                             .width = kSaveWidth,
                                             .order = 1,
                                             .autofocus = false});
      ui::QORVDialogOptions o;
      o.actions = {save};
      o.content = l10n::L10n{}.self_select_tab_isSaveing_config();
      o.contentStyle = theme::TextStyle{.pixelSize = 16};
      o.width = 400;
      o.type = ui::DialogActionType::ask;
      return new ui::QORVDialog(std::move(o), parent);
    };
    QCoro::Task<QVariant> shown = ui::showDialog(context, std::move(builder));
    const QVariant result = co_await std::move(shown);
    if (result.typeId() == QMetaType::Bool) answer = result.toBool();
  }
  if (!self) co_return;
  if (answer == false) {
    ui::QORVLoading::showError(l10n::L10n{}.selfTab_tips_save_error(), {.duration = 2000ms});
    co_return;
  }
  leave(page);
}

}  // namespace qorvi::module::watchlist
