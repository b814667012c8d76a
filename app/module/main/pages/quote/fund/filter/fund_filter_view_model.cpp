#include "app/module/main/pages/quote/fund/filter/fund_filter_view_model.h"

#include "app/config/statistic/self_select_tab_event.h"
#include "app/core/controller/page_jump_controller.h"
#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "app/core/utils/request/broker_request.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/quotes/quote_centre_selection.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/module/utils/tables/menu/menu_util.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "async/spawn.h"
#include "state/provider_scope.h"

#include <QPointer>
#include <algorithm>

namespace qorvi::module::main {

namespace {

using l10n::Msg;
using app_core::Result;
using core::CError;
using tables::BuildContext;
using tables::DTItemAlign;
using tables::RankSortInfo;
using tables::RankSortType;
using tables::TableItemData;
using Column = FundFilterViewModel::Column;

const QString kFundBasicPath = QStringLiteral("/fundInfo/basic");
const QString kFundCompanyPath = QStringLiteral("/fundInfo/fundCompany");

struct OptionRow {
  const char* key;
  Msg label;
};

// The fixed option groups, "ALL" first; the company group is filled from the
// company answer.
const std::vector<std::vector<OptionRow>>& fixedGroups() {
  static const std::vector<std::vector<OptionRow>> kGroups{
      {{"ALL", Msg::fund_filter_fund_type_all},
       {"1", Msg::fund_filter_fund_type_currency},
       {"2", Msg::fund_filter_fund_type_stock},
       {"3", Msg::fund_filter_fund_type_bond},
       {"4", Msg::fund_filter_fund_type_mix}},
      {{"ALL", Msg::fund_filter_fund_risk_level_all},
       {"Low", Msg::fund_filter_fund_risk_level_low},
       {"Relatively Low", Msg::fund_filter_fund_risk_level_little_low},
       {"Moderate", Msg::fund_filter_fund_risk_level_middle},
       {"Relatively High", Msg::fund_filter_fund_risk_level_little_high},
       {"High", Msg::fund_filter_fund_risk_level_high}},
      {{"ALL", Msg::fund_filter_fund_currency_type_all},
       {"HKD", Msg::fund_filter_fund_currency_type_hkd},
       {"USD", Msg::fund_filter_fund_currency_type_usd},
       {"CNY", Msg::fund_filter_fund_currency_type_rmb}},
      {{"ALL", Msg::fund_filter_fund_share_type_all},
       {"Income", Msg::fund_filter_fund_share_type_cash},
       {"Accumulated", Msg::fund_filter_fund_share_type_invest}},
      {{"ALL", Msg::fund_filter_fund_found_time_all},
       {"LE_ONE", Msg::fund_filter_fund_found_time_1_less},
       {"ONE_TO_THREE", Msg::fund_filter_fund_found_time_1_to_3},
       {"FOUR_TO_SIX", Msg::fund_filter_fund_found_time_4_to_6},
       {"SEVEN_TO_TEN", Msg::fund_filter_fund_found_time_7_to_10},
       {"GT_TEN", Msg::fund_filter_fund_found_time_10_more}},
  };
  return kGroups;
}

FundFilterOption* optionOf(FundFilterGroup& group, const QString& key) {
  const auto it = std::ranges::find(group, key, &FundFilterOption::key);
  return it == group.end() ? nullptr : &*it;
}

// Stable, each key read once per row: the keys are gathered first, then an
// index merge sort orders them and the rows are copied into `into` in that
// order. `into` keeps its storage: a sort of 5,000 rows allocates no new table.
void sortedInto(const std::vector<FundBasicInfo>& rows, std::optional<double> FundBasicInfo::*member, bool descending,
                std::vector<FundBasicInfo>& into) {
  struct Keyed {
    double key;
    std::size_t index;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) keyed.push_back({(rows[i].*member).value_or(0.0), i});
  std::ranges::stable_sort(keyed, [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  if (descending) std::ranges::reverse(keyed);
  into.clear();
  into.reserve(rows.size());
  for (const Keyed& k : keyed) into.push_back(rows[k.index]);
}

QStringList textsOf(const Json& value) {
  QStringList out;
  if (!value.is_array()) return out;
  for (const Json& v : value) {
    if (v.is_string()) out << json::qstr(v);
  }
  return out;
}

}  // namespace

FundFilterViewModel::FundFilterViewModel(QObject* parent)
    : TableBaseViewModel(RankSortInfo{kDefaultSortField, RankSortType::NONE}, Options{}, parent) {
  _boardMap.insert(QStringLiteral("0"), Msg::fund_filter_all_funds);
  start();
}

FundFilterViewModel::~FundFilterViewModel() = default;

QCoro::Task<void> FundFilterViewModel::init() {
  QPointer<FundFilterViewModel> self(this);
  // The groups and the columns stand before the companies answer.
  _initFilterData();
  setColumns(getColumns(filterParams()));
  notifyListeners();
  QCoro::Task<void> companies = fetchFundsCompanies();
  co_await std::move(companies);
  if (!self) co_return;
  // After the companies: a pending jump can mark its companies.
  _initPageJump();
}

void FundFilterViewModel::dispose() { _pageJumpSubscription.cancel(); }

QMap<QString, QStringList> FundFilterViewModel::readCompanies(const Json& payload) {
  QMap<QString, QStringList> out;
  if (!payload.is_object()) return out;
  const auto map = payload.find("fundCompanyMap");
  if (map == payload.end() || !map->is_object()) return out;
  for (auto it = map->begin(); it != map->end(); ++it) {
    QStringList names;
    if (it->is_array()) {
      for (const Json& v : *it) names << (v.is_string() ? json::qstr(v) : QString::fromStdString(json::dump(v)));
    } else {
      names << (it->is_string() ? json::qstr(*it) : QString::fromStdString(json::dump(*it)));
    }
    out.insert(QString::fromStdString(it.key()), names);
  }
  return out;
}

std::vector<FundBasicInfo> FundFilterViewModel::readFunds(const Json& payload) {
  std::vector<FundBasicInfo> out;
  if (!payload.is_object()) return out;
  const auto list = payload.find("fundBasicInfos");
  if (list == payload.end() || !list->is_array()) return out;
  out.reserve(list->size());
  for (const Json& row : *list) out.push_back(FundBasicInfo::fromJson(row));
  return out;
}

QCoro::Task<void> FundFilterViewModel::fetchFundsCompanies() {
  QPointer<FundFilterViewModel> self(this);
  QCoro::Task<Result<Json, CError>> asked = core::BrokerRequest::post<Json>(kFundCompanyPath);
  Result<Json, CError> answer = co_await std::move(asked);
  if (!self) co_return;
  if (!answer.isFailure()) {
    _companies = readCompanies(answer.success());
    fillCompanyGroup();
  }
  notifyListeners();
}

void FundFilterViewModel::fillCompanyGroup() {
  if (_groups.size() != groupCount) return;
  FundFilterGroup& group = _groups[company];
  if (FundFilterOption* all = optionOf(group, kAll)) {
    all->state = MultiChoiceState::active;
  } else {
    group.insert(group.begin(), FundFilterOption{kAll, Msg::fund_filter_fund_companies_all, MultiChoiceState::active});
  }
  for (const QString& name : _companies.value(kCompanyLanguage)) {
    if (FundFilterOption* same = optionOf(group, name)) {
      *same = FundFilterOption{name, std::nullopt, MultiChoiceState::inactive};
    } else {
      group.push_back(FundFilterOption{name, std::nullopt, MultiChoiceState::inactive});
    }
  }
  if (group.size() > std::size_t(maxExpandDataLength)) _expandFlags.insert(kCompanyExpandKey, true);
}

void FundFilterViewModel::_initFilterData() {
  _groups.clear();
  for (const std::vector<OptionRow>& rows : fixedGroups()) {
    FundFilterGroup group;
    for (const OptionRow& r : rows) {
      group.push_back({QString::fromLatin1(r.key), r.label,
                       r.key == std::string_view("ALL") ? MultiChoiceState::active : MultiChoiceState::inactive});
    }
    _groups.push_back(std::move(group));
  }
  _groups.emplace_back();
  if (!_companies.isEmpty()) fillCompanyGroup();
  _boardMap.clear();
  _boardMap.insert(QStringLiteral("0"), Msg::fund_filter_all_funds);
}

void FundFilterViewModel::_initPageJump() {
  QPointer<FundFilterViewModel> self(this);
  _pageJumpSubscription = controller::PageJumpController::shared().addEventListener(
      [self](const controller::PageEventPtr& event) {
        if (self) self->applyPageEvent(event);
      });
}

void FundFilterViewModel::applyPageEvent(const controller::PageEventPtr& event) {
  const auto* jump = event ? event->as<controller::FundQuotePageEvent>() : nullptr;
  if (!jump) return;
  const Json& map = jump->parameters();
  if (!map.is_object() || map.empty()) return;
  // Each parameter is read only in its own kind: the event comes from web
  // pages, so anything else is left out.
  std::optional<int> boardCode;
  if (const auto it = map.find("boardCode"); it != map.end() && it->is_number_integer()) {
    const auto code = it->get<std::int64_t>();
    if (code != 0 && code >= INT_MIN && code <= INT_MAX) boardCode = static_cast<int>(code);
  }
  const QStringList baseTypes = textsOf(map.value("baseTypes", Json()));
  const QStringList companies = textsOf(map.value("fundCompanies", Json()));
  std::optional<QString> sortKey;
  if (const auto it = map.find("sortKey"); it != map.end() && it->is_string()) sortKey = json::qstr(*it);
  std::optional<QString> sortType;
  if (const auto it = map.find("sortType"); it != map.end() && it->is_string()) sortType = json::qstr(*it);

  _filterParam = FundFilterParam{};
  _initFilterData();
  if (!baseTypes.isEmpty() && !baseTypes.contains(QStringLiteral("0"))) {
    FundFilterGroup& types = _groups[fundType];
    for (FundFilterOption& o : types) {
      if (o.key == kAll) o.state = MultiChoiceState::inactive;
      else if (baseTypes.contains(o.key)) o.state = MultiChoiceState::active;
    }
  }
  RankSortInfo sorting = sortInfo();
  if (sortKey && !sortKey->isEmpty()) sorting.sortField = *sortKey;
  if (sortType) {
    // An unknown name leaves the direction as it was.
    if (sortType->isEmpty()) sorting.sortType = RankSortType::NONE;
    else (void)sorting.setType(*sortType);
  }
  setSortInfo(sorting);
  if (!_companies.isEmpty() && !companies.isEmpty()) {
    FundFilterGroup& group = _groups[company];
    for (FundFilterOption& o : group) {
      if (o.key == kAll) o.state = MultiChoiceState::inactive;
      else if (companies.contains(o.key)) o.state = MultiChoiceState::active;
    }
    // A company the list does not have would leave the group with nothing chosen.
    if (std::ranges::none_of(group, &FundFilterOption::isActive)) {
      if (FundFilterOption* all = optionOf(group, kAll)) all->state = MultiChoiceState::active;
    }
  }
  _filterParam = FundFilterParam{};
  _filterParam->boardCode = boardCode;
  _filterParam = getFilterParam();
  async::spawn(updateColumnsAndFetchList());
  notifyListeners();
  controller::PageJumpController::shared().clearPageEvent();
}

std::vector<FundBasicInfo> FundFilterViewModel::localSort(std::vector<FundBasicInfo> rows) const {
  return localSort(std::move(rows), sortInfo());
}

std::vector<FundBasicInfo> FundFilterViewModel::localSort(std::vector<FundBasicInfo> rows, const RankSortInfo& s) {
  if (s.sortType == RankSortType::NONE || !FundBasicInfo::sortMember(s.sortField)) return rows;
  std::vector<FundBasicInfo> out;
  localSortInto(rows, s, out);
  return out;
}

void FundFilterViewModel::localSortInto(const std::vector<FundBasicInfo>& rows, const RankSortInfo& s,
                                        std::vector<FundBasicInfo>& into) {
  // A field no column sorts by (only a page jump names one) keeps the server order.
  const auto member = s.sortType == RankSortType::NONE ? nullptr : FundBasicInfo::sortMember(s.sortField);
  if (!member) {
    into.assign(rows.begin(), rows.end());
    return;
  }
  sortedInto(rows, member, s.sortType == RankSortType::DESC, into);
}

void FundFilterViewModel::resort() {
  localSortInto(_allRows, sortInfo(), mutableRows());
  rowsReplaced();
}

QCoro::Task<void> FundFilterViewModel::sort(QString field) {
  RankSortInfo current = sortInfo();
  const bool isDefault = field == kDefaultSortField;
  if (isDefault && current.sortField == kDefaultSortField) {
    current.sortType = current.sortType == RankSortType::NONE   ? RankSortType::DESC
                       : current.sortType == RankSortType::DESC ? RankSortType::ASC
                                                                : RankSortType::NONE;
  } else if (!isDefault && field == current.sortField) {
    if (current.sortType == RankSortType::ASC) {
      current = defaultSortInfo();
    } else {
      current.sortType = current.sortType == RankSortType::DESC ? RankSortType::ASC : RankSortType::DESC;
    }
  } else {
    current = RankSortInfo{field, RankSortType::DESC};
  }
  setSortInfo(current);
  // The rows shown, in server order when unsorted.
  resort();
  co_return;
}

std::vector<Column> FundFilterViewModel::getColumns(const FundFilterParam& param) {
  std::vector<Column> columns;
  const auto add = [&](const char* field, Msg title, double width, bool sortable, DTItemAlign align,
                       std::function<TableItemData(BuildContext, int, const FundBasicInfo&)> cell) {
    Column c;
    c.field = QString::fromLatin1(field);
    c.titleBuilder = [title](BuildContext) { return l10n::L10n::text(title); };
    c.width = width;
    c.sortEnable = sortable;
    c.align = align;
    c.cellBuilder = std::move(cell);
    columns.push_back(std::move(c));
  };
  const auto text = [](QString FundBasicInfo::*member) {
    return [member](BuildContext, int, const FundBasicInfo& f) { return TableItemData({.content = f.*member}); };
  };
  const auto figure = [](std::optional<double> FundBasicInfo::*member, const core::NumFormatter& formatter) {
    return [member, &formatter](BuildContext, int, const FundBasicInfo& f) {
      return TableItemData({.content = formatter.format(f.*member), .rawValue = (f.*member).value_or(0.0)});
    };
  };
  const auto rate = [](std::optional<double> FundBasicInfo::*member, const core::NumFormatter& formatter) {
    return [member, &formatter](BuildContext c, int, const FundBasicInfo& f) {
      const std::optional<double> v = f.*member;
      return TableItemData({.content = formatter.format(v),
                            .rawValue = v.value_or(0.0),
                            .contentColor = quotes::raiseFallColor(c, v.value_or(0.0))});
    };
  };
  static const core::DecimalFormatter kNav({.floatDigits = 4});
  static const core::DecimalFormatter kTwo({.floatDigits = 2});
  static const core::PercentFormatter kYield({.floatDigits = 2, .mulFactor = true, .withSymbol = true});
  static const core::PercentFormatter kFee({.floatDigits = 2, .mulFactor = false, .withSymbol = false});
  static const core::AmountFormatter kAsset = core::AmountFormatter::turnover();
  const core::PercentFormatter& change = core::PercentFormatter::changeRate();

  add("sortNum", Msg::quotes_table_header_sortnum, 64, false, DTItemAlign::center,
      [](BuildContext, int index, const FundBasicInfo&) { return TableItemData({.content = QString::number(index + 1)}); });
  add("isin", Msg::fund_list_code, 120, false, DTItemAlign::left, text(&FundBasicInfo::isin));
  add("fundName", Msg::quotes_table_header_fund_name, 300, false, DTItemAlign::left,
      [](BuildContext, int, const FundBasicInfo& f) { return TableItemData({.content = f.displayName()}); });
  add("dayEndNav", Msg::fund_list_dayEndNav, 120, false, DTItemAlign::right, figure(&FundBasicInfo::dayEndNav, kNav));
  if (param.isCurrencyFund()) {
    add("weekToYearIncome", Msg::fund_list_weekToYearIncome, 120, true, DTItemAlign::right,
        rate(&FundBasicInfo::weekToYearIncome, kYield));
  }
  add("return1Day", Msg::fund_list_return1Day, 120, true, DTItemAlign::right, rate(&FundBasicInfo::return1Day, change));
  add("return1Week", Msg::fund_list_return1Week, 120, true, DTItemAlign::right, rate(&FundBasicInfo::return1Week, change));
  add("return1Mth", Msg::fund_list_return1Mth, 120, true, DTItemAlign::right, rate(&FundBasicInfo::return1Mth, change));
  add("return3Mth", Msg::fund_list_return3Mth, 120, true, DTItemAlign::right, rate(&FundBasicInfo::return3Mth, change));
  add("return6Mth", Msg::fund_list_return6Mth, 120, true, DTItemAlign::right, rate(&FundBasicInfo::return6Mth, change));
  add("return1Yr", Msg::fund_list_return1Yr, 120, true, DTItemAlign::right, rate(&FundBasicInfo::return1Yr, change));
  add("return3Yr", Msg::fund_list_return3Yr, 120, true, DTItemAlign::right, rate(&FundBasicInfo::return3Yr, change));
  add("return5Yr", Msg::fund_list_return5Yr, 120, true, DTItemAlign::right, rate(&FundBasicInfo::return5Yr, change));
  add("returnSinceInception", Msg::fund_list_returnSinceInception, 120, true, DTItemAlign::right,
      rate(&FundBasicInfo::returnSinceInception, change));
  add("asset", Msg::fund_list_asset, 120, false, DTItemAlign::right, figure(&FundBasicInfo::asset, kAsset));
  add("minimumInitial", Msg::fund_list_minimumInitial, 120, false, DTItemAlign::right,
      figure(&FundBasicInfo::minimumInitial, kTwo));
  add("currency", Msg::fund_list_currency, 120, false, DTItemAlign::right, text(&FundBasicInfo::ccyType));
  add("maximumManagementFee", Msg::fund_list_maximumManagementFee, 120, true, DTItemAlign::right,
      figure(&FundBasicInfo::maximumManagementFee, kFee));
  return columns;
}

QCoro::Task<void> FundFilterViewModel::updateColumnsAndFetchList() {
  setColumns(getColumns(filterParams()));
  QCoro::Task<void> loading = fetchList(false);
  co_await std::move(loading);
}

void FundFilterViewModel::updateFilter(int groupIndex, const QString& key) {
  if (groupIndex < 0 || groupIndex >= int(_groups.size())) return;
  FundFilterGroup& group = _groups[std::size_t(groupIndex)];
  FundFilterOption* option = optionOf(group, key);
  if (option) {
    FundFilterOption* all = optionOf(group, kAll);
    if (key == kAll) {
      if (!option->isActive()) {
        for (FundFilterOption& o : group) o.state = MultiChoiceState::inactive;
        option->state = MultiChoiceState::active;
      }
    } else if (!option->isActive()) {
      option->state = MultiChoiceState::active;
      if (all) all->state = MultiChoiceState::inactive;
    } else {
      option->state = MultiChoiceState::inactive;
      const bool noneLeft = std::ranges::none_of(
          group, [](const FundFilterOption& o) { return o.key != kAll && o.isActive(); });
      if (noneLeft && all) all->state = MultiChoiceState::active;
    }
  }
  _filterParam = getFilterParam();
  notifyListeners();
}

QStringList FundFilterViewModel::filterChoiceToFilterParam(int groupIndex) const {
  QStringList out;
  if (groupIndex < 0 || groupIndex >= int(_groups.size())) return out;
  const FundFilterGroup& group = _groups[std::size_t(groupIndex)];
  // A group without options (companies not answered yet) does not restrict.
  const auto all = std::ranges::find(group, kAll, &FundFilterOption::key);
  if (group.empty() || (all != group.end() && all->isActive())) return out;
  for (const FundFilterOption& o : group) {
    if (o.key != kAll && o.isActive()) out << o.key;
  }
  return out;
}

FundFilterParam FundFilterViewModel::getFilterParam() const {
  FundFilterParam p;
  p.boardCode = filterParams().boardCode;
  p.baseTypes = filterChoiceToFilterParam(fundType);
  p.fundRatingIndexs = filterChoiceToFilterParam(riskLevel);
  p.ccyTypes = filterChoiceToFilterParam(currency);
  p.distributionStatuses = filterChoiceToFilterParam(distribution);
  p.fundDurations = filterChoiceToFilterParam(age);
  p.fundCompanies = filterChoiceToFilterParam(company);
  return p;
}

QCoro::Task<void> FundFilterViewModel::updateFilterData(FundFilterParam param) {
  _filterParam = std::move(param);
  QCoro::Task<void> loading = updateColumnsAndFetchList();
  co_await std::move(loading);
}

QCoro::Task<void> FundFilterViewModel::resetFilter() {
  _filterParam = FundFilterParam{}.copyWith(filterParams().boardCode);
  _initFilterData();
  notifyListeners();
  QCoro::Task<void> loading = updateColumnsAndFetchList();
  co_await std::move(loading);
}

QCoro::Task<void> FundFilterViewModel::selectBoard(const QString& key) {
  bool ok = false;
  const int code = key.toInt(&ok);
  const std::optional<int> board = key == u"0" || !ok ? std::nullopt : std::optional<int>(code);
  QCoro::Task<void> loading = updateFilterData(filterParams().copyWith(board));
  co_await std::move(loading);
}

void FundFilterViewModel::toggleFilter() {
  _filterShown = !_filterShown;
  notifyListeners();
}

void FundFilterViewModel::toggleFilterExpand(const QString& key, bool expanded) {
  if (key.isEmpty() || !_expandFlags.contains(key)) return;
  _expandFlags.insert(key, expanded);
  notifyListeners();
}

QCoro::Task<tables::TableBaseViewModelBase::ApplyPage> FundFilterViewModel::loadPage(PageRequest request) {
  // One answer holds every match: there is no next page.
  if (request.isAppend) co_return ApplyPage();
  QPointer<FundFilterViewModel> self(this);
  core::BrokerPostOptions options;
  options.data = filterParams().toJson();
  // "boardCode": null says "every board".
  QCoro::Task<Result<Json, CError>> asked = core::BrokerRequest::post<Json>(kFundBasicPath, std::move(options));
  Result<Json, CError> answer = co_await std::move(asked);
  if (!self) co_return ApplyPage();
  if (answer.isFailure()) {
    // The rows stay; the selection is checked against them all the same.
    if (selectIndex() >= rowCount()) clearSelect();
    notifyListeners();
    co_return ApplyPage();
  }
  auto rows = std::make_shared<std::vector<FundBasicInfo>>(readFunds(answer.success()));
  co_return [this, rows] {
    _allRows = std::move(*rows);
    localSortInto(_allRows, sortInfo(), mutableRows());
    setHasMore(false);
  };
}

QCoro::Task<std::optional<FundFilterViewModel::Page>> FundFilterViewModel::requestPage(PageRequest) {
  // Rows come whole from loadPage.
  co_return std::nullopt;
}

QString FundFilterViewModel::getItemSymbol(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  return rows()[std::size_t(row)].assetId;
}

QString FundFilterViewModel::getItemISIN(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  return rows()[std::size_t(row)].isin;
}

void FundFilterViewModel::onItemDoubleTap(BuildContext context, int index) {
  if (index < 0 || index >= rowCount()) return;
  updateSelectIndex(index);
  const QString assetId = getItemSymbol(index);
  main_layout::MainLayoutNavigator& navigator = main_layout::MainLayoutNavigator::shared();
  if (navigator.activeBarKey() == u"market") {
    if (auto* centre = context ? state::maybeRead<QuoteCentreSelection>(context) : nullptr) {
      centre->updateSelectedStock(assetId);
    }
  }
  if (auto* current = context ? state::maybeRead<CurrentStockManager>(context) : nullptr) {
    current->updateSelectedStock(assetId, CurrentStockManager::UpdateOptions{.positioning = !navigator.isHome()});
  }
  if (!navigator.isHome()) showHomePage();
  (void)config::statistic::SelfSelectTabEvent::clickMenuShowSymbolDetail(assetId).report();
}

std::vector<menu::DTMenuItem> FundFilterViewModel::getMenuData(BuildContext context, int index) {
  if (index < 0 || index >= rowCount()) return {};
  const QString assetId = getItemSymbol(index);
  return MenuUtil::fundMenu(context, assetId, getItemISIN(index), MenuUtil::createSymbolDetailItem(context, assetId));
}

}  // namespace qorvi::module::main
