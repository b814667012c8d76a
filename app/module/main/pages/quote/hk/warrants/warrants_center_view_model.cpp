#include "app/module/main/pages/quote/hk/warrants/warrants_center_view_model.h"

#include "app/module/main/pages/quote/components/owned_app_action.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/quote/http/http_manager.h"
#include "async/spawn.h"

#include <QPointer>
#include <QTimeZone>

namespace qorvi::module::main {

using l10n::Msg;

namespace {

std::function<QString()> labelOf(Msg key) {
  return [key] { return l10n::L10n::text(key); };
}

// Puts the i-th value with the i-th label.
void setMapWithKeyValues(FilterOptionMap& map, const QStringList& values, const std::vector<Msg>& labels) {
  for (qsizetype i = 0; i < values.size() && std::size_t(i) < labels.size(); ++i) map.set(values[i], labelOf(labels[std::size_t(i)]));
}

}  // namespace

WarrantsCenterViewModel::WarrantsCenterViewModel(clock::Clock& clock, QObject* parent)
    : RankListViewModel(tables::RankSortInfo{QStringLiteral("amount"), tables::RankSortType::DESC},
                        {.table = {.pageSize = kPageSize, .showIndex = true}}, parent),
      _clock(clock) {
  // "all" leads the issuers even when they arrive before init.
  _options[issuer].set(QStringLiteral("all"), labelOf(Msg::quotes_warrants_all));
  start();
  async::spawn(fetchIssuer());
}

WarrantsCenterViewModel::~WarrantsCenterViewModel() { dispose(); }

void WarrantsCenterViewModel::init() {
  initFilterData();
  setColumns(warrantColumns());
}

void WarrantsCenterViewModel::initFilterData() {
  setMapWithKeyValues(_options[kind], {"all", "DC", "DP", "BU", "BE", "IL"},
                      {Msg::quotes_warrants_all, Msg::quotes_warrants_subscription, Msg::quotes_warrants_sell,
                       Msg::quotes_warrants_cattle_card, Msg::quotes_warrants_bear_card, Msg::quotes_warrants_bounds_in_card});
  setMapWithKeyValues(_options[issuer], {"all"}, {Msg::quotes_warrants_all});
  setMapWithKeyValues(_options[maturity], {"all", "3", "3-6", "6-12", "12"},
                      {Msg::quotes_warrants_all_time, Msg::quotes_warrants_less_3_month, Msg::quotes_warrants_3_to_6_month,
                       Msg::quotes_warrants_6_to_12_month, Msg::quotes_warrants_more_12_month});
  setMapWithKeyValues(_options[moneyness], {"all", "0", "1"},
                      {Msg::quotes_warrants_price_all, Msg::quotes_warrants_price_in, Msg::quotes_warrants_price_out});
  setMapWithKeyValues(_options[gearing], {"all", "-1", "1-5", "5-10", "10-"},
                      {Msg::quotes_warrants_all_time, Msg::quotes_warrants_less_1_time, Msg::quotes_warrants_1_to_5_time,
                       Msg::quotes_warrants_5_to_10_time, Msg::quotes_warrants_more_10_time});
  // Status has no "all": a list always asks for one status.
  setMapWithKeyValues(_options[status], {"N", "S", "W"},
                      {Msg::quotes_warrants_normal, Msg::quotes_warrants_stop_transaction, Msg::quotes_warrants_wait_be_market});
}

QString WarrantsCenterViewModel::getItemSymbol(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  return rows()[static_cast<std::size_t>(row)].quote->symbol;
}

const warrant::FilterParams& WarrantsCenterViewModel::filterParams() {
  if (!_filter) _filter = defaultFilter();
  return *_filter;
}

void WarrantsCenterViewModel::toggleFilter() {
  _showFilter = !_showFilter;
  notifyListeners();
}

void WarrantsCenterViewModel::toggleFilterExpand(const QString& key, bool expanded) {
  if (key.isNull() || !_expandStates.contains(key)) return;
  _expandStates[key] = expanded;
  notifyListeners();
}

void WarrantsCenterViewModel::updateFilter(const warrant::FilterParams& filter, bool notify) {
  _filter = filter;
  if (notify) notifyListeners();
}

void WarrantsCenterViewModel::clearTextController() {
  for (QString& text : _inputs) text.clear();
}

QCoro::Task<void> WarrantsCenterViewModel::resetFilter() {
  _filter = defaultFilter();
  clearTextController();
  invokeAppAction(kSearchAction);
  notifyListeners();
  QCoro::Task<void> loading = fetchList();
  co_await std::move(loading);
}

QCoro::Task<void> WarrantsCenterViewModel::resetFilterFromWarrantJump(QString symbol) {
  warrant::FilterParams filter = defaultFilter();
  filter.symbolId = std::move(symbol);
  _filter = filter;
  clearTextController();
  notifyListeners();
  QCoro::Task<void> loading = fetchList();
  co_await std::move(loading);
}

QCoro::Task<void> WarrantsCenterViewModel::resetFilterWithKeyWord(QString keyword) {
  warrant::FilterParams filter = filterParams();
  filter.symbolId = std::move(keyword);
  updateFilter(filter);
  QCoro::Task<void> loading = fetchList();
  co_await std::move(loading);
}

QCoro::Task<void> WarrantsCenterViewModel::chooseUnderlying(QString assetId, core::AssetTargetType type) {
  if (type != core::AssetTargetType::warrant) {
    QCoro::Task<void> choosing = resetFilterWithKeyWord(std::move(assetId));
    co_await std::move(choosing);
    co_return;
  }
  QPointer<WarrantsCenterViewModel> self(this);
  QCoro::Task<quote::QuoteModels> asking =
      quote::QuoteFetchHandler::getSecurityStaticInfoList({assetId}, quote::MarketType::hk);
  const quote::QuoteModels models = co_await std::move(asking);
  if (!self) co_return;
  for (const quote::QuoteModelPtr& m : models) {
    if (!m || !m->staticInfo || !m->staticInfo->stockOwner || m->staticInfo->stockOwner->isEmpty()) continue;
    QCoro::Task<void> choosing = resetFilterWithKeyWord(m->staticInfo->stockOwner->toLower());
    co_await std::move(choosing);
    co_return;
  }
}

QCoro::Task<void> WarrantsCenterViewModel::fetchIssuer() {
  QPointer<WarrantsCenterViewModel> self(this);
  quote::QuoteRequest<std::vector<warrant::Issuer>> asked(kIssuerPath, std::nullopt, [](const Json& payload) {
    if (!payload.is_array()) throw std::invalid_argument("issuers");
    std::vector<warrant::Issuer> out;
    for (const Json& item : payload) out.push_back(warrant::Issuer::fromJson(item));
    return out;
  });
  auto result = co_await quote::HttpManager::shared().request(std::move(asked), quote::MarketType::hk);
  if (!self || !result.isSuccess()) co_return;
  // The answer is the whole list: an issuer it no longer has is no choice.
  FilterOptionMap& offered = _options[issuer];
  offered.clear();
  offered.set(QStringLiteral("all"), labelOf(Msg::quotes_warrants_all));
  for (const warrant::Issuer& i : result.success()) {
    // An issuer without a key cannot be asked for.
    if (!i.symbol || i.symbol->isEmpty()) continue;
    offered.setText(*i.symbol, i.name.value_or(*i.symbol));
  }
  // A fold the user opened stays open while the list still folds.
  if (offered.size() <= kMaxFoldedChoices) _expandStates.remove(kIssuerKey);
  else if (!_expandStates.contains(kIssuerKey)) _expandStates[kIssuerKey] = false;
  // The chosen issuer stays while offered; one no longer offered goes back to all.
  if (!offered.contains(filterParams().issuer)) _filter = filterParams().copyWith({.issuer = QStringLiteral("all")});
  notifyListeners();
}

Json WarrantsCenterViewModel::requestBody(const warrant::FilterParams& filter, const QDate& today, int pageNum, int pageSize,
                                          const tables::RankSortInfo& sort) {
  Json body = Json::object();
  if (filter.symbolId && !filter.symbolId->isEmpty()) body["symbol"] = filter.symbolId->toStdString();
  warrant::appendFilterBody(body, filter, today);
  body["sortField"] = sort.sortField.toStdString();
  body["sortType"] = PageSizeRule::wireSortType(sort);
  body["pageNum"] = pageNum;
  body["pageSize"] = pageSize;
  return body;
}

QCoro::Task<tables::TableBaseViewModelBase::ApplyPage> WarrantsCenterViewModel::loadPage(PageRequest request) {
  auto outcome = std::make_shared<Outcome>();
  _outcome = outcome;
  QPointer<WarrantsCenterViewModel> self(this);
  QCoro::Task<ApplyPage> loading = RankListViewModel::loadPage(std::move(request));
  ApplyPage apply = co_await std::move(loading);
  if (!self) co_return ApplyPage();
  if (!apply) {
    // A failure for the current underlying is shown; a stale answer is not.
    if (!outcome->stale) notifyListeners();
    co_return ApplyPage();
  }
  co_return [this, apply = std::move(apply), outcome] {
    apply();
    if (outcome->total) _total = *outcome->total;
  };
}

QCoro::Task<std::optional<WarrantsCenterViewModel::Page>> WarrantsCenterViewModel::requestPage(PageRequest request) {
  std::shared_ptr<Outcome> outcome = _outcome;
  const warrant::FilterParams filter = filterParams();
  const QDate today = _clock.todayIn(QTimeZone("Asia/Hong_Kong"));
  quote::QuoteRequest<Page> asked(kListPath, requestBody(filter, today, request.pageNum, request.pageSize, request.sortInfo),
                                  [outcome](const Json& payload) {
                                    Page page;
                                    page.rows = warrantRowsOf(payload);
                                    const auto next = payload.find("hasNextPage");
                                    page.hasMore = next != payload.end() && next->is_boolean() && next->get<bool>();
                                    const auto count = payload.find("total");
                                    if (outcome && count != payload.end() && count->is_number()) outcome->total = count->get<int>();
                                    return page;
                                  });
  QPointer<WarrantsCenterViewModel> self(this);
  auto answer = co_await quote::HttpManager::shared().request(std::move(asked), quote::MarketType::hk);
  if (!self) co_return std::nullopt;
  // The underlying changed while this was out: the answer is dropped unseen.
  if (filterParams().symbolId.value_or(QString()) != filter.symbolId.value_or(QString())) {
    if (outcome) outcome->stale = true;
    co_return std::nullopt;
  }
  if (!answer.isSuccess()) co_return std::nullopt;
  co_return std::move(answer).success();
}

}  // namespace qorvi::module::main
