#include "app/module/quotes/pages/self_select/index/warrant_list_view_model.h"

#include "app/config/statistic/click_events.h"
#include "app/core/controller/page_event.h"
#include "app/core/controller/page_jump_controller.h"
#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "app/module/quotes/pages/widgets/list_answer.h"
#include "app/module/utils/tables/table/table_base_view_model_extension.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/quote/http/http_manager.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

namespace qorvi::module::quotes {

namespace Ext = tables::TableBaseViewModelExtension;
using l10n::Msg;
using tables::BuildContext;
using tables::TableItemData;

namespace {

enum class RecordCell { text, price3, percent, amount, amountNoRaw, number2, number3, status };

// A member that is not a number (missing, text, null) shows "--" and sorts as 0.
std::optional<double> numberAt(const Json& record, const QString& key) {
  const std::string k = key.toStdString();
  if (!record.is_object() || !record.contains(k)) return std::nullopt;
  const Json& v = record.at(k);
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

QString textAt(const Json& record, const QString& key) {
  const std::string k = key.toStdString();
  if (!record.is_object() || !record.contains(k) || !record.at(k).is_string()) return {};
  return QString::fromStdString(record.at(k).get<std::string>());
}

QString decimals(std::optional<double> value, int digits, bool zeroIsNothing = false) {
  core::DecimalFormatter::Options o;
  o.floatDigits = digits;
  o.notAllowZero = zeroIsNothing;
  return core::DecimalFormatter(o).format(value);
}

RecordCell kindOf(const QString& key) {
  static const QHash<QString, RecordCell> kinds{
      {QStringLiteral("maturityDate"), RecordCell::text},       {QStringLiteral("strike"), RecordCell::price3},
      {QStringLiteral("outstandingRate"), RecordCell::percent}, {QStringLiteral("outstanding"), RecordCell::amount},
      {QStringLiteral("bidVolume"), RecordCell::amount},        {QStringLiteral("askVolume"), RecordCell::amount},
      {QStringLiteral("premium"), RecordCell::percent},         {QStringLiteral("moneyness"), RecordCell::percent},
      {QStringLiteral("iv"), RecordCell::number2},              {QStringLiteral("callLevel"), RecordCell::number2},
      {QStringLiteral("spotCallLevel"), RecordCell::percent},   {QStringLiteral("lowerStrikes"), RecordCell::number2},
      {QStringLiteral("upperStrikes"), RecordCell::amountNoRaw},
      {QStringLiteral("effectiveGearing"), RecordCell::number2},
      {QStringLiteral("gearingRate"), RecordCell::number2},     {QStringLiteral("entRate"), RecordCell::number2},
      {QStringLiteral("delta"), RecordCell::number3},           {QStringLiteral("status"), RecordCell::status},
  };
  return kinds.value(key, RecordCell::text);
}

const QStringList& recordKeys() {
  static const QStringList keys{
      QStringLiteral("maturityDate"), QStringLiteral("strike"),        QStringLiteral("outstandingRate"),
      QStringLiteral("outstanding"),  QStringLiteral("bidVolume"),     QStringLiteral("askVolume"),
      QStringLiteral("premium"),      QStringLiteral("moneyness"),     QStringLiteral("iv"),
      QStringLiteral("callLevel"),    QStringLiteral("spotCallLevel"), QStringLiteral("lowerStrikes"),
      QStringLiteral("upperStrikes"), QStringLiteral("effectiveGearing"), QStringLiteral("gearingRate"),
      QStringLiteral("entRate"),      QStringLiteral("delta"),         QStringLiteral("status"),
  };
  return keys;
}

const quote::QuoteModel& rowQuote(const WarrantListRow& row) { return *row.quote; }

}  // namespace

WarrantListViewModel::WarrantListViewModel(QString symbol, QObject* parent)
    : TableBaseViewModel(tables::RankSortInfo{QStringLiteral("amount"), tables::RankSortType::DESC},
                         {.pageSize = kPageSize, .showIndex = false}, parent),
      _symbol(std::move(symbol)) {
  start();
}

WarrantListViewModel::~WarrantListViewModel() { dispose(); }

void WarrantListViewModel::init() {
  _initFilterData();
  setColumns(getColumns());
  notifyListeners();
}

void WarrantListViewModel::_initFilterData() {
  _typeFilter.clear();
  const auto label = [](Msg id) -> LabelBuilder {
    return [id](const QWidget*) { return l10n::L10n::text(id); };
  };
  _setMapWithKeyValues(_typeFilter,
                       {QStringLiteral("all"), QStringLiteral("DC"), QStringLiteral("DP"), QStringLiteral("BU"),
                        QStringLiteral("BE"), QStringLiteral("IL")},
                       {label(Msg::quotes_warrants_all), label(Msg::quotes_warrants_subscription),
                        label(Msg::quotes_warrants_sell), label(Msg::quotes_warrants_cattle_card),
                        label(Msg::quotes_warrants_bear_card), label(Msg::quotes_warrants_bounds_in_card)});
}

void WarrantListViewModel::_setMapWithKeyValues(TypeFilter& map, const QStringList& keys,
                                                const QList<LabelBuilder>& values) {
  const qsizetype n = std::min(keys.size(), values.size());
  for (qsizetype i = 0; i < n; ++i) {
    auto found = std::find_if(map.begin(), map.end(), [&](const auto& e) { return e.first == keys[i]; });
    if (found != map.end()) {
      found->second = values[i];
    } else {
      map.append({keys[i], values[i]});
    }
  }
}

QStringList WarrantListViewModel::typeLabels(const QWidget* context) const {
  QStringList labels;
  for (const auto& [key, builder] : _typeFilter) labels << builder(context);
  return labels;
}

void WarrantListViewModel::selectType(int index) {
  if (index < 0 || index >= _typeFilter.size()) return;
  _selectedTypeIndex = index;
  notifyListeners();
  async::spawn(fetchList(false));
}

const warrant::FilterParams& WarrantListViewModel::filterParams() {
  if (!_filterParams) _filterParams.emplace();
  return *_filterParams;
}

Json WarrantListViewModel::requestBody(const PageRequest& request) {
  Json body = Json::object();
  if (!_symbol.isEmpty()) body["symbol"] = _symbol.toStdString();
  Json types = Json::array();
  // Before init the filter is empty: the type stays "all".
  if (_selectedTypeIndex > 0 && _selectedTypeIndex < _typeFilter.size()) {
    types.push_back(_typeFilter[_selectedTypeIndex].first.toStdString());
  }
  body["types"] = std::move(types);
  body["status"] = filterParams().status.toStdString();
  body["sortField"] = request.sortInfo.sortField.toStdString();
  body["sortType"] = request.sortInfo.sortType == tables::RankSortType::DESC ? 1 : 0;
  body["pageNum"] = request.pageNum;
  body["pageSize"] = request.pageSize;
  return body;
}

QCoro::Task<std::optional<WarrantListViewModel::Page>> WarrantListViewModel::requestPage(PageRequest request) {
  const async::Alive alive = async::guard(this);
  quote::QuoteRequest<ListPage> sent(QString::fromLatin1(kListPath), requestBody(request),
                                     [](const Json& payload) { return readListPage(payload, true); });
  QCoro::Task<quote::QuoteResult<ListPage>> asked = quote::HttpManager::shared().request(std::move(sent));
  quote::QuoteResult<ListPage> answer = co_await std::move(asked);
  if (!alive) co_return std::nullopt;
  if (answer.isFailure()) {
    notifyListeners();
    co_return std::nullopt;
  }
  const ListPage& list = answer.success();
  Page page = pageOf(list.rows, list.hasNextPage);
  QStringList symbols;
  for (const WarrantListRow& row : page.rows) symbols << row.quote->symbol;
  if (!symbols.isEmpty()) {
    QPointer<WarrantListViewModel> self(this);
    async::spawn([self, symbols]() -> QCoro::Task<> {
      QCoro::Task<quote::QuoteModels> live = quote::QuoteFetchHandler::getStockQuoteRts(symbols);
      (void)co_await std::move(live);
      if (!self) co_return;
      self->notifyListeners();
      Q_EMIT self->rowsChanged();
    });
  }
  co_return page;
}

WarrantListViewModel::Page WarrantListViewModel::pageOf(const Json& records, bool hasNextPage) {
  quote::CacheManager& cache = quote::CacheManager::shared();
  Page page;
  page.hasMore = hasNextPage;
  for (const Json& record : records) {
    const QString symbol = textAt(record, QStringLiteral("symbol"));
    if (symbol.isEmpty()) continue;
    // Made empty and cached when the cache has none, so the row has a quote
    // to show before its live one arrives.
    page.rows.push_back({record, cache.getQuoteModel(symbol)});
  }
  return page;
}

void WarrantListViewModel::applyPage(Page page, bool append) {
  std::vector<WarrantListRow>& held = mutableRows();
  if (!append) held.clear();
  held.insert(held.end(), std::make_move_iterator(page.rows.begin()), std::make_move_iterator(page.rows.end()));
  setHasMore(page.hasMore);
  rowsReplaced();
}

QString WarrantListViewModel::getItemSymbol(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  const quote::QuoteModelPtr& q = rows()[static_cast<std::size_t>(row)].quote;
  return q ? q->symbol : QString();
}

void WarrantListViewModel::sendJumpMessage(const QWidget*) {
  main_layout::MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("market"));
  controller::PageJumpController::shared().publishEvent(std::make_shared<controller::WarrantPageEvent>(_symbol));
  (void)config::statistic::ClickEvents::getMoreWarrantFilter().report();
}

TableItemData WarrantListViewModel::recordCell(const QString& key, const Json& record, BuildContext context) {
  const std::optional<double> number = numberAt(record, key);
  switch (kindOf(key)) {
    case RecordCell::text: {
      const QString text = textAt(record, key);
      return TableItemData({.content = text.isEmpty() ? QStringLiteral("--") : text});
    }
    case RecordCell::price3:
      return TableItemData({.content = decimals(number, 3, true), .rawValue = tables::formatRawValue(number)});
    case RecordCell::percent:
      return TableItemData(
          {.content = core::PercentFormatter::rawPercent().format(number), .rawValue = tables::formatRawValue(number)});
    case RecordCell::amount:
      return TableItemData(
          {.content = core::AmountFormatter().format(number, context), .rawValue = tables::formatRawValue(number)});
    case RecordCell::amountNoRaw:
      return TableItemData({.content = core::AmountFormatter().format(number, context)});
    case RecordCell::number2:
      return TableItemData({.content = decimals(number, 2), .rawValue = tables::formatRawValue(number)});
    case RecordCell::number3:
      return TableItemData({.content = decimals(number, 3), .rawValue = tables::formatRawValue(number)});
    case RecordCell::status: {
      const QString code = textAt(record, key).toUpper();
      QString shown = QStringLiteral("--");
      if (code == u"N") shown = l10n::L10n::text(Msg::marketTab_normal);
      if (code == u"S") shown = l10n::L10n::text(Msg::marketTab_stop_transaction);
      if (code == u"W") shown = l10n::L10n::text(Msg::marketTab_to_be_listed);
      return TableItemData({.content = shown});
    }
  }
  return TableItemData({.content = QStringLiteral("--")});
}

std::vector<WarrantListViewModel::Column> WarrantListViewModel::getColumns() {
  using Cell = std::function<TableItemData(BuildContext, int, const WarrantListRow&)>;
  std::vector<Column> columns;
  const auto add = [&columns](const QString& field, Cell cell) {
    columns.push_back(Ext::createColumn<WarrantListRow>(field, std::move(cell)));
  };
  const auto quoteCell = [](TableItemData (*cell)(BuildContext, const quote::QuoteModel&)) -> Cell {
    return [cell](BuildContext c, int, const WarrantListRow& row) { return cell(c, rowQuote(row)); };
  };
  add(QStringLiteral("symbol"), [](BuildContext, int, const WarrantListRow& r) { return Ext::columnSymbol(rowQuote(r)); });
  add(QStringLiteral("name"), [](BuildContext c, int, const WarrantListRow& r) { return Ext::columnName(rowQuote(r), c); });
  add(QStringLiteral("price"), quoteCell(&Ext::columnPrice));
  add(QStringLiteral("changeRate"), quoteCell(&Ext::columnChangeRate));
  add(QStringLiteral("change"), quoteCell(&Ext::columnChange));
  add(QStringLiteral("volume"), quoteCell(&Ext::columnVolume));
  add(QStringLiteral("amount"), quoteCell(&Ext::columnAmount));
  for (const QString& key : recordKeys()) {
    add(key, [key](BuildContext c, int, const WarrantListRow& r) { return recordCell(key, r.record, c); });
  }
  return columns;
}

}  // namespace qorvi::module::quotes
