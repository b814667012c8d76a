#include "app/module/main/pages/quote/hk/hk_rank_ipo_view_model.h"

#include "app/module/utils/tables/table/table_base_view_model_extension.h"
#include "app/quote/ipo/ipo_fetch.h"

namespace qorvi::module::main {

namespace Ext = tables::TableBaseViewModelExtension;
using tables::BuildContext;
using tables::TableItemData;

namespace {

// Hundredths of a percent to percent.
std::optional<double> fromHundredths(std::optional<double> value) {
  if (!value) return std::nullopt;
  return *value / 100.0;
}

}  // namespace

HKRankIpoViewModel::HKRankIpoViewModel(int pageSize, bool supportLoadMore, bool needSortNum, QObject* parent)
    : RankListViewModel(tables::RankSortInfo{kDefaultSortField, tables::RankSortType::DESC},
                        {.table = {.pageSize = pageSize, .showIndex = true},
                         .supportLoadMore = supportLoadMore,
                         .notifyOnFailure = true},
                        parent),
      _needSortNum(needSortNum) {
  start();
}

HKRankIpoViewModel::~HKRankIpoViewModel() { dispose(); }

void HKRankIpoViewModel::init() { setColumns(getColumns(_needSortNum)); }

QString HKRankIpoViewModel::getItemSymbol(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  return rows()[static_cast<std::size_t>(row)].quote->symbol;
}

bool HKRankIpoViewModel::hasMoreAfter(const quote::ipo::IpoRankList& answer) {
  if (answer.list.empty()) return false;
  if (answer.total >= 1 && answer.pageSize >= 1) return answer.pageNum * answer.pageSize < answer.total;
  if (answer.pages >= 1) return answer.pageNum < answer.pages;
  return !answer.isLastPage;
}

QCoro::Task<std::optional<HKRankIpoViewModel::Page>> HKRankIpoViewModel::requestPage(PageRequest request) {
  const bool descending = request.sortInfo.sortType == tables::RankSortType::DESC;
  QCoro::Task<quote::QuoteResult<quote::ipo::IpoRankList>> sent =
      quote::ipo::fetchIPORank(request.pageNum, request.sortInfo.sortField, descending, request.pageSize);
  quote::QuoteResult<quote::ipo::IpoRankList> answer = co_await std::move(sent);
  if (!answer.isSuccess()) co_return std::nullopt;
  quote::ipo::IpoRankList list = std::move(answer).success();
  Page page;
  page.hasMore = hasMoreAfter(list);
  for (quote::ipo::IpoRankItem& item : list.list) {
    quote::QuoteModelPtr model = cachedOrPlaceholder(item.symbol);
    page.rows.push_back({std::move(item), std::move(model)});
  }
  co_return page;
}

std::vector<HKRankIpoViewModel::Column> HKRankIpoViewModel::getColumns(bool needSortNum) {
  std::vector<Column> columns;
  const auto add = [&columns](const char* field, RankCell<HKRankIpoRow> cell, std::optional<double> width = std::nullopt) {
    columns.push_back(Ext::createColumn<HKRankIpoRow>(QString::fromLatin1(field), std::move(cell), {.width = width}));
  };
  if (needSortNum) add("sortNum", rowNumberCell<HKRankIpoRow>());
  add("symbol", [](BuildContext, int, const HKRankIpoRow& r) { return Ext::columnSymbol(*r.quote); });
  add("name", [](BuildContext c, int, const HKRankIpoRow& r) { return Ext::columnName(*r.quote, c); });
  add("price", [](BuildContext c, int, const HKRankIpoRow& r) { return Ext::columnPrice(c, *r.quote); });
  add("firstDayChangeRate",
      [](BuildContext c, int, const HKRankIpoRow& r) { return Ext::columnFirstDayChangeRate(c, r.item.firstDayChangeRate); });
  add("issuePrice", [](BuildContext, int, const HKRankIpoRow& r) { return Ext::columnIssuePrice(r.item.issuePrice); });
  add("htOneLotProfitFD",
      [](BuildContext c, int, const HKRankIpoRow& r) { return Ext::columnHtOneLotProfitFD(c, r.item.htOneLotProfitFD); });
  add("oneLotSuccRate",
      [](BuildContext, int, const HKRankIpoRow& r) {
        return Ext::columnOneLotSuccRate(fromHundredths(r.item.oneLotSuccRate.value_or(0)));
      },
      112);
  add("totalChangeRate",
      [](BuildContext c, int, const HKRankIpoRow& r) {
        return Ext::columnTotalChangeRate(c, fromHundredths(r.item.totalChangeRate));
      },
      112);
  add("continuousRiseDays",
      [](BuildContext, int, const HKRankIpoRow& r) { return Ext::columnContinuousRiseDays(r.item.continuousRiseDays); });
  add("listingDate", [](BuildContext, int, const HKRankIpoRow& r) { return Ext::columnListingDate(r.item.listingDate); },
      104);
  return columns;
}

}  // namespace qorvi::module::main
