// The Stock Connect rank lists of the mainland overview: each its view model
// (made with the list, which sends the first page), the painted table with
// row quotes and hot keys and no right border, in the refresh group
// "quote/hs/rank".
#pragma once

#include "app/module/main/pages/quote/hk/hk_rank_list_frame.h"
#include "app/module/main/pages/quote/hs/hs_rank_view_models.h"

namespace qorvi::module::main {

// One list of `Model`, made with `args`.
template <class Model>
class HSRankListContainer final : public HKRankListFrame {
public:
  template <class... Args>
  explicit HSRankListContainer(QWidget* parent, Args... args)
      : HKRankListFrame({.refreshGroup = QStringLiteral("quote/hs/rank"), .market = core::MarketType::sh,
                         .rightBorder = false},
                        parent) {
    _list = &build<Model>([args...] { return std::make_shared<Model>(args...); });
  }

  [[nodiscard]] Model& model() const { return *_list; }

private:
  Model* _list = nullptr;
};

using HSRankNetTurnoverContainer = HSRankListContainer<HSRankNetTurnoverViewModel>;
using HSRankChangeContainer = HSRankListContainer<HSRankChangeViewModel>;
using HSRankTradeContainer = HSRankListContainer<HSRankTradeViewModel>;
using HSRankShareholdingsContainer = HSRankListContainer<HSRankShareholdingsViewModel>;

}  // namespace qorvi::module::main
