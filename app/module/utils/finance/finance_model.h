// The model of one finance tab: the key-indicator and segment records, the
// store every panel of the tab reads and writes, the five requests that fill
// it and the builders that turn its lists into chart points.
//
// Requests are never cancelled. Each fetch kind has its own generation: only
// the latest started fetch of a kind writes its list and status, so a host
// refresh and a panel retry that cross cannot leave the older answer on
// screen. Answers that arrive after the model is gone touch nothing.
#pragma once

#include "app/core/utils/request/broker_request.h"
#include "app/module/utils/base/load_status_view.h"
#include "app/module/utils/finance/charts/pie_data_item.h"
#include "app/module/utils/finance/finance_data_item.h"
#include "app/module/utils/finance/statements/balance.h"
#include "app/module/utils/finance/statements/cash.h"
#include "app/module/utils/finance/statements/income.h"
#include "app/module/utils/finance/statements/statement_record.h"
#include "app_core/view_model/base_state.h"
#include "app_core/view_model/view_model_notifier.h"
#include "async/generation.h"
#include "utils/enum_support.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace qorvi::module::finance {

// Report period; its letter in an answer's reportType is "F", "I", "Q".
QORVI_ENUM(ReportType, Year, HalfYear, Season);
// Revenue split by business line ("B") or by region ("G").
QORVI_ENUM(SegmentType, Business, Region);
// The indicator the key-indicator chart shows.
QORVI_ENUM(KeyIndicatorType, ROE, ROA, PE, PB, EPS, JZC, XJL, YS);

[[nodiscard]] QString reportTypeLetter(ReportType type);
[[nodiscard]] QString segmentTypeLetter(SegmentType type);

// Kind, field, JSON key.
#define QORVI_KEY_INDICATOR_FIELDS(F)                        \
  F(Text, symbol, "symbol")                                  \
  F(Number, epsYoY, "epsYoY")                                \
  F(Text, reportType, "reportType")                          \
  F(Date, reportDate, "reportDate")                          \
  F(Number, peYoY, "peYoY")                                  \
  F(Number, salesPS, "salesPS")                              \
  F(Number, returnOnTotalAssets, "returnOnTotalAssets")      \
  F(Number, operatingCashFlowPsYoY, "operatingCashFlowPsYoY") \
  F(Number, eps, "eps")                                      \
  F(Number, returnOnEquityYoY, "returnOnEquityYoY")          \
  F(Number, operatingCashFlowPS, "operatingCashFlowPS")      \
  F(Number, netAssetsPSYoY, "netAssetsPSYoY")                \
  F(Number, returnOnTotalAssetsYoY, "returnOnTotalAssetsYoY") \
  F(Number, netAssetsPS, "netAssetsPS")                      \
  F(Number, pbYoY, "pbYoY")                                  \
  F(Number, pb, "pb")                                        \
  F(Number, pe, "pe")                                        \
  F(Number, returnOnEquity, "returnOnEquity")                \
  F(Number, salesPSYoY, "salesPSYoY")

#define QORVI_SEGMENT_FIELDS(F)                        \
  F(Text, reportType, "reportType")                    \
  F(Number, operatingIncome, "operatingIncome")        \
  F(Text, symbol, "symbol")                            \
  F(Date, reportDate, "reportDate")                    \
  F(Number, incomeRatio, "incomeRatio")                \
  F(Text, name, "name")                                \
  F(Number, operatingIncomeYoY, "operatingIncomeYoY")  \
  F(Text, currency, "currency")                        \
  F(Integer, coverMonths, "coverMonths")               \
  F(Text, segmentType, "segmentType")

// One report of the key-indicator answer.
struct KeyIndicator {
  QORVI_STATEMENT_RECORD_DECLS(KeyIndicator, QORVI_KEY_INDICATOR_FIELDS)
};

// One business line or region of one report.
struct Segment {
  QORVI_STATEMENT_RECORD_DECLS(Segment, QORVI_SEGMENT_FIELDS)
};

// The value and year-on-year fields an indicator shows.
[[nodiscard]] std::optional<double> keyIndicatorValue(const KeyIndicator& record, KeyIndicatorType type);
[[nodiscard]] std::optional<double> keyIndicatorChange(const KeyIndicator& record, KeyIndicatorType type);

inline const QString kKeyIndicatorPath = QStringLiteral("/finance/keyIndicator/v1");
inline const QString kSegmentPath = QStringLiteral("/finance/segment/v1");

// "yyyy-M-d" without zero padding.
[[nodiscard]] QString financeDateText(QDate date);
// The same day `years` earlier; a day the month of that year lacks (29
// February) becomes its last day.
[[nodiscard]] QDate yearsBefore(QDate date, int years);

// The store of one finance tab, in this order.
class _State final : public view_model::Store {
public:
  view_model::ValueState<std::vector<KeyIndicator>> keyIndicators = state(std::vector<KeyIndicator>{});
  view_model::ValueState<KeyIndicatorType> keyIndicatorType = state(KeyIndicatorType::ROE);
  view_model::ValueState<ReportType> keyIndicatorReportType = state(ReportType::Year);
  view_model::ValueState<int> activeIndexIncome = state(0);
  view_model::ValueState<int> activeIndexCash = state(0);
  view_model::ValueState<LoadStatus> keyIndicatorStatus = state(LoadStatus::loading);
  view_model::ValueState<LoadStatus> segmentStatus = state(LoadStatus::loading);
  view_model::ValueState<LoadStatus> incomeStatus = state(LoadStatus::loading);
  view_model::ValueState<LoadStatus> balanceStatus = state(LoadStatus::loading);
  view_model::ValueState<LoadStatus> cashStatus = state(LoadStatus::loading);
  view_model::ValueState<std::vector<Segment>> segments = state(std::vector<Segment>{});
  view_model::ValueState<std::vector<Income>> incomes = state(std::vector<Income>{});
  view_model::ValueState<std::vector<Balance>> balances = state(std::vector<Balance>{});
  view_model::ValueState<std::vector<Cash>> cashes = state(std::vector<Cash>{});
  view_model::ValueState<ReportType> incomeReportType = state(ReportType::Year);
  view_model::ValueState<ReportType> cashReportType = state(ReportType::Year);
  view_model::ValueState<ReportType> balanceReportType = state(ReportType::Year);
  view_model::ValueState<SegmentType> selectedSegmentType = state(SegmentType::Business);
  view_model::ValueState<QString> segmentReport = state(QString());
  view_model::ValueState<QStringList> segmentReports = state(QStringList());

  // Chart points of the five newest reports of the chosen period, oldest first.
  [[nodiscard]] std::vector<DataItem> getKeyIndicatorDataItem() const;
  [[nodiscard]] std::vector<DataItem> getIncomeDataItem() const;
  [[nodiscard]] std::vector<DataItem> getBalanceDataItem() const;
  [[nodiscard]] std::vector<DataItem> getCashDataItem() const;
  // Slices of the chosen segment type and report, largest share first.
  [[nodiscard]] std::vector<pie::DataItem> getSegmentDataItem() const;
  // "2023-F": the report's year (an annual report dated January to March
  // counts for the year before) and its type.
  [[nodiscard]] static QString getSegmentReportType(const Segment& segment);
  // The first record of the chosen period; a blank record when none.
  [[nodiscard]] Income getFirstIncome() const;
  [[nodiscard]] Balance getFirstBalance() const;
  [[nodiscard]] Cash getFirstCash() const;
  // No item holds a value (also for no items).
  [[nodiscard]] static bool isListEmpty(const std::vector<DataItem>& items);
};

class FinanceModel final : public view_model::ViewModel<_State> {
  Q_OBJECT

public:
  template <class R>
  using Fetched = core::Result<std::vector<R>, core::CError>;

  // `update` is the owning tab's safe update: every write of a store value
  // runs it (so the tab rebuilds), then notifies the listeners.
  explicit FinanceModel(view_model::BaseState::SetStateFn update = {});
  ~FinanceModel() override;

  [[nodiscard]] _State& states() const { return store(); }

  QCoro::Task<Fetched<KeyIndicator>> fetchKeyIndicator(QString symbol);
  QCoro::Task<Fetched<Income>> fetchIncome(QString symbol);
  QCoro::Task<Fetched<Balance>> fetchBalance(QString symbol);
  QCoro::Task<Fetched<Cash>> fetchCash(QString symbol);
  QCoro::Task<Fetched<Segment>> fetchSegment(QString symbol);

  // Every value back to a new tab's, and every answer in flight dropped:
  // the tab shows another security with the same panels.
  void reset();

  // Requests sent so far, per kind (tests and benches).
  [[nodiscard]] int requestCount() const { return _requestCount; }

private:
  enum Kind { keyIndicator, income, balance, cash, segment, kindCount };

  template <class R>
  QCoro::Task<Fetched<R>> fetchList(Kind kind, QString path, QString symbol, int years,
                                    view_model::ValueState<std::vector<R>> _State::*list,
                                    view_model::ValueState<LoadStatus> _State::*status);

  view_model::BaseState::SetStateFn _update;
  async::Generation _generations[kindCount];
  int _requestCount = 0;
};

}  // namespace qorvi::module::finance
