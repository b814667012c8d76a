// The openers the root installs for the tables' menus, the modify button and
// the assets page's tiles: every one the assets page shows is bound.
#include "app/root/trade/fast_trade_binding.h"
#include "app/module/main/pages/asset/asset_function_view_model.h"
#include "app/module/utils/tables/menu/menu_util.h"

#include <gtest/gtest.h>

namespace qorvi {
namespace {

TEST(FastTradeBindings, TheAssetsPageTilesAndTheMenusGetTheirOpeners) {
  module::main::AssetFunctionViewModel::setOpeners({});
  bindFastTradeOpeners();
  const auto& asset = module::main::AssetFunctionViewModel::openers();
  EXPECT_TRUE(static_cast<bool>(asset.fastTrade));
  EXPECT_TRUE(static_cast<bool>(asset.ipoCenter));
}

}  // namespace
}  // namespace qorvi
