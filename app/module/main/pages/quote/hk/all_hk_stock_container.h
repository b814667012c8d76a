// The all-Hong-Kong-stocks sub-tab of the Hong Kong tab: every stock and
// trust, row numbers, 20 rows without further pages for a BMP user (50 and
// load-more otherwise), group "quote/hk", the BMP tip (following permission
// changes) and one BMP use when ready.
#pragma once

#include "app/module/main/pages/quote/hk/hk_rank_list_frame.h"

namespace qorvi::module::main {

class HKRankStockViewModel;

class AllHKStockContainer final : public HKRankListFrame {
  Q_OBJECT

public:
  explicit AllHKStockContainer(QWidget* parent = nullptr);

  [[nodiscard]] HKRankStockViewModel& model() const { return *_list; }

private:
  HKRankStockViewModel* _list = nullptr;
};

}  // namespace qorvi::module::main
