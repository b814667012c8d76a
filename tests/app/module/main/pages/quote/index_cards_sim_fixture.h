// The simulated broker and market feed for the quote centre's index cards:
// the quote service connected with real-time quotes everywhere, broker
// requests (the BMP reports) to the simulator, the quotation rules counted,
// the simplified-Chinese texts, the pointer away from the widgets. The quote
// level of the shared permission manager is set per test and reset after.
#pragma once

#include "../../../../core/utils/request/request_test_support.h"
#include "../../../../core/utils/request/simulated_broker.h"
#include "../../../../quote/live_quote_sim_fixture.h"
#include "app/module/main/pages/quote/components/kline_overview.h"
#include "app/module/utils/kline_chart/component/setting/kline_theme.h"
#include "app/module/utils/market/k_lines.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/permission/permission_manager.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "simulator/quote_rule_routes.h"
#include "support/pixel_count.h"

#include <QCursor>
#include <QImage>
#include <QWidget>
#include <memory>
#include <vector>

namespace qorvi::module::main::test {

class IndexCardsSimFixture : public quote::test::LiveQuoteSimFixture {
protected:
  void SetUp() override {
    LiveQuoteSimFixture::SetUp();
    core::rtest::useSimulatedBroker(*sim);
    core::BrokerRequestHooks hooks;
    headerStep.into(hooks);
    core::BrokerRequestHooks::install(hooks);
    rules = std::make_unique<sim::QuoteRuleBook>(*sim);
    l10n::L10n::load(QStringLiteral("zh_CN"));
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    // No hover but the test's own.
    QCursor::setPos(4000, 4000);
  }
  void TearDown() override {
    host.reset();
    qorvi::test::drainEvents();
    providers::PermissionManager::shared().setPermissionV2(std::nullopt);
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
    rules.reset();
    core::rtest::leaveSimulatedBroker();
    LiveQuoteSimFixture::TearDown();
  }

  // Hong Kong BMP or level 2, the US and the mainland level 1.
  static void setHongKongBMP(bool bmp) {
    providers::QuotePermissionArea area;
    area.mainland.hk = bmp ? providers::QuotePermission::bmp : providers::QuotePermission::level2;
    area.mainland.us = providers::QuotePermission::level1;
    area.mainland.hs = providers::QuotePermission::level1;
    providers::PermissionManager::shared().setPermissionV2(area);
  }
  // BMP reports of the signed-out user for "HK", "US" or "HS".
  [[nodiscard]] int usage(const char* market) const { return rules->usageCount(QString(), QString::fromLatin1(market)); }
  // Until every card shows a fetched price.
  static bool waitFilled(const std::vector<KLineOverview*>& cards, int timeoutMs = 20000) {
    return qorvi::test::waitUntil([&] {
      for (const KLineOverview* c : cards) {
        if (c->texts().last == QLatin1String("--")) return false;
      }
      return true;
    }, timeoutMs);
  }

  // Until every card's chart, drawn as part of `in`, shows its time-sharing line.
  static bool waitChartsDrawn(QWidget* in, const std::vector<KLineOverview*>& cards, int timeoutMs = 30000) {
    return qorvi::test::waitUntil([&] {
      const QImage drawn = in->grab().toImage();
      for (const KLineOverview* c : cards) {
        const QRect chart(c->chart()->mapTo(in, QPoint(0, 0)), c->chart()->size());
        if (qorvi::test::countNear(drawn, chart, QColor::fromRgba(theme::KLineChartStyle::timeSharingLine), 60) < 40) {
          return false;
        }
      }
      return true;
    }, timeoutMs);
  }

  core::rtest::ScriptedHeaderStep headerStep;
  std::unique_ptr<sim::QuoteRuleBook> rules;
  std::unique_ptr<QWidget> host;
};

}  // namespace qorvi::module::main::test
