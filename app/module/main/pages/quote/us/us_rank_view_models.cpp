#include "app/module/main/pages/quote/us/us_rank_view_models.h"

#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/number_formatter.h"
#include "app/core/utils/formatter/price_formatter.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/quote/http/fetcher/ranking_fetch_handler.h"
#include "async/spawn.h"

#include <QPointer>

#include <cmath>

namespace qorvi::module::main {

namespace Ext = tables::TableBaseViewModelExtension;
using quote::QuoteModel;
using quote::QuoteModelPtr;
using quote::SnapshotModel;
using quote::USTradePhaseType;
using tables::BuildContext;
using tables::TableItemData;

namespace {

const QString kMissing = QStringLiteral("--");

const QuoteModel& rowQuote(const QuoteModelPtr& row) { return *row; }

bool finite(std::optional<double> v) { return v && std::isfinite(*v); }

QColor bySign(BuildContext context, std::optional<double> value) { return quotes::raiseFallColor(context, value); }

// A value already in percent: 2 decimals, "%".
QString percent(std::optional<double> value, bool withSign) {
  if (!finite(value)) return kMissing;
  return core::formatNum(value, {.fractionDigits = 2, .percent = true, .signPrefix = withSign, .thousands = true});
}

QString price3(std::optional<double> value, bool withSign) {
  static const core::DecimalFormatter plain({.floatDigits = 3, .keepTailZero = true});
  static const core::DecimalFormatter sign({.floatDigits = 3, .keepTailZero = true, .withSymbol = true});
  return (withSign ? sign : plain).format(value);
}

QString decimal2(std::optional<double> value) {
  static const core::DecimalFormatter f({.floatDigits = 2, .keepTailZero = true});
  return f.format(value);
}

QString amount2(std::optional<double> value, BuildContext context) {
  static const core::AmountFormatter f({.floatDigits = 2, .keepTailZero = true});
  return f.format(value, context);
}

double raw(std::optional<double> v) { return finite(v) ? *v : 0; }

// A cell of the phase's snapshot; no snapshot yet shows "--".
using PhaseCell = TableItemData (*)(BuildContext, const SnapshotModel&);

RankCell<QuoteModelPtr> phaseCell(USTradePhaseType phase, PhaseCell cell) {
  return [phase, cell](BuildContext context, int, const QuoteModelPtr& row) -> TableItemData {
    const SnapshotModel* s = USIngMarketViewModel::snapshotOf(*row, phase);
    if (!s) return {{.content = kMissing}};
    return cell(context, *s);
  };
}

TableItemData lastCell(BuildContext context, const SnapshotModel& s) {
  const std::optional<double> value = s.last ? s.last : s.close;
  return {{.content = price3(value, false), .rawValue = raw(value), .contentColor = bySign(context, s.changeRate)}};
}

TableItemData changeRateCell(BuildContext context, const SnapshotModel& s) {
  return {{.content = percent(s.changeRate, true), .rawValue = raw(s.changeRate), .contentColor = bySign(context, s.changeRate)}};
}

TableItemData changeCell(BuildContext context, const SnapshotModel& s) {
  return {{.content = price3(s.change, true), .rawValue = raw(s.change), .contentColor = bySign(context, s.changeRate)}};
}

TableItemData volumeCell(BuildContext context, const SnapshotModel& s) {
  std::optional<double> volume;
  if (s.volume) volume = static_cast<double>(*s.volume);
  // "股" in every language.
  const QString text = volume ? amount2(volume, context) + QStringLiteral("股") : kMissing;
  return {{.content = text, .rawValue = raw(volume)}};
}

TableItemData amountCell(BuildContext context, const SnapshotModel& s) {
  return {{.content = amount2(s.amount, context), .rawValue = raw(s.amount)}};
}

TableItemData min5Cell(BuildContext context, const SnapshotModel& s) {
  return {{.content = percent(s.min5ChangeRate, true),
           .rawValue = raw(s.min5ChangeRate),
           .contentColor = bySign(context, s.min5ChangeRate)}};
}

TableItemData yearCell(BuildContext context, const SnapshotModel& s) {
  return {{.content = percent(s.yearChangeRate, true),
           .rawValue = raw(s.yearChangeRate),
           .contentColor = bySign(context, s.yearChangeRate)}};
}

TableItemData perTtmCell(BuildContext, const SnapshotModel& s) {
  return {{.content = decimal2(s.perTtm), .rawValue = raw(s.perTtm)}};
}

TableItemData amplitudeCell(BuildContext, const SnapshotModel& s) {
  return {{.content = percent(s.amplitude, false), .rawValue = raw(s.amplitude)}};
}

TableItemData marketValueCell(BuildContext context, const SnapshotModel& s) {
  return {{.content = amount2(s.totalMarketValue, context), .rawValue = raw(s.totalMarketValue)}};
}

TableItemData volumeRateCell(BuildContext, const SnapshotModel& s) {
  return {{.content = decimal2(s.volumeRate), .rawValue = raw(s.volumeRate)}};
}

TableItemData bidAskCell(BuildContext, const SnapshotModel& s) {
  return {{.content = percent(s.bidAskRate, false), .rawValue = raw(s.bidAskRate)}};
}

using Columns = std::vector<tables::TableBaseViewModel<QuoteModelPtr>::Column>;

void addColumn(Columns& columns, const char* field, RankCell<QuoteModelPtr> cell, Ext::ColumnOptions options = {}) {
  columns.push_back(Ext::createColumn<QuoteModelPtr>(QString::fromLatin1(field), std::move(cell), std::move(options)));
}

// The head every US table starts with: row number (with `showIndex`), code, name.
Columns headColumns(bool showIndex, std::optional<double> nameWidth) {
  Columns columns;
  if (showIndex) addColumn(columns, "sortNum", rowNumberCell<QuoteModelPtr>());
  addColumn(columns, "symbol", quoteCell<QuoteModelPtr>(&Ext::columnSymbol, &rowQuote));
  addColumn(columns, "name", [](BuildContext c, int, const QuoteModelPtr& q) { return Ext::columnName(*q, c); },
            {.width = nameWidth});
  return columns;
}

RankCell<QuoteModelPtr> turnoverRateCell() {
  return [](BuildContext, int, const QuoteModelPtr& q) { return Ext::columnTurnoverRate(*q); };
}

}  // namespace

USRankViewModel::USRankViewModel(bool showIndex, int pageSize, QObject* parent)
    : RankListViewModel(tables::RankSortInfo{kDefaultSortField, tables::RankSortType::DESC},
                        {.table = {.pageSize = pageSize, .showIndex = showIndex},
                         .refreshQuotes = false,
                         .notifyOnFailure = true},
                        parent) {}

QString USRankViewModel::getItemSymbol(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  return rows()[static_cast<std::size_t>(row)]->symbol;
}

QCoro::Task<std::optional<USRankViewModel::Page>> USRankViewModel::requestRankPage(
    PageRequest request, std::optional<QString> kind, std::optional<USTradePhaseType> session) {
  // Appends never overlap another load of the list, so the rows held now
  // are the ones the answer extends.
  const qint64 held = request.isAppend ? rowCount() : 0;
  QCoro::Task<quote::QuoteResult<quote::RankPage>> sent = quote::USMarketFetchHandler::getUSStockRankListByString(
      request.pageNum, request.pageSize, request.sortInfo.sortField, PageSizeRule::wireSortType(request.sortInfo),
      std::move(kind), session);
  auto answer = co_await std::move(sent);
  if (!answer.isSuccess()) co_return std::nullopt;
  quote::RankPage got = std::move(answer).success();
  Page page;
  page.rows = std::move(got.models);
  page.hasMore = held + static_cast<qint64>(page.rows.size()) < got.total;
  co_return page;
}

// --- USIngMarketViewModel ---

USIngMarketViewModel::USIngMarketViewModel(bool showIndex, USTradePhaseType tradePhase, QObject* parent)
    : USRankViewModel(showIndex, kPageSize, parent), _tradePhase(tradePhase) {
  start();
}

USIngMarketViewModel::~USIngMarketViewModel() { dispose(); }

const SnapshotModel* USIngMarketViewModel::snapshotOf(const QuoteModel& model, USTradePhaseType phase) {
  switch (phase) {
    case USTradePhaseType::preMarket:
      return model.preSnapshot.get();
    case USTradePhaseType::afterMarket:
      return model.afterSnapshot.get();
    default:
      return model.snapshot.get();
  }
}

QCoro::Task<std::optional<USIngMarketViewModel::Page>> USIngMarketViewModel::requestPage(PageRequest request) {
  QCoro::Task<std::optional<Page>> t = requestRankPage(request, std::nullopt, _tradePhase);
  co_return co_await std::move(t);
}

std::vector<USIngMarketViewModel::Column> USIngMarketViewModel::getColumns(bool showIndex, USTradePhaseType phase) {
  Columns columns = headColumns(showIndex, 260);
  addColumn(columns, "last", phaseCell(phase, &lastCell));
  addColumn(columns, "changeRate", phaseCell(phase, &changeRateCell));
  addColumn(columns, "change", phaseCell(phase, &changeCell));
  addColumn(columns, "volume", phaseCell(phase, &volumeCell));
  addColumn(columns, "amount", phaseCell(phase, &amountCell));
  addColumn(columns, "min5ChangeRate", phaseCell(phase, &min5Cell));
  addColumn(columns, "yearChangeRate", phaseCell(phase, &yearCell));
  addColumn(columns, "perTtm", phaseCell(phase, &perTtmCell));
  addColumn(columns, "amplitude", phaseCell(phase, &amplitudeCell));
  addColumn(columns, "totalMarketValue", phaseCell(phase, &marketValueCell));
  addColumn(columns, "volumeRate", phaseCell(phase, &volumeRateCell));
  addColumn(columns, "bidAskRate", phaseCell(phase, &bidAskCell));
  return columns;
}

// --- ZGGViewModel ---

ZGGViewModel::ZGGViewModel(bool showIndex, QObject* parent) : USRankViewModel(showIndex, kPageSize, parent) { start(); }

ZGGViewModel::~ZGGViewModel() { dispose(); }

QString ZGGViewModel::getItemSymbol(int row) const {
  if (row < 0 || row >= rowCount()) return kMissing;
  return USRankViewModel::getItemSymbol(row);
}

QCoro::Task<std::optional<ZGGViewModel::Page>> ZGGViewModel::requestPage(PageRequest request) {
  QCoro::Task<std::optional<Page>> t =
      requestRankPage(request, quote::USCompanyTypeExtend::kind(quote::USCompanyType::Ctype), std::nullopt);
  co_return co_await std::move(t);
}

std::vector<ZGGViewModel::Column> ZGGViewModel::getColumns(bool showIndex) {
  Columns columns = headColumns(showIndex, std::nullopt);
  addColumn(columns, "last", quoteCell<QuoteModelPtr>(&Ext::columnPrice, &rowQuote));
  addColumn(columns, "changeRate", quoteCell<QuoteModelPtr>(&Ext::columnChangeRate, &rowQuote));
  addColumn(columns, "change", quoteCell<QuoteModelPtr>(&Ext::columnChange, &rowQuote));
  addColumn(columns, "volume", quoteCell<QuoteModelPtr>(&Ext::columnVolume, &rowQuote));
  addColumn(columns, "amount", quoteCell<QuoteModelPtr>(&Ext::columnAmount, &rowQuote));
  addColumn(columns, "turnoverRate", turnoverRateCell());
  addColumn(columns, "min5ChangeRate", [](BuildContext c, int, const QuoteModelPtr& q) {
    return Ext::columnMin5ChangeRate(c, *q);
  });
  addColumn(columns, "yearChangeRate", [](BuildContext c, int, const QuoteModelPtr& q) {
    return Ext::columnYearChangeRate(c, *q);
  });
  addColumn(columns, "perTtm", quoteCell<QuoteModelPtr>(&Ext::columnPerTtm, &rowQuote));
  addColumn(columns, "amplitude", quoteCell<QuoteModelPtr>(&Ext::columnAmplitude, &rowQuote));
  addColumn(columns, "totalMarketValue", quoteCell<QuoteModelPtr>(&Ext::columnTotalMarketValue, &rowQuote));
  addColumn(columns, "volumeRate", quoteCell<QuoteModelPtr>(&Ext::columnVolumeRate, &rowQuote));
  addColumn(columns, "bidAskRate", quoteCell<QuoteModelPtr>(&Ext::columnBidAskRate, &rowQuote));
  return columns;
}

// --- ETFViewModel ---

ETFViewModel::ETFViewModel(bool showIndex, QObject* parent) : USRankViewModel(showIndex, kPageSize, parent) { start(); }

ETFViewModel::~ETFViewModel() { dispose(); }

void ETFViewModel::filterChanged(int category, int direction) {
  constexpr int all = -1;
  if (category == all && direction == all) {
    _etfType.reset();
  } else {
    const int chosen = category == all ? direction : category;
    if (_etfType == chosen) return;
    _etfType = chosen;
  }
  async::spawn(fetchList(false));
}

QCoro::Task<ETFViewModel::ApplyPage> ETFViewModel::loadPage(PageRequest request) {
  QPointer<ETFViewModel> self(this);
  const int sortType = PageSizeRule::wireSortType(request.sortInfo);
  if (!request.isAppend) {
    // The last first page of this sort and type stands until the answer.
    quote::QuoteModels cached =
        quote::USMarketFetchHandler::getUSETFDetailListFromCacheByString(request.sortInfo.sortField, sortType, _etfType);
    if (!cached.empty()) {
      mutableRows() = std::move(cached);
      rowsReplaced();
    }
  }
  QCoro::Task<std::optional<Page>> asked = requestPage(request);
  std::optional<Page> page = co_await std::move(asked);
  if (!self) co_return ApplyPage();
  if (!page) {
    notifyListeners();
    co_return ApplyPage();
  }
  auto shared = std::make_shared<Page>(std::move(*page));
  // Every answer starts at the top of the ranking: it replaces the rows.
  co_return [this, shared] {
    mutableRows() = std::move(shared->rows);
    setHasMore(shared->hasMore);
  };
}

QCoro::Task<std::optional<ETFViewModel::Page>> ETFViewModel::requestPage(PageRequest request) {
  const int size = request.isAppend ? rowCount() + request.pageSize : request.pageSize;
  QCoro::Task<quote::QuoteResult<quote::RankPage>> sent = quote::USMarketFetchHandler::getUSETFDetailListByString(
      size, request.sortInfo.sortField, PageSizeRule::wireSortType(request.sortInfo), _etfType);
  auto answer = co_await std::move(sent);
  if (!answer.isSuccess()) co_return std::nullopt;
  quote::RankPage got = std::move(answer).success();
  Page page;
  // Once the answer holds every row there is nothing more to ask for.
  page.hasMore = static_cast<qint64>(got.models.size()) < got.total;
  page.rows = std::move(got.models);
  co_return page;
}

std::vector<ETFViewModel::Column> ETFViewModel::getColumns(bool showIndex) {
  Columns columns = headColumns(showIndex, 260);
  addColumn(columns, "price", quoteCell<QuoteModelPtr>(&Ext::columnPrice, &rowQuote));
  addColumn(columns, "changeRate", quoteCell<QuoteModelPtr>(&Ext::columnChangeRate, &rowQuote));
  addColumn(columns, "change", quoteCell<QuoteModelPtr>(&Ext::columnChange, &rowQuote));
  addColumn(columns, "volume", quoteCell<QuoteModelPtr>(&Ext::columnVolume, &rowQuote));
  addColumn(columns, "amount", quoteCell<QuoteModelPtr>(&Ext::columnAmount, &rowQuote));
  addColumn(columns, "turnoverRate", turnoverRateCell());
  addColumn(columns, "amplitude", quoteCell<QuoteModelPtr>(&Ext::columnAmplitude, &rowQuote));
  addColumn(columns, "volumeRate", quoteCell<QuoteModelPtr>(&Ext::columnVolumeRate, &rowQuote));
  addColumn(columns, "bidAskRate", quoteCell<QuoteModelPtr>(&Ext::columnBidAskRate, &rowQuote));
  return columns;
}

}  // namespace qorvi::module::main
