// The IPO ranking of the Hong Kong overview's rank block: no row numbers, one
// page, group "quote/hk/rank", no tip and no BMP use.
#pragma once

#include "app/module/main/pages/quote/hk/hk_rank_list_frame.h"

namespace qorvi::module::main {

class HKRankIpoViewModel;

class HKRankIpoContainer final : public HKRankListFrame {
  Q_OBJECT

public:
  explicit HKRankIpoContainer(QWidget* parent = nullptr);

  [[nodiscard]] HKRankIpoViewModel& model() const { return *_list; }

private:
  HKRankIpoViewModel* _list = nullptr;
};

}  // namespace qorvi::module::main
