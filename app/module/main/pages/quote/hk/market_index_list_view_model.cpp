#include "app/module/main/pages/quote/hk/market_index_list_view_model.h"

#include "app/quote/utils/string_extend.h"
#include "app/module/utils/tables/table/table_base_view_model_extension.h"
#include "app/providers/permission/permission_manager.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"

#include <algorithm>

namespace qorvi::module::main {

namespace Ext = tables::TableBaseViewModelExtension;
using tables::BuildContext;
using tables::TableItemData;

namespace {

const quote::QuoteModel& constituentQuote(const quote::QuoteModelPtr& row) { return *row; }

}  // namespace

MarketIndexListViewModel::MarketIndexListViewModel(QString symbol, MarketIndexListOptions options, QObject* parent)
    : RankListViewModel(tables::RankSortInfo{kDefaultSortField, tables::RankSortType::DESC},
                        {.table = {.pageSize = kPageSize, .showIndex = true},
                         .supportLoadMore = options.supportLoadMore,
                         .refreshQuotes = false},
                        parent),
      _symbol(std::move(symbol)),
      _pageSizeWithoutPermission(options.pageSizeWithoutPermission) {
  start();
}

MarketIndexListViewModel::~MarketIndexListViewModel() { dispose(); }

void MarketIndexListViewModel::init() { setColumns(getColumns()); }

QString MarketIndexListViewModel::getItemSymbol(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  return rows()[static_cast<std::size_t>(row)]->symbol;
}

int MarketIndexListViewModel::requestPageSize(const QString& symbol, int pageSize, int pageSizeWithoutPermission) {
  if (quote::StringExtend::market(symbol) != core::MarketType::hk) return pageSize;
  if (!providers::PermissionManager::shared().isBMP(core::MarketType::hk)) return pageSize;
  return std::min(pageSizeWithoutPermission, pageSize);
}

QCoro::Task<std::optional<MarketIndexListViewModel::Page>> MarketIndexListViewModel::requestPage(PageRequest request) {
  const int pageSize = requestPageSize(_symbol, request.pageSize, _pageSizeWithoutPermission);
  // Appends never overlap another load, so the rows held now are the ones
  // the answer extends.
  const int held = request.isAppend ? rowCount() : 0;
  QCoro::Task<quote::QuoteResult<std::pair<quote::QuoteModels, qint64>>> sent = quote::QuoteFetchHandler::getConstituentStocks(
      _symbol, request.pageNum, pageSize, request.sortInfo.sortField, PageSizeRule::wireSortType(request.sortInfo));
  auto answer = co_await std::move(sent);
  if (!answer.isSuccess()) co_return std::nullopt;
  auto [models, total] = std::move(answer).success();
  Page page;
  page.rows = std::move(models);
  page.hasMore = total > held + static_cast<qint64>(page.rows.size());
  co_return page;
}

std::vector<MarketIndexListViewModel::Column> MarketIndexListViewModel::getColumns() {
  std::vector<Column> columns;
  // From the volume column on the server does not sort.
  bool sortable = true;
  const auto add = [&columns, &sortable](const char* field, RankCell<quote::QuoteModelPtr> cell) {
    if (qstrcmp(field, "volume") == 0) sortable = false;
    columns.push_back(Ext::createColumn<quote::QuoteModelPtr>(
        QString::fromLatin1(field), std::move(cell),
        {.sortEnable = sortable ? std::nullopt : std::optional<bool>(false)}));
  };
  add("sortNum", rowNumberCell<quote::QuoteModelPtr>());
  add("symbol", quoteCell<quote::QuoteModelPtr>(&Ext::columnSymbol, &constituentQuote));
  add("name", [](BuildContext c, int, const quote::QuoteModelPtr& q) { return Ext::columnName(*q, c); });
  add("last", quoteCell<quote::QuoteModelPtr>(&Ext::columnPrice, &constituentQuote));
  add("changeRate", quoteCell<quote::QuoteModelPtr>(&Ext::columnChangeRate, &constituentQuote));
  add("change", quoteCell<quote::QuoteModelPtr>(&Ext::columnChange, &constituentQuote));
  add("volume", quoteCell<quote::QuoteModelPtr>(&Ext::columnVolume, &constituentQuote));
  add("amount", quoteCell<quote::QuoteModelPtr>(&Ext::columnAmount, &constituentQuote));
  add("preClose", quoteCell<quote::QuoteModelPtr>(&Ext::columnPreClose, &constituentQuote));
  add("turnoverRate", [](BuildContext, int, const quote::QuoteModelPtr& q) { return Ext::columnTurnoverRate(*q); });
  add("amplitude", quoteCell<quote::QuoteModelPtr>(&Ext::columnAmplitude, &constituentQuote));
  add("totalMarketValue", quoteCell<quote::QuoteModelPtr>(&Ext::columnTotalMarketValue, &constituentQuote));
  add("volumeRate", quoteCell<quote::QuoteModelPtr>(&Ext::columnVolumeRate, &constituentQuote));
  add("bidAskRate", quoteCell<quote::QuoteModelPtr>(&Ext::columnBidAskRate, &constituentQuote));
  add("perTtm", quoteCell<quote::QuoteModelPtr>(&Ext::columnPerTtm, &constituentQuote));
  return columns;
}

}  // namespace qorvi::module::main
