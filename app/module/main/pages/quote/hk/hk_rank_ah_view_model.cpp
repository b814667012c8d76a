#include "app/module/main/pages/quote/hk/hk_rank_ah_view_model.h"

#include "app/module/utils/tables/table/table_base_view_model_extension.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/quote/http/http_manager.h"
#include "app/quote/models/premium_models.h"
#include "async/spawn.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace qorvi::module::main {

namespace Ext = tables::TableBaseViewModelExtension;
using tables::BuildContext;
using tables::TableItemData;

namespace {

const quote::QuoteModel& hkLeg(const HKRankAHRow& row) { return *row.hk; }
const quote::QuoteModel& cnLeg(const HKRankAHRow& row) { return *row.cn; }

}  // namespace

HKRankAHViewModel::HKRankAHViewModel(bool needSortNum, int pageSize, bool supportLoadMore, QObject* parent)
    : RankListViewModel(tables::RankSortInfo{kDefaultSortField, tables::RankSortType::DESC},
                        {.table = {.pageSize = pageSize, .showIndex = needSortNum}, .supportLoadMore = supportLoadMore},
                        parent) {
  start();
}

HKRankAHViewModel::~HKRankAHViewModel() { dispose(); }

void HKRankAHViewModel::init() {
  if (columnCount() == 0) setColumns(getColumns(showIndex(), _scale));
}

QString HKRankAHViewModel::getItemSymbol(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  return rows()[static_cast<std::size_t>(row)].hk->symbol;
}

std::vector<core::MessageReqCmd> HKRankAHViewModel::subscribeCommands() const {
  return {core::MessageReqCmd::subscribeSnapshot, core::MessageReqCmd::subscribeExtendSnapshot,
          core::MessageReqCmd::subscribeMarketPremium};
}

Json HKRankAHViewModel::requestBody(int pageNum, int pageSize, const tables::RankSortInfo& sort) {
  Json body = Json::object();
  body["pageNum"] = pageNum;
  body["pageSize"] = pageSize;
  body["sortField"] = sort.sortField.toStdString();
  body["sortType"] = PageSizeRule::wireSortType(sort);
  return body;
}

std::optional<std::pair<std::vector<quote::MarketPremiumBean>, bool>> HKRankAHViewModel::readPage(const Json& payload) {
  if (!payload.is_object()) return std::nullopt;
  const auto last = payload.find("isLastPage");
  const bool isLastPage = last != payload.end() && last->is_boolean() && last->get<bool>();
  std::vector<quote::MarketPremiumBean> beans;
  const auto list = payload.find("list");
  if (list != payload.end() && list->is_array()) {
    for (const Json& item : *list) {
      if (item.is_object()) beans.push_back(quote::MarketPremiumBean::fromJson(item));
    }
  }
  return std::make_pair(std::move(beans), !isLastPage);
}

QCoro::Task<std::optional<HKRankAHViewModel::Page>> HKRankAHViewModel::requestPage(PageRequest request) {
  using Read = std::optional<std::pair<std::vector<quote::MarketPremiumBean>, bool>>;
  quote::QuoteRequest<Read> asked(kPath, requestBody(request.pageNum, request.pageSize, request.sortInfo), &readPage);
  QCoro::Task<quote::QuoteResult<Read>> sent = quote::HttpManager::shared().request(std::move(asked));
  quote::QuoteResult<Read> answer = co_await std::move(sent);
  if (!answer.isSuccess() || !answer.success()) co_return std::nullopt;
  Page page;
  page.hasMore = answer.success()->second;
  for (const quote::MarketPremiumBean& bean : answer.success()->first) {
    page.rows.push_back({cachedOrPlaceholder(bean.hkSymbol), cachedOrPlaceholder(bean.cnSymbol)});
  }
  co_return page;
}

void HKRankAHViewModel::refreshPageQuotes(QStringList symbols) {
  if (symbols.isEmpty()) return;
  async::spawn([self = QPointer<HKRankAHViewModel>(this), symbols = std::move(symbols)]() -> QCoro::Task<> {
    // Premiums and quotes go out together; either failing leaves its cached values.
    QCoro::Task<std::vector<std::shared_ptr<quote::MarketPremiumModel>>> premiums =
        quote::QuoteFetchHandler::getMarketPremium(symbols);
    QCoro::Task<quote::QuoteModels> quotes = quote::QuoteFetchHandler::getStockQuoteRts(symbols);
    try {
      (void)co_await std::move(premiums);
    } catch (...) {
    }
    try {
      (void)co_await std::move(quotes);
    } catch (...) {
    }
    if (self && !self->isDisposed()) self->notifyListeners();
  });
}

void HKRankAHViewModel::fitWidth(qreal available) {
  // Few columns: wider than they need, they share the list's width in
  // proportion to their own instead of leaving blank columns beside them.
  qreal natural = 0;
  for (const Column& c : getColumns(showIndex())) natural += c.width + 1;  // and its divider
  const qreal scale = natural > 0 ? std::max<qreal>(1, (available - 1) / natural) : 1;
  if (std::abs(scale - _scale) < 1e-3) return;
  _scale = scale;
  std::vector<Column> columns = getColumns(showIndex(), _scale);
  if (scale > 1 && !columns.empty()) {
    // What the rounding down left goes to the last column.
    qreal used = 0;
    for (const Column& c : columns) used += c.width + 1;
    columns.back().width += std::max<qreal>(0, std::floor(available - 1 - used));
  }
  setColumns(std::move(columns));
}

std::vector<HKRankAHViewModel::Column> HKRankAHViewModel::getColumns(bool needSortNum, qreal scale) {
  std::vector<Column> columns;
  const auto add = [&columns, scale](const char* field, RankCell<HKRankAHRow> cell) {
    const QString key = QString::fromLatin1(field);
    columns.push_back(
        Ext::createColumn<HKRankAHRow>(key, std::move(cell), {.width = std::floor(Ext::columnWidth(key) * scale)}));
  };
  if (needSortNum) add("sortNum", rowNumberCell<HKRankAHRow>());
  add("hkName", [](BuildContext c, int, const HKRankAHRow& r) { return Ext::columnName(*r.hk, c); });
  add("ahPremiumRate", [](BuildContext c, int, const HKRankAHRow& r) {
    const auto& premium = r.hk->marketPremium;
    return Ext::columnAHPremiumRate(c, premium ? premium->ahPremiumRate : std::nullopt);
  });
  add("hkSymbol", quoteCell<HKRankAHRow>(&Ext::columnSymbol, &hkLeg));
  add("hkPrice", quoteCell<HKRankAHRow>(&Ext::columnPrice, &hkLeg));
  add("hkChangeRate", quoteCell<HKRankAHRow>(&Ext::columnChangeRate, &hkLeg));
  add("cnSymbol", quoteCell<HKRankAHRow>(&Ext::columnSymbol, &cnLeg));
  add("cnPrice", quoteCell<HKRankAHRow>(&Ext::columnPrice, &cnLeg));
  add("cnChangeRate", quoteCell<HKRankAHRow>(&Ext::columnChangeRate, &cnLeg));
  return columns;
}

}  // namespace qorvi::module::main
