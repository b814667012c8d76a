// The tick and statistics panel of the order-book tab: a title bar with the
// halves "逐笔明细" and "成交统计" and the link "更多" (the order-book window of
// the security), then the compact tick list and the trade statistics side by
// side. A refresh of the page reloads both halves.
#pragma once

#include "app/core/base/has_loadable_children_mixin.h"
#include "app/core/base/loadable_mixin.h"
#include "app/core/profile/kline_setting_model.h"
#include "app/module/utils/ticks/statistics_handicap.h"
#include "app/module/utils/ticks/ticks.h"
#include "app/quote/data/quote_enums.h"

#include <QPointer>
#include <QWidget>
#include <optional>

namespace qorvi::module::ticks {

class TickTrade final : public QWidget, public base::LoadableMixin, public base::HasLoadableChildrenMixin {
  Q_OBJECT

public:
  static constexpr int kHeight = 200;

  // `kLineType`: the display type offered around the panel (its session).
  TickTrade(QString symbol, quote::MarketType market, std::optional<profile::KLineType> kLineType = std::nullopt,
            QWidget* parent = nullptr);

  // The session of the ticks for a display type: pre-market, intraday or
  // after-hours time sharing; none for the rest.
  [[nodiscard]] static std::optional<quote::USTradePhaseType> phaseFor(std::optional<profile::KLineType> type);

  [[nodiscard]] std::vector<base::LoadableKey> loadableKeys() const override { return {_tickKey, _statisticsKey}; }
  // The page reloads the panel through its key: both halves.
  QCoro::Task<bool> loadData() override { return HasLoadableChildrenMixin::loadData(); }
  void setKLineType(std::optional<profile::KLineType> type);
  // Another security for the same panel: both halves follow it in place
  // (the tick session stays), dropping the old security's answers.
  void setSymbol(const QString& symbol, quote::MarketType market);
  [[nodiscard]] const QString& symbol() const { return _symbol; }
  // What "更多" does: reports the click and opens the order-book window.
  void openMore();

  [[nodiscard]] Ticks* ticks() const { return _ticks; }
  [[nodiscard]] StatisticsHandicap* statistics() const { return _statistics; }
  // The link's rectangle (tests click it).
  [[nodiscard]] QRect moreRect() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  QString _symbol;
  quote::MarketType _market;
  base::LoadableKey _tickKey;
  base::LoadableKey _statisticsKey;
  QPointer<Ticks> _ticks;
  QPointer<StatisticsHandicap> _statistics;
};

}  // namespace qorvi::module::ticks
