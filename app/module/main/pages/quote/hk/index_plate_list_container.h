// The self-select page's constituent panel of an index or plate: its
// constituents by change rate, 50 a page with row numbers, and no rows at all
// while the user holds only the basic Hong Kong quote level (page size 0
// without permission). Reloads its first page with every refresh.
#pragma once

#include "app/module/main/pages/quote/hk/hk_rank_list_frame.h"

namespace qorvi::module::main {

class MarketIndexListViewModel;

class IndexPlateListContainer final : public HKRankListFrame {
  Q_OBJECT

public:
  explicit IndexPlateListContainer(QString symbol, QWidget* parent = nullptr);

  [[nodiscard]] MarketIndexListViewModel& model() const { return *_list; }

private:
  MarketIndexListViewModel* _list = nullptr;
};

}  // namespace qorvi::module::main
