// The routed trade page drawn in a theme without a broker: the locale, the
// theme of the parameter, hot keys on a fake platform and the demo cash
// account signed in (a session, no assets).
#pragma once

#include "../../../../../packages/hot_keys/fake_hot_keys_platform.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/models/account.h"
#include "app/providers/trade_manager.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "hot_keys/hot_keys_manager.h"
#include "support/test_support.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace qorvi::module::main2::trade::test {

class TradePageThemeFixture : public ::testing::TestWithParam<const theme::ThemeType*> {
protected:
  void SetUp() override {
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    theme::AppTheme::instance().setThemeType(*GetParam());
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(hotKeys));
    providers::AccountManager::shared().resetForTesting();
    providers::TradeManager::shared().resetForTesting();
    auto a = std::make_shared<providers::Account>();
    a->accountNo = QStringLiteral("80000001");
    a->accountAlias = QStringLiteral("演示账户");
    a->accountType = QStringLiteral("1");
    a->lastLoginTime = qorvi::test::now().toLocalTime();
    a->updateSession(*a->lastLoginTime, QStringLiteral("s"));
    providers::AccountManager::shared().updateAccountList({a});
    providers::AccountManager::shared().updateCurrentAccount(a);
  }
  void TearDown() override {
    providers::AccountManager::shared().resetForTesting();
    providers::TradeManager::shared().resetForTesting();
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
    hot_keys::HotKeysManager::setInstance(nullptr);
  }

  hot_keys::test::FakeHotKeysPlatform hotKeys;
};

}  // namespace qorvi::module::main2::trade::test
