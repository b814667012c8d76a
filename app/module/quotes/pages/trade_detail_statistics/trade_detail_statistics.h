// The tick page of a security ("/trade_detail_statistics", "逐笔明细"): two
// titles, "逐笔明细" over the status line and the full tick list, "成交统计"
// over the trade statistics. A switch builds the chosen tab anew.
#pragma once

#include "app/quote/data/quote_enums.h"
#include "app/quote/models/trade_model.h"

#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

namespace qorvi::ui {
class GeneralScaffold;
}

namespace qorvi::module::quotes {

class TradeDetailStatistics final : public QWidget {
  Q_OBJECT

public:
  struct Arguments {
    QString assetId;
    // Newest first; the tick tab starts with them instead of loading.
    std::optional<std::vector<quote::TradeModel>> initialTicks;
    std::optional<int> initActiveIndex;
    quote::MarketType market = quote::MarketType::unknown;
    std::optional<quote::USTradePhaseType> phase;
  };

  explicit TradeDetailStatistics(Arguments arguments, QWidget* parent = nullptr);

  // 1 opens the statistics, anything else the ticks.
  [[nodiscard]] static int initialIndex(std::optional<int> initActiveIndex);
  void handleClick(int index);
  [[nodiscard]] int activeIndex() const { return _active; }
  // The tab built now (AssetStatus over TicksDetail, or TradeStatistics).
  [[nodiscard]] QWidget* currentTab() const { return _tab; }
  [[nodiscard]] QWidget* title() const { return _title; }
  [[nodiscard]] const Arguments& arguments() const { return _arguments; }

private:
  void buildTab();

  Arguments _arguments;
  int _active = 0;
  QPointer<QWidget> _title;
  QPointer<QWidget> _body;
  QPointer<QWidget> _tab;
};

}  // namespace qorvi::module::quotes
