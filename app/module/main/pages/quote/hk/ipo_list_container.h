// The IPO ranking sub-tab of the Hong Kong tab: row numbers, load-more unless
// BMP, group "quote/hk", the BMP tip and one BMP use when ready.
#pragma once

#include "app/module/main/pages/quote/hk/hk_rank_list_frame.h"

namespace qorvi::module::main {

class HKRankIpoViewModel;

class IpoListContainer final : public HKRankListFrame {
  Q_OBJECT

public:
  explicit IpoListContainer(QWidget* parent = nullptr);

  [[nodiscard]] HKRankIpoViewModel& model() const { return *_list; }

private:
  HKRankIpoViewModel* _list = nullptr;
};

}  // namespace qorvi::module::main
