// The main-board sub-tab of the Hong Kong tab: market "MAIN", row numbers,
// load-more unless BMP, group "quote/hk", the BMP tip and one BMP use when
// ready.
#pragma once

#include "app/module/main/pages/quote/hk/hk_rank_list_frame.h"

namespace qorvi::module::main {

class HKRankStockViewModel;

class MainRankPageContainer final : public HKRankListFrame {
  Q_OBJECT

public:
  explicit MainRankPageContainer(QWidget* parent = nullptr);

  [[nodiscard]] HKRankStockViewModel& model() const { return *_list; }

private:
  HKRankStockViewModel* _list = nullptr;
};

}  // namespace qorvi::module::main
