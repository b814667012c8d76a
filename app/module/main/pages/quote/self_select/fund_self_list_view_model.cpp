#include "app/module/main/pages/quote/self_select/fund_self_list_view_model.h"

#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/quotes/quote_centre_selection.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/module/utils/tables/menu/menu_util.h"
#include "app/module/utils/tables/table/table_base_view_model_extension.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/utils/watch_stocks_sort_helper.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/fund/fund_service.h"
#include "state/provider_scope.h"

namespace qorvi::module::main {

namespace {

using l10n::Msg;
using tables::BuildContext;
using tables::DTItemAlign;
using tables::TableItemData;
using watchlist::WatchlistManager;
using FundFigure = std::optional<double> quote::FundModel::*;

}  // namespace

FundSelfListViewModel::FundSelfListViewModel(int groupId, QObject* parent)
    : SelfListViewModel<quote::FundModelPtr>(groupId, parent) {
  begin();
}

FundSelfListViewModel::~FundSelfListViewModel() { dispose(); }

void FundSelfListViewModel::init() { setColumns(getColumns()); }

std::vector<FundSelfListViewModel::Column> FundSelfListViewModel::getColumns() {
  std::vector<Column> columns;
  const auto add = [&columns](const char* field, Msg title, double width, bool sortable, DTItemAlign align,
                              std::function<TableItemData(BuildContext, int, const quote::FundModelPtr&)> cell) {
    columns.push_back(tables::TableBaseViewModelExtension::createColumn<quote::FundModelPtr>(
        QString::fromLatin1(field), std::move(cell),
        {.align = align,
         .buildHeader = [title](BuildContext) { return l10n::L10n::text(title); },
         .sortEnable = sortable,
         .width = width}));
  };
  const auto figure = [](FundFigure member, const core::NumFormatter& formatter) {
    return [member, &formatter](BuildContext, int, const quote::FundModelPtr& f) {
      return TableItemData({.content = formatter.format((*f).*member), .rawValue = ((*f).*member).value_or(0.0)});
    };
  };
  const auto rate = [](FundFigure member) {
    return [member](BuildContext c, int, const quote::FundModelPtr& f) {
      const std::optional<double> v = (*f).*member;
      return TableItemData({.content = core::PercentFormatter::changeRate().format(v),
                            .rawValue = v.value_or(0.0),
                            .contentColor = quotes::raiseFallColor(c, v)});
    };
  };
  static const core::DecimalFormatter kNav({.floatDigits = 4});
  static const core::DecimalFormatter kTwo({.floatDigits = 2});
  static const core::PercentFormatter kFee({.floatDigits = 2, .mulFactor = false, .withSymbol = false});
  static const core::AmountFormatter kAsset = core::AmountFormatter::turnover();
  constexpr double kWide = 88;
  using F = quote::FundModel;

  add("sortNum", Msg::quotes_table_header_sortnum, 64, false, DTItemAlign::center,
      [](BuildContext, int index, const quote::FundModelPtr&) {
        return TableItemData({.content = QString::number(index + 1)});
      });
  add("isin", Msg::quotes_table_header_isin, 120, false, DTItemAlign::left,
      [](BuildContext, int, const quote::FundModelPtr& f) { return TableItemData({.content = f->isin}); });
  add("fundName", Msg::quotes_table_header_fund_name, 300, false, DTItemAlign::left,
      [](BuildContext, int, const quote::FundModelPtr& f) { return TableItemData({.content = f->fundNameHans}); });
  add("dayEndNav", Msg::fund_list_dayEndNav, kWide, false, DTItemAlign::right, figure(&F::dayEndNav, kNav));
  // The one-day return is what this column shows and sorts by.
  add("NavChange", Msg::fund_list_return1Day, kWide, true, DTItemAlign::right, rate(&F::return1Day));
  add("return1Week", Msg::fund_list_return1Week, kWide, true, DTItemAlign::right, rate(&F::return1Week));
  add("return1Mth", Msg::fund_list_return1Mth, kWide, true, DTItemAlign::right, rate(&F::return1Mth));
  add("return3Mth", Msg::fund_list_return3Mth, kWide, true, DTItemAlign::right, rate(&F::return3Mth));
  add("return6Mth", Msg::fund_list_return6Mth, kWide, true, DTItemAlign::right, rate(&F::return6Mth));
  add("return1Yr", Msg::fund_list_return1Yr, kWide, true, DTItemAlign::right, rate(&F::return1Yr));
  add("return3Yr", Msg::fund_list_return3Yr, kWide, true, DTItemAlign::right, rate(&F::return3Yr));
  add("return5Yr", Msg::fund_list_return5Yr, kWide, true, DTItemAlign::right, rate(&F::return5Yr));
  add("returnSinceInception", Msg::fund_list_returnSinceInception, kWide, true, DTItemAlign::right,
      rate(&F::returnSinceInception));
  add("asset", Msg::fund_list_asset, kWide, false, DTItemAlign::right, figure(&F::asset, kAsset));
  add("minimumInitial", Msg::fund_list_minimumInitial, kWide, false, DTItemAlign::right,
      figure(&F::minimumInitial, kTwo));
  add("currency", Msg::fund_list_currency, kWide, false, DTItemAlign::right,
      [](BuildContext, int, const quote::FundModelPtr& f) { return TableItemData({.content = f->currency}); });
  add("maximumManagementFee", Msg::fund_list_maximumManagementFee, kWide, true, DTItemAlign::right,
      figure(&F::maximumManagementFee, kFee));
  return columns;
}

std::optional<watchlist::WatchlistGroup> FundSelfListViewModel::getGroup() const {
  return WatchlistManager::shared().lookupGroup(groupId());
}

QStringList FundSelfListViewModel::getGroupAssets() {
  const auto group = getGroup();
  return group ? group->assets : QStringList{};
}

std::vector<quote::FundModelPtr> FundSelfListViewModel::cachedRows(const QStringList& ids) const {
  return quote::FundService::shared().getFundMode(ids);
}

void FundSelfListViewModel::sortRows(std::vector<quote::FundModelPtr>& rows, const SortInfo& sortInfo) const {
  watchlist::WatchStocksSortHelper::sortFund(rows, sortInfo);
}

QCoro::Task<void> FundSelfListViewModel::fetchFundInfo(QStringList assetIds) {
  if (assetIds.isEmpty()) co_return;
  QCoro::Task<quote::FundModels> fetch = quote::FundService::shared().fetchFundModel(assetIds);
  // The answer lands in the cached models the rows hold.
  (void)co_await std::move(fetch);
}

QCoro::Task<void> FundSelfListViewModel::refresh() {
  QCoro::Task<void> quotes = updateQuote();
  co_await std::move(quotes);
}

QString FundSelfListViewModel::getItemSymbol(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  return rows()[static_cast<std::size_t>(row)]->assetId();
}

void FundSelfListViewModel::onItemDoubleTap(BuildContext context, int index) {
  if (index < 0 || index >= rowCount()) return;
  updateSelectIndex(index);
  const QString assetId = getItemSymbol(index);
  if (auto* centre = context ? state::maybeRead<QuoteCentreSelection>(context) : nullptr) {
    centre->updateSelectedStock(assetId);
  }
  if (auto* current = context ? state::maybeRead<CurrentStockManager>(context) : nullptr) {
    current->updateSelectedStock(assetId, CurrentStockManager::UpdateOptions{.positioning = true});
  }
  showHomePage();
}

std::vector<menu::DTMenuItem> FundSelfListViewModel::getMenuData(BuildContext context, int index) {
  if (index < 0 || index >= rowCount()) return {};
  const QString assetId = getItemSymbol(index);
  const QString& isin = rows()[static_cast<std::size_t>(index)]->isin;
  return MenuUtil::fundMenu(context, assetId, isin, MenuUtil::createFundDetailItem(context, assetId));
}

}  // namespace qorvi::module::main
