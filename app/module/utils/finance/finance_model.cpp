#include "app/module/utils/finance/finance_model.h"

#include "app/module/utils/finance/statements/statement_record_impl.h"
#include "app/module/utils/finance/statements/statement_request.h"
#include "async/lifetime.h"
#include "clock/clock.h"

#include <algorithm>

namespace qorvi::module::finance {

QORVI_STATEMENT_RECORD_DEFS(KeyIndicator, QORVI_KEY_INDICATOR_FIELDS)
QORVI_STATEMENT_RECORD_DEFS(Segment, QORVI_SEGMENT_FIELDS)

QString reportTypeLetter(ReportType type) {
  switch (type) {
    case ReportType::Year: return QStringLiteral("F");
    case ReportType::HalfYear: return QStringLiteral("I");
    case ReportType::Season: return QStringLiteral("Q");
  }
  return {};
}

QString segmentTypeLetter(SegmentType type) {
  return type == SegmentType::Business ? QStringLiteral("B") : QStringLiteral("G");
}

namespace {

using Field = std::optional<double> KeyIndicator::*;

struct IndicatorFields {
  Field value;
  Field change;
};

IndicatorFields fieldsOf(KeyIndicatorType type) {
  switch (type) {
    case KeyIndicatorType::ROE: return {&KeyIndicator::returnOnEquity, &KeyIndicator::returnOnEquityYoY};
    case KeyIndicatorType::ROA: return {&KeyIndicator::returnOnTotalAssets, &KeyIndicator::returnOnTotalAssetsYoY};
    case KeyIndicatorType::PE: return {&KeyIndicator::pe, &KeyIndicator::peYoY};
    case KeyIndicatorType::PB: return {&KeyIndicator::pb, &KeyIndicator::pbYoY};
    case KeyIndicatorType::EPS: return {&KeyIndicator::eps, &KeyIndicator::epsYoY};
    case KeyIndicatorType::JZC: return {&KeyIndicator::netAssetsPS, &KeyIndicator::netAssetsPSYoY};
    case KeyIndicatorType::XJL: return {&KeyIndicator::operatingCashFlowPS, &KeyIndicator::operatingCashFlowPsYoY};
    case KeyIndicatorType::YS: return {&KeyIndicator::salesPS, &KeyIndicator::salesPSYoY};
  }
  return {&KeyIndicator::returnOnEquity, &KeyIndicator::returnOnEquityYoY};
}

template <class R>
bool ofPeriod(const R& record, ReportType period) {
  return record.reportType && record.reportType->startsWith(reportTypeLetter(period));
}

QString axisText(const std::optional<QDate>& date, ReportType period) {
  if (!date) return {};
  if (period == ReportType::Year) return QString::number(date->year());
  return QStringLiteral("%1/%2").arg(date->year()).arg(date->month());
}

// Keep the period's records in answer order, the first five, oldest first.
template <class R, class Map>
std::vector<DataItem> series(const std::vector<R>& records, ReportType period, Map map) {
  std::vector<const R*> kept;
  for (const R& r : records) {
    if (!ofPeriod(r, period)) continue;
    kept.push_back(&r);
    if (kept.size() == 5) break;
  }
  std::vector<DataItem> out;
  out.reserve(kept.size());
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) out.emplace_back(axisText((*it)->reportDate, period), map(**it));
  return out;
}

template <class R>
R firstOf(const std::vector<R>& records, ReportType period) {
  for (const R& r : records) {
    if (ofPeriod(r, period)) return r;
  }
  return R{};
}

}  // namespace

std::optional<double> keyIndicatorValue(const KeyIndicator& record, KeyIndicatorType type) {
  return record.*fieldsOf(type).value;
}

std::optional<double> keyIndicatorChange(const KeyIndicator& record, KeyIndicatorType type) {
  return record.*fieldsOf(type).change;
}

QString financeDateText(QDate date) {
  return QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
}

QDate yearsBefore(QDate date, int years) {
  const int year = date.year() - years;
  const int day = std::min(date.day(), QDate(year, date.month(), 1).daysInMonth());
  return QDate(year, date.month(), day);
}

std::vector<DataItem> _State::getKeyIndicatorDataItem() const {
  const IndicatorFields f = fieldsOf(keyIndicatorType.value());
  return series(keyIndicators.value(), keyIndicatorReportType.value(), [&f](const KeyIndicator& r) {
    return std::vector<std::optional<double>>{r.*f.value, r.*f.change};
  });
}

std::vector<DataItem> _State::getIncomeDataItem() const {
  const bool operating = activeIndexIncome.value() == 1;
  return series(incomes.value(), incomeReportType.value(), [operating](const Income& r) {
    return operating ? std::vector<std::optional<double>>{r.operatingProfit, r.operatingProfitYoY}
                     : std::vector<std::optional<double>>{r.netProfit, r.netProfitYoY};
  });
}

std::vector<DataItem> _State::getBalanceDataItem() const {
  return series(balances.value(), balanceReportType.value(), [](const Balance& r) {
    return std::vector<std::optional<double>>{r.totalAssets, r.totalLiabilities, r.debtAssetRatio};
  });
}

std::vector<DataItem> _State::getCashDataItem() const {
  const int index = activeIndexCash.value();
  return series(cashes.value(), cashReportType.value(), [index](const Cash& r) {
    switch (index) {
      case 1: return std::vector<std::optional<double>>{r.netCashFromInvesting, r.netCashFromInvestingYoY};
      case 2: return std::vector<std::optional<double>>{r.netCashFromFinancing, r.netCashFromFinancingYoY};
      default: return std::vector<std::optional<double>>{r.netCashFromOperating, r.netCashFromOperatingYoY};
    }
  });
}

QString _State::getSegmentReportType(const Segment& segment) {
  const QString type = segment.reportType.value_or(QString());
  int year = segment.reportDate ? segment.reportDate->year() : 0;
  if (type == QLatin1String("F") && segment.reportDate && segment.reportDate->month() <= 3) --year;
  return QStringLiteral("%1-%2").arg(year).arg(type);
}

std::vector<pie::DataItem> _State::getSegmentDataItem() const {
  const QString letter = segmentTypeLetter(selectedSegmentType.value());
  const QString& report = segmentReport.value();
  std::vector<pie::DataItem> out;
  for (const Segment& s : segments.value()) {
    if (s.segmentType.value_or(QString()) != letter || getSegmentReportType(s) != report) continue;
    out.push_back(pie::DataItem{s.name.value_or(QStringLiteral("--")), s.incomeRatio, s.operatingIncome, {}, {}});
  }
  std::stable_sort(out.begin(), out.end(), [](const pie::DataItem& a, const pie::DataItem& b) {
    return a.ratio.value_or(0.0) > b.ratio.value_or(0.0);
  });
  return out;
}

Income _State::getFirstIncome() const { return firstOf(incomes.value(), incomeReportType.value()); }
Balance _State::getFirstBalance() const { return firstOf(balances.value(), balanceReportType.value()); }
Cash _State::getFirstCash() const { return firstOf(cashes.value(), cashReportType.value()); }

bool _State::isListEmpty(const std::vector<DataItem>& items) {
  return std::none_of(items.begin(), items.end(), [](const DataItem& item) {
    return std::any_of(item.values().begin(), item.values().end(), [](const auto& v) { return v.has_value(); });
  });
}

FinanceModel::FinanceModel(view_model::BaseState::SetStateFn update) : _update(std::move(update)) {
  // The tab's update first (it rebuilds on its next turn, once however many
  // values changed), then the listeners.
  store().setNotifierFn([this] {
    if (_update) _update([] {});
    notifyListeners();
  });
}

FinanceModel::~FinanceModel() = default;

void FinanceModel::reset() {
  for (async::Generation& g : _generations) g.invalidate();
  const _State fresh;
  _State& s = store();
  s.keyIndicators = fresh.keyIndicators.value();
  s.keyIndicatorType = fresh.keyIndicatorType.value();
  s.keyIndicatorReportType = fresh.keyIndicatorReportType.value();
  s.activeIndexIncome = fresh.activeIndexIncome.value();
  s.activeIndexCash = fresh.activeIndexCash.value();
  s.keyIndicatorStatus = fresh.keyIndicatorStatus.value();
  s.segmentStatus = fresh.segmentStatus.value();
  s.incomeStatus = fresh.incomeStatus.value();
  s.balanceStatus = fresh.balanceStatus.value();
  s.cashStatus = fresh.cashStatus.value();
  s.segments = fresh.segments.value();
  s.incomes = fresh.incomes.value();
  s.balances = fresh.balances.value();
  s.cashes = fresh.cashes.value();
  s.incomeReportType = fresh.incomeReportType.value();
  s.cashReportType = fresh.cashReportType.value();
  s.balanceReportType = fresh.balanceReportType.value();
  s.selectedSegmentType = fresh.selectedSegmentType.value();
  s.segmentReport = fresh.segmentReport.value();
  s.segmentReports = fresh.segmentReports.value();
}

template <class R>
QCoro::Task<FinanceModel::Fetched<R>> FinanceModel::fetchList(Kind kind, QString path, QString symbol, int years,
                                                              view_model::ValueState<std::vector<R>> _State::*list,
                                                              view_model::ValueState<LoadStatus> _State::*status) {
  const async::Generation::Ticket ticket = _generations[kind].next();
  const async::Alive alive = async::guard(this);
  store().*status = LoadStatus::loading;
  const QDate today = clock::defaultClock().nowUtc().toLocalTime().date();
  ++_requestCount;
  QCoro::Task<Fetched<R>> sent = requestStatements<R>(std::move(path), std::move(symbol),
                                                      financeDateText(yearsBefore(today, years)), financeDateText(today));
  Fetched<R> result = co_await std::move(sent);
  if (!alive || !ticket.isCurrent()) co_return result;
  _State& s = store();
  if (result.isFailure()) {
    s.*status = LoadStatus::failed;
    co_return result;
  }
  const bool empty = result.success().empty();
  (s.*list).setValue(result.success());
  if constexpr (std::is_same_v<R, Segment>) {
    QStringList labels;
    for (const Segment& segment : result.success()) {
      const QString label = _State::getSegmentReportType(segment);
      if (labels.contains(label)) continue;
      const QString type = segment.reportType.value_or(QString());
      if (type == QLatin1String("F") || type == QLatin1String("I")) labels << label;
    }
    s.segmentReports = labels;
    s.segmentReport = labels.isEmpty() ? QString() : labels.front();
    // Segments but none of an annual or interim report: nothing to offer.
    s.*status = empty || labels.isEmpty() ? LoadStatus::noData : LoadStatus::success;
  } else {
    s.*status = empty ? LoadStatus::noData : LoadStatus::success;
  }
  co_return result;
}

QCoro::Task<FinanceModel::Fetched<KeyIndicator>> FinanceModel::fetchKeyIndicator(QString symbol) {
  return fetchList<KeyIndicator>(keyIndicator, kKeyIndicatorPath, symbol.toUpper(), 7, &_State::keyIndicators,
                                 &_State::keyIndicatorStatus);
}

QCoro::Task<FinanceModel::Fetched<Income>> FinanceModel::fetchIncome(QString symbol) {
  return fetchList<Income>(income, kIncomeStatementPath, std::move(symbol), 7, &_State::incomes, &_State::incomeStatus);
}

QCoro::Task<FinanceModel::Fetched<Balance>> FinanceModel::fetchBalance(QString symbol) {
  return fetchList<Balance>(balance, kBalanceStatementPath, std::move(symbol), 7, &_State::balances,
                            &_State::balanceStatus);
}

QCoro::Task<FinanceModel::Fetched<Cash>> FinanceModel::fetchCash(QString symbol) {
  return fetchList<Cash>(cash, kCashStatementPath, std::move(symbol), 7, &_State::cashes, &_State::cashStatus);
}

QCoro::Task<FinanceModel::Fetched<Segment>> FinanceModel::fetchSegment(QString symbol) {
  return fetchList<Segment>(segment, kSegmentPath, std::move(symbol), 5, &_State::segments, &_State::segmentStatus);
}

}  // namespace qorvi::module::finance
