// The industry and concept screens against the simulated market data and
// broker over TLS: the simulator's plate book, its quotation rules (BMP use
// counted per market) and the Hong Kong level set directly.
#pragma once

#include "../../../../../quote/http/quote_sim_fixture.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/permission/permission_manager.h"
#include "simulator/quote_rule_routes.h"
#include "support/test_support.h"

#include <memory>

namespace qorvi::module::main::proportion_test {

inline const QString kHkPlates = QStringLiteral("/v3/rank/industry");
inline const QString kOtherPlates = QStringLiteral("/v1/rank/industry");
inline const QString kHkConstituents = QStringLiteral("/v3/index/constituent");
inline const QString kOtherConstituents = QStringLiteral("/v1/index/constituent");
inline const QString kUsage = QString::fromLatin1(sim::kQuotationUsagePath);

class ProportionSim : public quote::test::QuoteSimFixture {
protected:
  void SetUp() override {
    quote::test::QuoteSimFixture::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
    rules = std::make_unique<sim::QuoteRuleBook>(*sim);
    setHongKong(providers::QuotePermission::level2);
  }
  void TearDown() override {
    providers::PermissionManager::shared().setPermissionV2(std::nullopt);
    rules.reset();
    quote::test::QuoteSimFixture::TearDown();
  }

  // The Hong Kong (and, for BMP, the mainland) level of the user in force;
  // the simulator's rule says the same so usage reports are counted.
  void setHongKong(providers::QuotePermission level) {
    providers::QuotePermissionArea area;
    area.mainland.hk = level;
    area.mainland.us = providers::QuotePermission::level1;
    area.mainland.hs = providers::QuotePermission::level1;
    area.nonMainland = area.mainland;
    providers::PermissionManager::shared().setPermissionV2(area);
  }

  // The request bodies of a path without the adapter's own "timeMode".
  [[nodiscard]] QList<Json> bodies(const QString& path, std::optional<sim::Service> service = std::nullopt) const {
    QList<Json> out;
    for (const auto& r : sim->requests(path)) {
      if (service && r.service != *service) continue;
      Json body = r.json().value_or(Json());
      if (body.is_object()) body.erase("timeMode");
      out << body;
    }
    return out;
  }
  [[nodiscard]] int usage(const char* market) const { return rules->usageCount(QString(), QString::fromLatin1(market)); }

  std::unique_ptr<sim::QuoteRuleBook> rules;
};

}  // namespace qorvi::module::main::proportion_test
