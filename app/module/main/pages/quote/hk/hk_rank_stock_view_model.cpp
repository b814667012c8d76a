#include "app/module/main/pages/quote/hk/hk_rank_stock_view_model.h"

#include "app/module/utils/tables/table/table_base_view_model_extension.h"
#include "app/quote/http/http_manager.h"

namespace qorvi::module::main {

namespace Ext = tables::TableBaseViewModelExtension;
using tables::BuildContext;
using tables::TableItemData;

namespace {

const quote::QuoteModel& stockQuote(const HKRankStockRow& row) { return *row.quote; }
// The record's value of `field`, shown while the quote has none (the factory
// shows 0 for what is not a number).
Json recordValue(const HKRankStockRow& r, const char* field) {
  if (!r.item.is_object()) return nullptr;
  const auto it = r.item.find(field);
  return it != r.item.end() ? *it : Json(nullptr);
}

}  // namespace

HKRankStockViewModel::HKRankStockViewModel(bool showIndex, int pageSize, bool supportLoadMore,
                                           std::optional<QString> market, QObject* parent)
    : RankListViewModel(tables::RankSortInfo{kDefaultSortField, tables::RankSortType::DESC},
                        {.table = {.pageSize = pageSize, .showIndex = showIndex},
                         .supportLoadMore = supportLoadMore,
                         .notifyOnFailure = true},
                        parent),
      _market(std::move(market)) {
  start();
}

HKRankStockViewModel::~HKRankStockViewModel() { dispose(); }

void HKRankStockViewModel::init() { setColumns(getColumns(showIndex())); }

QString HKRankStockViewModel::getItemSymbol(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  return rows()[static_cast<std::size_t>(row)].quote->symbol;
}

Json HKRankStockViewModel::paramTypes(const std::optional<QString>& market) {
  if (market && market->toUpper() == u"MAIN") return Json::array({"EQTY"});
  return Json::array({"EQTY", "TRST"});
}

Json HKRankStockViewModel::requestBody(int pageNum, int pageSize, const tables::RankSortInfo& sort,
                                       const std::optional<QString>& market) {
  Json body = Json::object();
  body["pageNum"] = pageNum;
  body["pageSize"] = pageSize;
  body["sortField"] = sort.sortField.toStdString();
  body["sortType"] = PageSizeRule::wireSortType(sort);
  // The adapter fills in the quote level's time mode.
  body["timeMode"] = nullptr;
  body["types"] = paramTypes(market);
  if (market) body["market"] = market->toStdString();
  return body;
}

bool HKRankStockViewModel::hasNextPage(const Json& payload, int pageNum, int pageSize) {
  if (!payload.is_object()) return false;
  const auto total = payload.find("total");
  if (total != payload.end() && total->is_number() && pageSize >= 1) {
    return static_cast<double>(pageNum) * pageSize < total->get<double>();
  }
  const auto pages = payload.find("pages");
  if (pages != payload.end() && pages->is_number()) return pageNum < pages->get<double>();
  const auto next = payload.find("hasNextPage");
  return next != payload.end() && next->is_boolean() && next->get<bool>();
}

QCoro::Task<std::optional<HKRankStockViewModel::Page>> HKRankStockViewModel::requestPage(PageRequest request) {
  // The size sent decides the paging, also for a user who became BMP after
  // the list was made.
  const int pageSize = PageSizeRule::hkRequestPageSize(request.pageSize);
  const int pageNum = request.pageNum;
  quote::QuoteRequest<Page> asked(kPath, requestBody(pageNum, pageSize, request.sortInfo, _market),
                                  [pageNum, pageSize](const Json& payload) {
                                    Page page;
                                    const auto list = payload.is_object() ? payload.find("list") : payload.end();
                                    if (payload.is_object() && list != payload.end() && list->is_array()) {
                                      for (const Json& item : *list) {
                                        if (!item.is_object()) continue;
                                        const auto symbol = item.find("symbol");
                                        if (symbol == item.end() || !symbol->is_string()) continue;
                                        page.rows.push_back(
                                            {item, cachedOrPlaceholder(QString::fromStdString(symbol->get<std::string>()))});
                                      }
                                    }
                                    page.hasMore = hasNextPage(payload, pageNum, pageSize);
                                    return page;
                                  });
  QCoro::Task<quote::QuoteResult<Page>> sent = quote::HttpManager::shared().request(std::move(asked));
  quote::QuoteResult<Page> answer = co_await std::move(sent);
  if (!answer.isSuccess()) co_return std::nullopt;
  co_return std::move(answer).success();
}

std::vector<HKRankStockViewModel::Column> HKRankStockViewModel::getColumns(bool showIndex) {
  std::vector<Column> columns;
  const auto add = [&columns](const char* field, RankCell<HKRankStockRow> cell) {
    columns.push_back(Ext::createColumn<HKRankStockRow>(QString::fromLatin1(field), std::move(cell)));
  };
  if (showIndex) add("sortNum", rowNumberCell<HKRankStockRow>());
  add("symbol", quoteCell<HKRankStockRow>(&Ext::columnSymbol, &stockQuote));
  add("name", [](BuildContext c, int, const HKRankStockRow& r) { return Ext::columnName(*r.quote, c); });
  add("last", quoteCell<HKRankStockRow>(&Ext::columnPrice, &stockQuote));
  add("changeRate", quoteCell<HKRankStockRow>(&Ext::columnChangeRate, &stockQuote));
  add("change", quoteCell<HKRankStockRow>(&Ext::columnChange, &stockQuote));
  add("volume", quoteCell<HKRankStockRow>(&Ext::columnVolume, &stockQuote));
  add("amount", quoteCell<HKRankStockRow>(&Ext::columnAmount, &stockQuote));
  add("turnoverRate", [](BuildContext, int, const HKRankStockRow& r) {
    return Ext::columnTurnoverRate(*r.quote, recordValue(r, "turnoverRate"));
  });
  add("min5ChangeRate", [](BuildContext c, int, const HKRankStockRow& r) {
    return Ext::columnMin5ChangeRate(c, *r.quote, recordValue(r, "min5ChangeRate"));
  });
  add("yearChangeRate", [](BuildContext c, int, const HKRankStockRow& r) {
    return Ext::columnYearChangeRate(c, *r.quote, recordValue(r, "yearChangeRate"));
  });
  add("perTtm", quoteCell<HKRankStockRow>(&Ext::columnPerTtm, &stockQuote));
  add("amplitude", quoteCell<HKRankStockRow>(&Ext::columnAmplitude, &stockQuote));
  add("totalMarketValue", quoteCell<HKRankStockRow>(&Ext::columnTotalMarketValue, &stockQuote));
  add("volumeRate", quoteCell<HKRankStockRow>(&Ext::columnVolumeRate, &stockQuote));
  add("bidAskRate", quoteCell<HKRankStockRow>(&Ext::columnBidAskRate, &stockQuote));
  return columns;
}

}  // namespace qorvi::module::main
