// The narrow trade statistics beside the compact tick list: the price levels
// of the latest trading day, the first level at the bottom, each with its
// volume and a bar split into buy, sell and neutral volume. Loads the day's
// levels sorted by price (500 at most) and the day's previous close, which
// colours the prices. While on screen, a refresh of the window reloads them.
#pragma once

#include "app/core/base/loadable_mixin.h"
#include "app/module/utils/ticks/statistics/statistics_details.h"
#include "app/quote/data/quote_enums.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app/widgets/table/grid_view.h"
#include "async/generation.h"
#include "clock/clock.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

namespace qorvi::module::ticks {

class StatisticsHandicapRows;

class StatisticsHandicap final : public QWidget, public base::LoadableMixin {
  Q_OBJECT

public:
  static constexpr int kPageSize = 500;
  static constexpr qreal kRowHeight = 18;

  StatisticsHandicap(QString symbol, quote::MarketType market, QWidget* parent = nullptr,
                     clock::Clock& clock = clock::defaultClock());
  ~StatisticsHandicap() override;

  QCoro::Task<bool> loadData() override;
  // Another security for the same panel: the old levels and every answer in
  // flight for them go, then a fresh load. The same security changes nothing.
  void setSymbol(const QString& symbol, quote::MarketType market);
  [[nodiscard]] const QString& symbol() const { return _symbol; }
  // The levels of the last trading day; true when the rows were replaced.
  QCoro::Task<bool> fetchStatisticsDetails();
  // The market's last trading day as "yyyy-MM-dd"; the market's today when
  // the trading days cannot be had.
  QCoro::Task<QString> fetchLastTradeDay();
  // The previous close of `day` (its first day K-line's "preClose").
  QCoro::Task<void> initPreClose(QString day);

  [[nodiscard]] const std::vector<StatisticsDetails>& rows() const { return _rows; }
  [[nodiscard]] double preClose() const { return _preClose; }
  [[nodiscard]] table::GridView* view() const { return _view; }
  [[nodiscard]] ui::RefreshContainer* refreshContainer() const { return _refresh; }

  // The bar's parts, left to right: (largest − volume) empty, neutral, sell,
  // buy, in px of `width`.
  [[nodiscard]] static std::array<qreal, 4> barParts(const StatisticsDetails& level, double largest, qreal width);
  // The price text of a level: above 10000 in thousands (2 decimals on
  // Shanghai and Shenzhen, 3 elsewhere, trailing zeros kept), else with the
  // security's price digits.
  [[nodiscard]] static QString priceText(const QString& symbol, std::optional<double> price);
  // The volume in K/M/G with 1 decimal kept.
  [[nodiscard]] static QString volumeText(std::optional<double> volume);

Q_SIGNALS:
  void rowsChanged();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString _symbol;
  quote::MarketType _market;
  clock::Clock& _clock;
  std::vector<StatisticsDetails> _rows;
  double _preClose = 0;
  async::Generation _details;
  async::Generation _preCloses;
  std::unique_ptr<StatisticsHandicapRows> _model;
  QPointer<table::GridView> _view;
  QPointer<ui::RefreshContainer> _refresh;
};

}  // namespace qorvi::module::ticks
