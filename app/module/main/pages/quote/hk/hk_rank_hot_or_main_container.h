// The hot list (no market) or the main-board list ("MAIN") of the Hong Kong
// overview's rank block: no row numbers, one page, group "quote/hk/rank", no
// tip and no BMP use.
#pragma once

#include "app/module/main/pages/quote/hk/hk_rank_list_frame.h"

#include <optional>

namespace qorvi::module::main {

class HKRankStockViewModel;

class HKRankHotOrMainContainer final : public HKRankListFrame {
  Q_OBJECT

public:
  explicit HKRankHotOrMainContainer(std::optional<QString> market = std::nullopt, QWidget* parent = nullptr);

  [[nodiscard]] HKRankStockViewModel& model() const { return *_list; }

private:
  HKRankStockViewModel* _list = nullptr;
};

}  // namespace qorvi::module::main
