#include "fixture.h"

#include "dynamic_config/config_listenable_builder.h"
#include "dynamic_config/content_by_locale.h"

#include <QLabel>

namespace qorvi::dynamic_config::test {
namespace {

TEST(FunctionProcessor, ReadsOrRefusesTheWholeList) {
  struct Case {
    const char* name;
    std::function<Json()> content;
    bool accepted;
  };
  const Case cases[] = {
      {"third entry lacking darkImgType",
       [] {
         Json l = functionList(3);
         l[0]["entryList"][2].erase("darkImgType");
         return l;
       },
       false},
      {"entry with an empty route link",
       [] {
         Json l = functionList(1);
         l[0]["entryList"][0]["routeLink"] = "";
         return l;
       },
       false},
      {"empty entry list", [] { return Json::array({Json{{"nameHans", "空"}, {"entryList", Json::array()}}}); }, true},
      {"no entry list", [] { return Json::array({Json{{"nameHans", "空"}}}); }, true},
      {"empty titles and descriptions",
       [] {
         Json l = functionList(1);
         l[0]["entryList"][0]["titleUs"] = "";
         l[0]["entryList"][0].erase("descHans");
         return l;
       },
       true},
      {"an object, not a list", [] { return functionList(1)[0]; }, false},
      {"an element that is not an object", [] { return Json::array({1}); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AllFunctionProcessor p(QStringLiteral("pcFunctions"), functionList(1));
    EXPECT_EQ(p.processSuccessConfig(c.content()), c.accepted);
    EXPECT_EQ(p.data().empty(), !c.accepted);
  }
}

TEST(FunctionProcessor, EncodesEntriesInTheirTabledOrder) {
  const auto item = EntryItem::fromJson(entryJson(QStringLiteral("qorv://x")));
  ASSERT_TRUE(item.ok());
  std::vector<std::string> keys;
  const Json encoded = item->toJson();
  for (const auto& [k, v] : encoded.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"darkImgType", "lightImgType", "routeType", "routeLink", "darkImgUrl",
                                            "lightImgUrl", "titleHans", "titleHant", "titleUs", "descHans", "descHant",
                                            "descUs"}));
  EXPECT_EQ(EntryItem::fromJson(Json{{"routeType", "1"}}).error(), QStringLiteral("EntryItem关键信息丢失，丢弃此数据"));
}

TEST(MarkDownProcessor, NeedsBothChineseTitlesAndAllContents) {
  struct Case {
    const char* member;
    bool accepted;
  };
  const Case cases[] = {{"titleUs", true},      {"titleHans", false},     {"titleHant", false},
                        {"contentMdHans", false}, {"contentMdHant", false}, {"contentMdUs", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    Json m = markdownJson();
    m[c.member] = "";
    MarkDownProcessor p(QStringLiteral("pcContactUsInfo"), markdownJson());
    EXPECT_EQ(p.processSuccessConfig(m), c.accepted);
    EXPECT_EQ(p.data().has_value(), c.accepted);
  }
  const auto model = MarkDownModel::fromJson(Json{{"titleUs", "x"}});
  EXPECT_EQ(model.error(), QStringLiteral("MarkDownModel关键信息丢失，丢弃此数据"));
  Json emptyUs = markdownJson();
  emptyUs["titleUs"] = "";
  // An empty English title counts as present: no fallback to Chinese.
  EXPECT_EQ(MarkDownModel::fromJson(emptyUs)->title(QLocale(QStringLiteral("en_US"))), QString());
}

TEST(SwitchProcessor, IsOnExactlyWhenStatusReadsOne) {
  struct Case {
    const char* name;
    Json content;
    std::optional<bool> data;
  };
  const Case cases[] = {
      {"text 1", Json{{"status", "1"}}, true},   {"number 1", Json{{"status", 1}}, true},
      {"true", Json{{"status", true}}, false},   {"empty", Json::object(), false},
      {"number 0", Json{{"status", 0}}, false},  {"text 2", Json{{"status", "2"}}, false},
      {"a list", Json::array({1}), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SwitchProcessor p(QStringLiteral("pcCaptchaSwitch"), Json{{"status", 0}});
    EXPECT_EQ(p.processSuccessConfig(c.content), c.data.has_value());
    EXPECT_EQ(p.data(), c.data);
  }
}

TEST(ContentByLocale, PicksByLocaleWithSimplifiedAsFallback) {
  const QString hans = QStringLiteral("简"), hant = QStringLiteral("繁"), us = QStringLiteral("en");
  EXPECT_EQ(getContentByLocale(hans, hant, us, QLocale(QStringLiteral("zh_CN"))), hans);
  EXPECT_EQ(getContentByLocale(hans, hant, us, QLocale(QStringLiteral("zh_HK"))), hant);
  EXPECT_EQ(getContentByLocale(hans, hant, us, QLocale(QStringLiteral("en_US"))), us);
  EXPECT_EQ(getContentByLocale(hans, hant, us, QLocale(QStringLiteral("en_GB"))), hans);
  EXPECT_EQ(getContentByLocale(hans, std::nullopt, std::nullopt, QLocale(QStringLiteral("zh_HK"))), hans);
  EXPECT_EQ(getContentByLocale(hans, std::nullopt, std::nullopt, QLocale(QStringLiteral("en_US"))), hans);
  EXPECT_EQ(getContentByLocale(hans, QString(), QString(), QLocale(QStringLiteral("zh_HK"))), QString());
}

TEST(ConfigListenableBuilder, FollowsItsProcessorOrSaysTheCodeIsUnsupported) {
  DynamicConfigManager manager;
  auto sw = std::make_shared<SwitchProcessor>(QStringLiteral("pcCaptchaSwitch"), Json{{"status", 0}});
  manager.registerProcessors(sw->configCode(), sw);

  ConfigListenableBuilder<std::optional<bool>> missing(
      QStringLiteral("pcFunctions"), [](QWidget* parent, const std::optional<bool>&, QWidget*) { return new QLabel(parent); },
      &manager);
  auto* label = qobject_cast<QLabel*>(missing.content());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), QStringLiteral("不支持的配置类型:pcFunctions"));

  int builds = 0;
  ConfigListenableBuilder<std::optional<bool>> view(
      QStringLiteral("pcCaptchaSwitch"),
      [&](QWidget* parent, const std::optional<bool>& on, QWidget* child) {
        EXPECT_EQ(child, nullptr);
        ++builds;
        return new QLabel(on.value_or(false) ? QStringLiteral("on") : QStringLiteral("off"), parent);
      },
      &manager);
  EXPECT_EQ(qobject_cast<QLabel*>(view.content())->text(), QStringLiteral("off"));
  sw->processData(Json{{"status", "1"}});
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(qobject_cast<QLabel*>(view.content())->text(), QStringLiteral("on"));
}

}  // namespace
}  // namespace qorvi::dynamic_config::test
