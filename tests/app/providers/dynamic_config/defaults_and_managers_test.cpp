#include "app/config/deployment_settings.h"
#include "app/providers/dynamic_config/config_new/captcha_switch_manager.h"
#include "app/providers/dynamic_config/config_new/contact_us_info_manager.h"
#include "app/providers/dynamic_config/config_new/default_configs.h"
#include "dynamic_config/all_function_processor.h"
#include "dynamic_config/dynamic_config_manager.h"
#include "dynamic_config/markdown_processor.h"
#include "dynamic_config/switch_processor.h"

#include <gtest/gtest.h>

namespace qorvi::providers {
namespace {

TEST(DynamicConfigDefaults, FunctionListHasFourGroupsOfTwentySixEntries) {
  const Json list = defaultFunctionList();
  const auto groups = dynamic_config::AllFunctionProcessor::readList(list);
  ASSERT_TRUE(groups.ok());
  ASSERT_EQ(groups->size(), 4u);
  std::size_t entries = 0;
  for (const auto& g : *groups) entries += g.entryList.size();
  EXPECT_EQ(entries, 26u);
  EXPECT_EQ((*groups)[0].nameUs, QStringLiteral("Stock"));
  EXPECT_EQ((*groups)[1].nameHant, QStringLiteral("資金"));
  EXPECT_EQ((*groups)[2].nameHans, QStringLiteral("账户"));
  EXPECT_EQ((*groups)[3].nameUs, QStringLiteral("Business processing"));
  EXPECT_EQ((*groups)[0].entryList.size(), 8u);
  EXPECT_EQ((*groups)[1].entryList.size(), 8u);
  EXPECT_EQ((*groups)[2].entryList.size(), 9u);
  EXPECT_EQ((*groups)[3].entryList.size(), 1u);
  EXPECT_EQ(list[0]["entryList"][0],
            (Json{{"routeType", "1"},
                  {"routeLink", "qorv://invoke/function/fast_trade"},
                  {"darkImgUrl", "assets://assets/images/trade_entry_ksjy.png"},
                  {"lightImgUrl", "assets://assets/images/trade_entry_ksjy.png"},
                  {"titleHans", "快捷交易"},
                  {"titleHant", "快捷交易"},
                  {"titleUs", "Fast Trade"},
                  {"descHans", "进行便捷交易"},
                  {"descHant", "進行便捷交易"},
                  {"descUs", "Conduct convenient transactions"},
                  {"darkImgType", "png"},
                  {"lightImgType", "png"}}));
  const auto& last = (*groups)[2].entryList.back();
  EXPECT_EQ(last.routeLink, QStringLiteral("qorv://invoke/function/logout_account"));
  EXPECT_EQ(last.descHant, QStringLiteral("退出證券賬戶"));
  EXPECT_EQ((*groups)[1].entryList[2].descHans, QStringLiteral("FPS转数快快速入金"));
}

TEST(DynamicConfigDefaults, ContactUsCarriesTheDeploymentsContactDetails) {
  const Json model = defaultContactUsInfo(config::DeploymentSettings::defaults());
  const auto read = dynamic_config::MarkDownModel::fromJson(model);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read->titleHans, QStringLiteral("联系我们"));
  EXPECT_EQ(read->titleHant, QStringLiteral("聯繫我們"));
  EXPECT_EQ(read->titleUs, QStringLiteral("contact us"));
  EXPECT_EQ(read->contentMdUs, read->contentMdHant);
  const QString hans = read->contentMdHans;
  for (const char* heading : {"服务热线", "中国内地", "夜间交易电话", "电邮", "地址", "投诉热线", "投诉电邮"}) {
    EXPECT_TRUE(hans.contains(QStringLiteral("### ") + QString::fromUtf8(heading))) << heading;
  }
  EXPECT_TRUE(hans.contains(QStringLiteral("[+852 0000 0002](tel:+85200000002)")));
  EXPECT_TRUE(hans.contains(QStringLiteral("[complaints@qorvi.example](mailto:complaints@qorvi.example)")));
  EXPECT_TRUE(hans.endsWith(QStringLiteral("[披露涉及投诉处理时间](https://www.qorvi.example/complaint-handling.pdf)")));
  EXPECT_TRUE(read->contentMdHant.contains(QStringLiteral("### 投訴電郵")));
  EXPECT_EQ(defaultSwitchConfig(), (Json{{"status", 0}}));
}

TEST(SwitchManagers, FollowTheirProcessorAndReadSharesLeniently) {
  dynamic_config::DynamicConfigManager library;
  auto processor = std::make_shared<dynamic_config::SwitchProcessor>(QStringLiteral("pcCaptchaSwitch"), defaultSwitchConfig());
  library.registerProcessors(processor->configCode(), processor);
  processor->processData(std::nullopt);

  CaptchaSwitchManager manager(&library);
  EXPECT_EQ(manager.data(), std::optional<bool>(false));
  int notified = 0;
  QObject context;
  manager.listen(&context, [&] { ++notified; });
  processor->processData(Json{{"status", "1"}});
  EXPECT_EQ(manager.data(), std::optional<bool>(true));
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(manager.sharedData(), (Json{{"data", true}}));

  struct Case {
    Json shared;
    std::optional<bool> data;
  };
  const Case cases[] = {
      {Json{{"data", "true"}}, true},  {Json{{"data", "FALSE"}}, false}, {Json{{"data", "1"}}, true},
      {Json{{"data", 0}}, false},      {Json{{"data", 2}}, true},        {Json{{"data", false}}, false},
      {Json{{"data", "yes"}}, std::nullopt}, {Json{{"data", nullptr}}, std::nullopt}, {Json::object(), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(json::dump(c.shared));
    CaptchaSwitchManager mirror(nullptr);  // no processor: a sub-window's copy
    mirror.onDataShared(c.shared);
    EXPECT_EQ(mirror.data(), c.data);
  }
}

TEST(ContactUsInfoManager, TakesOnlyAValidModelFromAShare) {
  ContactUsInfoManager manager(nullptr);
  EXPECT_EQ(manager.sharedData(), (Json{{"data", "null"}}));
  const Json model = defaultContactUsInfo(config::DeploymentSettings::defaults());
  manager.onDataShared(Json{{"data", json::dump(model)}});
  ASSERT_TRUE(manager.data().has_value());
  EXPECT_EQ(manager.data()->toJson(), model);
  for (const Json& bad : {Json{{"data", "{}"}}, Json{{"data", "not json"}}, Json{{"data", model}}, Json{{"data", nullptr}}}) {
    manager.onDataShared(bad);
    ASSERT_TRUE(manager.data().has_value());
    EXPECT_EQ(manager.data()->toJson(), model);
  }
  EXPECT_EQ(manager.sharedData(), (Json{{"data", json::dump(model)}}));
}

}  // namespace
}  // namespace qorvi::providers
