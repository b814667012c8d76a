// The constituents of one index ("HSI.HK", "000300.sh", …) in the refresh
// group given: load-more unless the index's market is BMP for the user, the
// BMP tip only on a Hong Kong index, and the market's BMP use when ready.
#pragma once

#include "app/module/main/pages/quote/hk/hk_rank_list_frame.h"

namespace qorvi::module::main {

class MarketIndexListViewModel;

class MarketIndexListContainer final : public HKRankListFrame {
  Q_OBJECT

public:
  MarketIndexListContainer(QString symbol, QString refreshGroup, QWidget* parent = nullptr);

  [[nodiscard]] MarketIndexListViewModel& model() const { return *_list; }

private:
  MarketIndexListViewModel* _list = nullptr;
};

}  // namespace qorvi::module::main
