// The main window's "TradeGrey" group with the screens' actions registered:
// each update reaches its action with the window's arguments.
#include "app/core/controller/action.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/module.h"
#include "app/module/utils/function/trade_grey/trade_grey_method_group.h"
#include "async/blocking_wait.h"
#include "navigator/navigator.h"
#include "navigator/navigator_key.h"

#include <gtest/gtest.h>

namespace qorvi::module::function {
namespace {

Json call(const char* name, Json data) {
  TradeGreyMethodGroup group;
  return async::blockingWait(group.onCall(3, QString::fromLatin1(name), std::move(data)));
}

TEST(TradeGreyActions, ScreenUpdatesReachTheRegisteredActionsWithTheirArguments) {
  navigator::NavigatorKey key;
  controller::AppController& app =
      controller::AppController::init({}, {}, nullptr, std::make_shared<controller::Modules>(), key);
  navigator::Navigator nav{&key};
  QList<std::pair<QString, QVariantMap>> ran;
  for (const char* id : {"trade_order_list/modify_order", "fast_trade/update_assetId"}) {
    const QString path = QString::fromLatin1(id);
    app.registerAction(std::make_shared<controller::Action>(path, [&ran, path](QVariantMap args) -> QCoro::Task<QVariant> {
      ran.append({path, args});
      co_return QVariant();
    }));
  }
  EXPECT_TRUE(call("updateModifyOrder", Json{{"orderId", "O1"}}).is_null());
  EXPECT_TRUE(call("updateAssetId", Json{{"assetId", "02498.hk"}}).is_null());
  ASSERT_EQ(ran.size(), 2);
  EXPECT_EQ(ran[0].first, "trade_order_list/modify_order");
  EXPECT_EQ(ran[0].second, (QVariantMap{{QStringLiteral("orderId"), QStringLiteral("O1")}}));
  EXPECT_EQ(ran[1].first, "fast_trade/update_assetId");
  EXPECT_EQ(ran[1].second, (QVariantMap{{QStringLiteral("assetId"), QStringLiteral("02498.hk")}}));
  // Other names run nothing.
  EXPECT_TRUE(call("updateSomething", Json{{"assetId", "x"}}).is_null());
  EXPECT_EQ(ran.size(), 2);
  controller::AppController::resetInstance();
}

}  // namespace
}  // namespace qorvi::module::function
