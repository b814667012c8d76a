// The US tables in their frames: the painted table (row keys, right border,
// live rows) joining both US refresh groups ("quote/us" for the tab's
// button, "quote/us/rank" for the hot-ranking card's), its columns and one
// US BMP use after the first frame. The ETF table then follows the US tab's
// ETF filter.
#pragma once

#include "app/module/main/pages/quote/hk/hk_rank_list_frame.h"
#include "app/quote/data/quote_enums.h"

#include <QMetaObject>

namespace qorvi::module::main {

class ETFViewModel;
class USIngMarketViewModel;
class ZGGViewModel;

class USMarketRankContainer final : public HKRankListFrame {
  Q_OBJECT

public:
  USMarketRankContainer(bool showIndex, quote::USTradePhaseType tradePhase, QWidget* parent = nullptr);

  [[nodiscard]] USIngMarketViewModel& model() const { return *_list; }

private:
  USIngMarketViewModel* _list = nullptr;
};

class ZGGWidgetContainer final : public HKRankListFrame {
  Q_OBJECT

public:
  explicit ZGGWidgetContainer(bool showIndex, QWidget* parent = nullptr);

  [[nodiscard]] ZGGViewModel& model() const { return *_list; }

private:
  ZGGViewModel* _list = nullptr;
};

class ETFWidgetContainer final : public HKRankListFrame {
  Q_OBJECT

public:
  explicit ETFWidgetContainer(bool showIndex, QWidget* parent = nullptr);

  [[nodiscard]] ETFViewModel& model() const { return *_list; }
  [[nodiscard]] bool followsFilter() const { return static_cast<bool>(_filter); }

protected:
  void onReady() override;

private:
  ETFViewModel* _list = nullptr;
  QMetaObject::Connection _filter;
};

// The frame options the three share.
[[nodiscard]] RankListFrameOptions usRankFrameOptions();

}  // namespace qorvi::module::main
