// The trade statistics screen of one security: one trading day's overview,
// its volume split into actively bought, actively sold and neutral (legend
// and pie), and its price levels as a table with each level's share of the
// day as a bar. The user picks the day (in the status line, or for US
// securities above the overview next to the trading session) and how many
// levels to show; pulling the list down reloads. The second tab of the tick
// detail and statistics page.
#pragma once

#include "app/module/utils/ticks/statistics/statistics_view_model.h"
#include "app/quote/data/quote_enums.h"
#include "app/module/quotes/pages/trade_detail_statistics/statistics_sections.h"
#include "app/module/quotes/pages/trade_detail_statistics/statistics_table.h"
#include "app/module/utils/quotes/widgets/asset_status.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app/widgets/select/select.h"
#include "app/widgets/table/grid_view.h"
#include "clock/clock.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>


namespace qorvi::module::quotes {


class TradeStatistics final : public QWidget {
  Q_OBJECT

public:
  TradeStatistics(QString symbol, quote::MarketType market, QWidget* parent = nullptr,
                  clock::Clock& clock = clock::defaultClock());
  ~TradeStatistics() override;

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] quote::MarketType market() const { return _market; }
  [[nodiscard]] ticks::StatisticsViewModel& viewModel() const { return *_vm; }

  // The selectors' items as the screen builds them from the view model.
  [[nodiscard]] std::vector<ui::SelectItem> dateItems() const;
  [[nodiscard]] ui::SelectItem selectedDateItem() const;
  [[nodiscard]] static std::vector<ui::SelectItem> tradingPeriodItems();
  [[nodiscard]] ui::SelectItem selectedTradingPeriodItem() const;

  // The user's choices, as a tap on a selector's entry makes them.
  void chooseDate(const ui::SelectItem& item);
  void chooseTradingPeriod(const ui::SelectItem& item);
  void chooseLevelCount(const ui::SelectItem& item);
  // A pull to refresh released: reloads the selected day.
  void refresh();

  // Parts, for hosts and tests.
  [[nodiscard]] AssetStatus* status() const { return _status; }
  [[nodiscard]] ui::Select* dateSelect() const { return _dateSelect; }
  [[nodiscard]] ui::Select* periodSelect() const { return _periodSelect; }
  [[nodiscard]] StatisticsSections* sections() const { return _sections; }
  [[nodiscard]] StatisticsTableHeader* tableHeader() const { return _header; }
  [[nodiscard]] table::GridView* table() const { return _table; }
  [[nodiscard]] const StatisticsTableRows& rows() const { return *_rows; }
  [[nodiscard]] ui::SmartRefresher* refresher() const { return _refresher; }
  // Completes when the first load (started after the first frame) ends.
  [[nodiscard]] bool started() const { return _started; }
  // How often the level rows were handed to the table anew.
  [[nodiscard]] int rowBuilds() const { return _rowBuilds; }

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void onViewModelChanged();
  void applyLevels();
  void placeHeader();
  QCoro::Task<void> runRefresh();

  QString _symbol;
  quote::MarketType _market;
  clock::Clock& _clock;
  std::unique_ptr<ticks::StatisticsViewModel> _vm;
  std::unique_ptr<StatisticsTableRows> _rows;

  QPointer<AssetStatus> _status;
  QPointer<ui::Select> _dateSelect;
  QPointer<ui::Select> _periodSelect;
  QPointer<StatisticsSections> _sections;
  QPointer<StatisticsTableHeader> _header;
  QPointer<table::GridView> _table;
  QPointer<ui::SmartRefresher> _refresher;
  bool _started = false;
  int _rowBuilds = 0;

  // What the screen shows now, so a change of one value redraws only its part.
  std::optional<ticks::StatisticsOverview> _shownOverview;
  std::vector<ticks::StatisticsDetails> _shownLevels;
  QStringList _shownDays;
  std::optional<QString> _shownDate;
  double _shownPreClose = 0;
  int _shownPageSize = -1;
  int _shownPeriod = -100;
};

}  // namespace qorvi::module::quotes
