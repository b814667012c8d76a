#include "app/module/main/pages/quote/hk/etf/hk_etf_view_model.h"

#include "app/providers/l10n/l10n.h"
#include "app/quote/http/http_manager.h"
#include "async/spawn.h"

#include <QPointer>

namespace qorvi::module::main {

namespace Ext = tables::TableBaseViewModelExtension;
using l10n::Msg;
using tables::BuildContext;

namespace {

const quote::QuoteModel& fundQuote(const HKETFRow& row) { return *row.quote; }

Json recordValue(const HKETFRow& r, const char* field) {
  if (!r.item.is_object()) return nullptr;
  const auto it = r.item.find(field);
  return it != r.item.end() ? *it : Json(nullptr);
}

std::function<QString()> labelOf(Msg key) {
  return [key] { return l10n::L10n::text(key); };
}

// The choices of an option answer as (key, label): "symbol" for issuers, the
// integer "id" as decimal text for areas and directions. Entries that do not
// read are passed over.
std::vector<std::pair<QString, QString>> readChoices(const Json& payload, bool byId) {
  if (!payload.is_array()) throw std::invalid_argument("options");
  std::vector<std::pair<QString, QString>> out;
  for (const Json& item : payload) {
    if (byId) {
      // Area and direction share one record shape.
      if (auto a = etf::Area::fromJson(item)) out.emplace_back(QString::number(a->id), a->name);
    } else if (auto i = etf::Issuer::fromJson(item)) {
      out.emplace_back(i->symbol, i->name);
    }
  }
  return out;
}

}  // namespace

HKETFViewModel::HKETFViewModel(QObject* parent)
    : RankListViewModel(tables::RankSortInfo{QStringLiteral("changeRate"), tables::RankSortType::DESC},
                        {.table = {.pageSize = kPageSize, .showIndex = true}, .notifyOnFailure = true}, parent) {
  // Every section starts with "all", so server choices that come before
  // init still follow it.
  for (FilterOptionMap& map : _options) map.set(kAll, labelOf(Msg::quotes_etf_all));
  start();
  async::spawn(fetchArea());
  async::spawn(fetchDirection());
  async::spawn(fetchIssuer());
}

HKETFViewModel::~HKETFViewModel() { dispose(); }

void HKETFViewModel::init() {
  initFilterData();
  setColumns(getColumns());
}

void HKETFViewModel::initFilterData() {
  for (FilterOptionMap& map : _options) map.set(kAll, labelOf(Msg::quotes_etf_all));
  FilterOptionMap& kinds = _options[category];
  kinds.set(QStringLiteral("ET"), labelOf(Msg::marketTab_fund_etf));
  kinds.set(QStringLiteral("LI"), labelOf(Msg::marketTab_leverage_and_reverse_product));
  FilterOptionMap& assets = _options[underlying];
  assets.set(QStringLiteral("1"), labelOf(Msg::tradeTab_entryType1));
  assets.set(QStringLiteral("3"), labelOf(Msg::marketTab_merchandise));
  assets.set(QStringLiteral("2"), labelOf(Msg::marketTab_market_money));
  assets.set(QStringLiteral("6"), labelOf(Msg::marketTab_diversified_assets));
  assets.set(QStringLiteral("5"), labelOf(Msg::marketTab_active_goods));
}

QString HKETFViewModel::getItemSymbol(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  return rows()[static_cast<std::size_t>(row)].quote->symbol;
}

const etf::FilterParams& HKETFViewModel::filterParams() {
  if (!_filter) _filter = defaultFilter();
  return *_filter;
}

QString HKETFViewModel::chosen(Section section) {
  const etf::FilterParams& f = filterParams();
  switch (section) {
    case category: return f.category;
    case issuer: return f.issuer;
    case underlying: return f.underlying;
    case area: return f.area;
    case direction: return f.direction;
    case sectionCount: break;
  }
  return {};
}

etf::FilterParams HKETFViewModel::withChoice(Section section, const QString& key) {
  etf::FilterChanges c;
  switch (section) {
    case category: c.category = key; break;
    case issuer: c.issuer = key; break;
    case underlying: c.underlying = key; break;
    case area: c.area = key; break;
    case direction: c.direction = key; break;
    case sectionCount: break;
  }
  return filterParams().copyWith(c);
}

void HKETFViewModel::toggleFilter() {
  _showFilter = !_showFilter;
  notifyListeners();
}

void HKETFViewModel::toggleFilterExpand(const QString& key, bool expanded) {
  if (key.isNull() || !_expandStates.contains(key)) return;
  _expandStates[key] = expanded;
  notifyListeners();
}

void HKETFViewModel::updateFilter(const etf::FilterParams& filter, bool notify) {
  _filter = filter;
  if (notify) notifyListeners();
}

QCoro::Task<void> HKETFViewModel::resetFilter() {
  _filter = defaultFilter();
  for (QString& text : _inputs) text.clear();
  notifyListeners();
  QCoro::Task<void> loading = fetchList();
  co_await std::move(loading);
}

void HKETFViewModel::setServerChoices(Section section, const QString& expandKey,
                                      const std::vector<std::pair<QString, QString>>& choices) {
  FilterOptionMap& map = _options[section];
  map.clear();
  map.set(kAll, labelOf(Msg::quotes_etf_all));
  for (const auto& [key, label] : choices) map.setText(key, label);
  if (map.size() <= kMaxFoldedChoices) _expandStates.remove(expandKey);
  else if (!_expandStates.contains(expandKey)) _expandStates[expandKey] = false;
  if (!map.contains(chosen(section))) _filter = withChoice(section, kAll);
  notifyListeners();
}

QCoro::Task<void> HKETFViewModel::fetchIssuer() {
  QPointer<HKETFViewModel> self(this);
  auto result = co_await quote::HttpManager::shared().request(
      quote::QuoteRequest<std::vector<std::pair<QString, QString>>>(
          kIssuerPath, std::nullopt, [](const Json& payload) { return readChoices(payload, false); }),
      quote::MarketType::hk);
  if (self && result.isSuccess()) setServerChoices(issuer, QStringLiteral("issuer"), result.success());
}

QCoro::Task<void> HKETFViewModel::fetchArea() {
  QPointer<HKETFViewModel> self(this);
  auto result = co_await quote::HttpManager::shared().request(
      quote::QuoteRequest<std::vector<std::pair<QString, QString>>>(
          kAreaPath, std::nullopt, [](const Json& payload) { return readChoices(payload, true); }),
      quote::MarketType::hk);
  if (self && result.isSuccess()) setServerChoices(area, QStringLiteral("area"), result.success());
}

QCoro::Task<void> HKETFViewModel::fetchDirection() {
  QPointer<HKETFViewModel> self(this);
  auto result = co_await quote::HttpManager::shared().request(
      quote::QuoteRequest<std::vector<std::pair<QString, QString>>>(
          kDirectionPath, std::nullopt, [](const Json& payload) { return readChoices(payload, true); }),
      quote::MarketType::hk);
  if (self && result.isSuccess()) setServerChoices(direction, QStringLiteral("direction"), result.success());
}

Json HKETFViewModel::requestBody(int pageNum, int pageSize, const tables::RankSortInfo& sort,
                                 const etf::FilterParams& filter) {
  Json body = Json::object();
  body["pageNum"] = pageNum;
  body["pageSize"] = pageSize;
  body["sortField"] = sort.sortField.toStdString();
  body["sortType"] = PageSizeRule::wireSortType(sort);
  etf::appendFilterBody(body, filter);
  return body;
}

QCoro::Task<tables::TableBaseViewModelBase::ApplyPage> HKETFViewModel::loadPage(PageRequest request) {
  // The answer's total lands with its rows, so a superseded answer leaves
  // the count alone.
  auto total = std::make_shared<std::optional<int>>();
  _answerTotal = total;
  QPointer<HKETFViewModel> self(this);
  QCoro::Task<ApplyPage> loading = RankListViewModel::loadPage(std::move(request));
  ApplyPage apply = co_await std::move(loading);
  if (!self || !apply) co_return apply;
  co_return [this, apply = std::move(apply), total] {
    apply();
    if (*total) _total = **total;
  };
}

QCoro::Task<std::optional<HKETFViewModel::Page>> HKETFViewModel::requestPage(PageRequest request) {
  std::shared_ptr<std::optional<int>> total = _answerTotal;
  quote::QuoteRequest<Page> asked(
      kListPath, requestBody(request.pageNum, request.pageSize, request.sortInfo, filterParams()),
      [total](const Json& payload) {
        if (!payload.is_object()) throw std::invalid_argument("payload");
        Page page;
        const auto list = payload.find("list");
        if (list != payload.end() && list->is_array()) {
          for (const Json& item : *list) {
            if (!item.is_object()) continue;
            const auto symbol = item.find("symbol");
            if (symbol == item.end() || !symbol->is_string()) continue;
            page.rows.push_back({item, cachedOrPlaceholder(QString::fromStdString(symbol->get<std::string>()))});
          }
        }
        const auto next = payload.find("hasNextPage");
        page.hasMore = next != payload.end() && next->is_boolean() && next->get<bool>();
        const auto count = payload.find("total");
        if (total && count != payload.end() && count->is_number()) *total = count->get<int>();
        return page;
      });
  QCoro::Task<quote::QuoteResult<Page>> sent = quote::HttpManager::shared().request(std::move(asked), quote::MarketType::hk);
  quote::QuoteResult<Page> answer = co_await std::move(sent);
  if (!answer.isSuccess()) co_return std::nullopt;
  co_return std::move(answer).success();
}

std::vector<HKETFViewModel::Column> HKETFViewModel::getColumns() {
  std::vector<Column> columns;
  const auto add = [&columns](const char* field, RankCell<HKETFRow> cell) {
    columns.push_back(Ext::createColumn<HKETFRow>(QString::fromLatin1(field), std::move(cell)));
  };
  add("sortNum", rowNumberCell<HKETFRow>());
  add("symbol", quoteCell<HKETFRow>(&Ext::columnSymbol, &fundQuote));
  add("name", [](BuildContext c, int, const HKETFRow& r) { return Ext::columnName(*r.quote, c); });
  add("price", quoteCell<HKETFRow>(&Ext::columnPrice, &fundQuote));
  add("changeRate", quoteCell<HKETFRow>(&Ext::columnChangeRate, &fundQuote));
  add("change", quoteCell<HKETFRow>(&Ext::columnChange, &fundQuote));
  add("volume", quoteCell<HKETFRow>(&Ext::columnVolume, &fundQuote));
  add("amount", quoteCell<HKETFRow>(&Ext::columnAmount, &fundQuote));
  add("amplitude", quoteCell<HKETFRow>(&Ext::columnAmplitude, &fundQuote));
  add("totalAsset", [](BuildContext c, int, const HKETFRow& r) { return Ext::columnTotalAsset(recordValue(r, "totalAsset"), c); });
  add("bidAskRate", quoteCell<HKETFRow>(&Ext::columnBidAskRate, &fundQuote));
  add("expenseRate", [](BuildContext, int, const HKETFRow& r) { return Ext::columnExpenseRate(recordValue(r, "expenseRate")); });
  return columns;
}

}  // namespace qorvi::module::main
