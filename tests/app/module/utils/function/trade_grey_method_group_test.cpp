// The main window's "TradeGrey" group: the opt-out text kept as given, the
// current account or null, the tips document, the screens' actions run only
// where registered, and null for anything else.
#include "../../../providers/session_test_support.h"
#include "app/core/controller/app_controller.h"
#include "app/module/utils/function/trade_grey/trade_grey_method_group.h"
#include "app/module/utils/function/trade_grey/trade_grey_window_methods.h"
#include "app/providers/account_manager.h"
#include "app/providers/dynamic_config/document_config_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "async/blocking_wait.h"

#include <gtest/gtest.h>

namespace qorvi::module::function {
namespace {

class TradeGreyGroup : public ::testing::Test {
protected:
  void SetUp() override { stores = std::make_unique<providers::test::SessionStores>(); }
  void TearDown() override {
    providers::AccountManager::shared().updateCurrentAccount(nullptr);
    providers::AccountManager::shared().updateAccountList({});
    stores.reset();
  }

  Json call(const char* name, Json data = nullptr) {
    TradeGreyMethodGroup group;
    return async::blockingWait(group.onCall(3, QString::fromLatin1(name), std::move(data)));
  }

  std::unique_ptr<providers::test::SessionStores> stores;
};

TEST_F(TradeGreyGroup, SaveAndReadKeepTheOptOutAsGiven) {
  EXPECT_TRUE(call("read").is_null()) << "nothing before the first save";
  EXPECT_TRUE(call("save", Json{{"data", "2024-3-5-80000001"}}).is_null());
  EXPECT_EQ(call("read"), "2024-3-5-80000001");
  // The store holds only the latest one.
  call("save", Json{{"data", "2024-3-5-80000002"}});
  EXPECT_EQ(call("read"), "2024-3-5-80000002");
  // Through the senders of the same window.
  async::blockingWait(TradeGreyWindowMethods::save(QStringLiteral("2024-3-6-A")));
  EXPECT_EQ(async::blockingWait(TradeGreyWindowMethods::read()), QStringLiteral("2024-3-6-A"));
  // A missing argument stores the empty text.
  call("save", Json::object());
  EXPECT_EQ(call("read"), "");
}

TEST_F(TradeGreyGroup, AccountNoIsNullWithoutACurrentAccount) {
  EXPECT_TRUE(call("accountNo").is_null());
  auto account = std::make_shared<providers::Account>();
  account->accountNo = QStringLiteral("80000001");
  providers::AccountManager::shared().updateAccountList({account});
  providers::AccountManager::shared().updateCurrentAccount(account);
  EXPECT_EQ(call("accountNo"), "80000001");
  EXPECT_EQ(async::blockingWait(TradeGreyWindowMethods::accountNo()), QStringLiteral("80000001"));
}

TEST_F(TradeGreyGroup, TipConfigAnswersTheDocumentForTheLocale) {
  const l10n::AppLocale locale = l10n::L10nProvider::shared().locale();
  const providers::GreyMarketPopTips& tips = providers::DocumentConfigManager::shared().popTips();
  const Json answer = call("getTipConfig");
  EXPECT_EQ(answer["title"], tips.title(locale).toStdString());
  EXPECT_EQ(answer["content"], tips.contentMd(locale).toStdString());
  EXPECT_FALSE(answer["content"].get<std::string>().empty()) << "the built-in tips";
}

TEST_F(TradeGreyGroup, ScreenUpdatesRunOnlyWhereTheirActionIsRegisteredAndUnknownNamesAnswerNull) {
  // No controller in this engine: nothing runs, nothing fails.
  EXPECT_TRUE(call("updateModifyOrder", Json{{"orderId", "O1"}}).is_null());
  EXPECT_TRUE(call("updateAssetId", Json{{"assetId", "02498.hk"}}).is_null());
  EXPECT_TRUE(call("Save", Json{{"data", "x"}}).is_null());
  EXPECT_TRUE(call("read").is_null()) << "names are compared exactly";
  EXPECT_TRUE(call("nothing").is_null());
}

}  // namespace
}  // namespace qorvi::module::function
