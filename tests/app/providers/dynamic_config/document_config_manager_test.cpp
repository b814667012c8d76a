// The document configuration against the simulated broker: partial answers
// completed from what was held, the grey-market tips and their one successful
// fetch, an answer checked whole, the stored sets across a restart.
#include "../../module/utils/broker_sim_fixture.h"
#include "app/core/storage/app_storage.h"
#include "app/providers/dynamic_config/default_document_config.h"
#include "app/providers/dynamic_config/document_config_manager.h"
#include "async/blocking_wait.h"
#include "simulator/app_config_book.h"
#include "storage/preferences.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi::providers {
namespace {

using l10n::AppLocale;

const QString kCalc = QStringLiteral("computationInstructionTradeAccount");
const QString kPremium = QStringLiteral("helpPremiumRate");

Json variant(const char* language, const char* content, const char* title = "t") {
  return Json{{"content", content}, {"contentMd", content}, {"language", language}, {"title", title},
              {"operateTime", 1700000000000}};
}

Json docSet(const char* cn, const char* hk, const char* en) {
  return Json{{"0", variant("0", cn)}, {"1", variant("1", hk)}, {"2", variant("2", en)}};
}

class DocumentConfigSim : public module::test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    core::AppStorage::instance().setFolder(dir.path());
    manager = makeManager();
  }
  void TearDown() override {
    manager.reset();
    BrokerSimFixture::TearDown();
  }

  static std::unique_ptr<DocumentConfigManager> makeManager() {
    auto m = std::make_unique<DocumentConfigManager>();
    async::blockingWait(m->initFromSharedPreferences());
    return m;
  }

  [[nodiscard]] QString content(const QString& id, const AppLocale& locale) const {
    const auto doc = manager->getTargetDocConfig(id, locale.languageCode, locale.countryCode);
    return doc ? doc->content.value_or(QStringLiteral("<null>")) : QStringLiteral("<none>");
  }
  bool fetch(std::optional<QString> code = std::nullopt) {
    return async::blockingWait(manager->fetchAppConfig(std::move(code)));
  }

  test::TempDir dir;
  std::unique_ptr<DocumentConfigManager> manager;
};

TEST_F(DocumentConfigSim, BuiltInDocumentsAndTheVariantOfEachLocale) {
  const SpecifiedDocConfig& calc = default_document_config::computationInstruction();
  EXPECT_EQ(calc.variant(0).title, QStringLiteral("计算说明"));
  EXPECT_EQ(calc.variant(1).title, QStringLiteral("計算說明"));
  EXPECT_EQ(calc.variant(2).title, QStringLiteral("Calculation Description"));
  EXPECT_EQ(calc.variant(2).operateTime, 1650962625000);
  EXPECT_TRUE(calc.variant(0).content->contains(QStringLiteral("<h4>")));
  EXPECT_TRUE(calc.variant(0).contentMd->startsWith(QStringLiteral("#### ")));
  EXPECT_TRUE(calc.variant(0).content->contains(
      QStringLiteral("今日盈亏=(今日市值-昨日市值)+(今日卖出成交额－今日买入成交额)")));
  EXPECT_TRUE(default_document_config::premiumRateInstruction().variant(0).contentMd->contains(
      QStringLiteral("X股价/（Y股价/换股比例 *汇率）")));
  const SpecifiedDocConfig& tips = default_document_config::greyMarketPopTips();
  EXPECT_EQ(tips.variant(2).title, QStringLiteral("暗盘交易提示"));
  EXPECT_EQ(tips.variant(1).operateTime, 1776306862000);

  struct Row {
    AppLocale locale;
    int variant;
  };
  const Row rows[] = {{AppLocale::zhCN(), 0},
                      {AppLocale::zhHK(), 1},
                      {AppLocale::enUS(), 2},
                      {AppLocale{QStringLiteral("zh"), QStringLiteral("TW")}, 0},
                      {AppLocale{QStringLiteral("en"), QStringLiteral("GB")}, 0}};
  for (const Row& row : rows) {
    EXPECT_EQ(content(kCalc, row.locale), calc.variant(row.variant).content) << row.locale.name().toStdString();
  }
  EXPECT_EQ(content(QStringLiteral("unknownDoc"), AppLocale::zhCN()), QStringLiteral("<none>"));
}

TEST_F(DocumentConfigSim, AnswerWithAnEmptyLanguageKeepsThatLanguagesEarlierText) {
  sim->appConfig().setDocument(kCalc, docSet("cn1", "hk1", "en1"));
  EXPECT_TRUE(fetch(kCalc));
  const auto requests = sim->requests(QLatin1String(sim::kAppConfigPath));
  ASSERT_EQ(requests.size(), 1);
  EXPECT_EQ(requests[0].json(), (Json{{"type", "6"}, {"code", kCalc.toStdString()}}));

  Json partial = docSet("cn2", "hk2", "");
  sim->appConfig().setDocument(kCalc, partial);
  sim->appConfig().setDocument(QStringLiteral("someOtherDoc"), docSet("x", "y", "z"));
  EXPECT_TRUE(fetch());
  EXPECT_EQ(content(kCalc, AppLocale::zhCN()), QStringLiteral("cn2"));
  EXPECT_EQ(content(kCalc, AppLocale::zhHK()), QStringLiteral("hk2"));
  EXPECT_EQ(content(kCalc, AppLocale::enUS()), QStringLiteral("en1"));
  EXPECT_EQ(content(QStringLiteral("someOtherDoc"), AppLocale::zhCN()), QStringLiteral("<none>"));

  // A null or non-map document is skipped, the others apply.
  sim->appConfig().setDocuments(Json{{kCalc.toStdString(), nullptr}, {kPremium.toStdString(), docSet("p", "p", "p")}});
  EXPECT_TRUE(fetch());
  EXPECT_EQ(content(kCalc, AppLocale::zhCN()), QStringLiteral("cn2"));
  EXPECT_EQ(content(kPremium, AppLocale::enUS()), QStringLiteral("p"));

  // The completed sets were stored: a restart shows them without the network.
  core::AppStorage::instance().preferences().value()->flush();
  manager = makeManager();
  EXPECT_EQ(content(kCalc, AppLocale::enUS()), QStringLiteral("en1"));
  EXPECT_EQ(content(kCalc, AppLocale::zhHK()), QStringLiteral("hk2"));
  EXPECT_EQ(content(kPremium, AppLocale::zhCN()), QStringLiteral("p"));
  EXPECT_TRUE(core::AppStorage::instance().preferences().value()->getString(QStringLiteral("document_config") + kCalc));
}

TEST_F(DocumentConfigSim, AMalformedAnswerAppliesNothingAndCompletesWithFalse) {
  const QString before = content(kCalc, AppLocale::zhCN());
  Json bad = docSet("p", "p", "p");
  bad["1"]["operateTime"] = "yesterday";
  struct Row {
    const char* name;
    Json configs;
  };
  const Row rows[] = {
      {"wrong field type after a good document",
       Json{{kCalc.toStdString(), docSet("new", "new", "new")}, {kPremium.toStdString(), bad}}},
      {"a language that is not a map", Json{{kCalc.toStdString(), docSet("new", "new", "new")},
                                            {kPremium.toStdString(), Json{{"0", "text"}}}}},
      {"tips that are not a map", Json{{kCalc.toStdString(), docSet("new", "new", "new")}, {"greyMarketPopTips", 3}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    sim->appConfig().setDocuments(row.configs);
    EXPECT_FALSE(fetch());
    EXPECT_EQ(content(kCalc, AppLocale::zhCN()), before);
    EXPECT_FALSE(core::AppStorage::instance().preferences().value()->containsKey(QStringLiteral("document_config") + kCalc));
  }
  sim->enqueue(QLatin1String(sim::kAppConfigPath), sim::HttpReply::failure(QStringLiteral("500"), QStringLiteral("busy")));
  EXPECT_FALSE(fetch());
  EXPECT_TRUE(toasts.empty());
}

TEST_F(DocumentConfigSim, PopTipsAreFetchedUntilOneFetchSucceeds) {
  const GreyMarketPopTips& tips = manager->popTips();
  EXPECT_EQ(tips.title(AppLocale::zhHK()), QStringLiteral("暗盤交易提示"));

  sim->enqueue(QLatin1String(sim::kAppConfigPath), sim::HttpReply::failure(QStringLiteral("500"), QStringLiteral("busy")));
  async::blockingWait(manager->updatePopTipsIfNeed());
  EXPECT_FALSE(manager->popTipsFetched());

  // Received without English: English shows "" rather than the default.
  sim->appConfig().setPopTipsConfig(
      Json{{"greyMarketPopTips", Json{{"0", variant("0", "md-cn", "标题")}, {"1", variant("1", "md-hk", "標題")}}}});
  async::blockingWait(manager->updatePopTipsIfNeed());
  EXPECT_TRUE(manager->popTipsFetched());
  EXPECT_EQ(tips.title(AppLocale::zhHK()), QStringLiteral("標題"));
  EXPECT_EQ(tips.contentMd(AppLocale::zhCN()), QStringLiteral("md-cn"));
  EXPECT_EQ(tips.title(AppLocale::enUS()), QString());
  EXPECT_EQ(tips.contentMd(AppLocale::enUS()), QString());

  EXPECT_EQ(manager->tipConfig(AppLocale::zhCN()), (Json{{"title", "标题"}, {"content", "md-cn"}}));

  const auto requests = sim->requests(QLatin1String(sim::kAppConfigPath));
  ASSERT_EQ(requests.size(), 2);
  EXPECT_EQ(requests[1].json(), (Json{{"type", "7"}, {"code", ""}}));
  async::blockingWait(manager->updatePopTipsIfNeed());
  async::blockingWait(manager->initAllDocConfig());
  // The documents once more, the tips never again.
  const auto after = sim->requests(QLatin1String(sim::kAppConfigPath));
  ASSERT_EQ(after.size(), 3);
  EXPECT_EQ(after[2].json(), (Json{{"type", "6"}, {"code", ""}}));
}

}  // namespace
}  // namespace qorvi::providers
