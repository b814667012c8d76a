// The trade statistics of the order-book window's second tab: one trading
// day's overview, its volume split, and its price levels, with the day, the
// number of levels and (US) the trading session to choose.
//
// Each kind of load (levels, overview, previous close) numbers its requests
// and applies only the answer of its latest one, so a slow answer for a day
// the user left never shows under the day now chosen.
#pragma once

#include "app/module/utils/ticks/statistics/statistics_details.h"
#include "app/module/utils/ticks/statistics/statistics_fetch.h"
#include "app/module/utils/ticks/statistics/statistics_overview.h"
#include "app/quote/data/quote_enums.h"
#include "app_core/view_model/view_model_notifier.h"
#include "async/generation.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <optional>
#include <vector>

namespace qorvi::clock {
class Clock;
}

namespace qorvi::module::quotes {

// One column of the price table; the page gives the header and the cells.
struct StatisticsColumn {
  QString key;
  double width = 0;
  Qt::Alignment align = Qt::AlignRight;
  // Takes the width the others leave (at least `width`).
  bool flex = false;
};

class TradeStatisticsViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  static constexpr int kSessionAll = 2;

  // Starts loading the trading days unless `startLoading` is false (tests).
  explicit TradeStatisticsViewModel(QString symbol, bool startLoading = true, QObject* parent = nullptr);
  TradeStatisticsViewModel(QString symbol, clock::Clock& clock, bool startLoading = true, QObject* parent = nullptr);
  ~TradeStatisticsViewModel() override;

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] quote::MarketType market() const { return _market; }
  [[nodiscard]] bool isUsMarket() const { return _market == quote::MarketType::us; }
  [[nodiscard]] const QString& sortField() const { return _sortField; }
  [[nodiscard]] int pageSize() const { return _pageSize; }
  [[nodiscard]] int sessionId() const { return _sessionId; }
  [[nodiscard]] const QStringList& tradeDays() const { return _tradeDays; }
  [[nodiscard]] const std::optional<QString>& date() const { return _date; }
  [[nodiscard]] const std::optional<ticks::StatisticsOverview>& overview() const { return _overview; }
  [[nodiscard]] const std::optional<QString>& listingDate() const { return _listingDate; }
  [[nodiscard]] double preClose() const { return _preClose; }
  [[nodiscard]] double maxVolume() const { return _maxVolume; }
  // Highest price first; levels without a price last.
  [[nodiscard]] const std::vector<ticks::StatisticsDetails>& rows() const { return _rows; }
  // Counts the row lists applied, so a view formats a list once.
  [[nodiscard]] quint64 rowsVersion() const { return _rowsVersion; }
  // Empty until init (the first frame).
  [[nodiscard]] const std::vector<StatisticsColumn>& columns() const { return _columns; }

  // No overview, or all three split totals 0 (a missing one is not 0).
  [[nodiscard]] bool isEmpty() const;
  // Share of the day's volume in percent; a total of 0 or less gives 0.
  [[nodiscard]] double buyPercent() const;
  [[nodiscard]] double sellPercent() const;
  [[nodiscard]] double neutralPercent() const;
  // Today's local date as "yyyy-MM-dd".
  [[nodiscard]] QString todayText() const;

  // The trading days, then the day's statistics and the listing-date filter.
  QCoro::Task<void> start();
  void init();
  QCoro::Task<void> selectDay(QString day);
  QCoro::Task<void> changePageSize(int pageSize);
  QCoro::Task<void> changeTradingPeriod(std::optional<int> sessionId);
  // Overview and levels again; completes when both have.
  QCoro::Task<void> refresh();

  QCoro::Task<void> fetchStatisticsDetails();
  QCoro::Task<void> fetchStatisticsOverview();
  QCoro::Task<void> updateTradeDaysBySymbol();

  // What an answer sets, as it lands (also for benches and screen tests).
  void applyRows(std::vector<ticks::StatisticsDetails> rows);
  void applyOverview(std::optional<ticks::StatisticsOverview> overview);
  void applyPreClose(double preClose);
  void applyTradeDays(QStringList days, std::optional<QString> date);

private:
  QCoro::Task<void> loadStatistics();
  QCoro::Task<void> fetchPreClose(QString date);
  [[nodiscard]] std::optional<int> usSession() const;
  [[nodiscard]] double percentOf(const std::optional<double>& total) const;

  QString _symbol;
  quote::MarketType _market;
  clock::Clock& _clock;
  QString _sortField = ticks::kSortByPrice;
  double _maxVolume = 0;
  QStringList _tradeDays;
  std::optional<QString> _date;
  std::optional<ticks::StatisticsOverview> _overview;
  std::optional<QString> _listingDate;
  double _preClose = 0;
  int _pageSize = ticks::kDefaultStatisticsPageSize;
  int _sessionId = kSessionAll;
  std::vector<ticks::StatisticsDetails> _rows;
  quint64 _rowsVersion = 0;
  std::vector<StatisticsColumn> _columns;
  async::Generation _detailLoads;
  async::Generation _overviewLoads;
  async::Generation _preCloseLoads;
};

}  // namespace qorvi::module::quotes
