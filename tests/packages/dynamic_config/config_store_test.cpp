#include "fixture.h"

namespace qorvi::dynamic_config::test {
namespace {

using Store = ConfigFixture;

TEST_F(Store, FirstStartHoldsEveryDefaultWithoutCacheEvents) {
  start(settings());
  EXPECT_EQ(functions->data().size(), 1u);
  EXPECT_EQ(functions->data()[0].entryList.size(), 2u);
  ASSERT_TRUE(contact->data().has_value());
  EXPECT_EQ(contact->data()->titleHans, QStringLiteral("联系我们"));
  EXPECT_EQ(captcha->data(), std::optional<bool>(false));
  EXPECT_EQ(usTrade->data(), std::optional<bool>(false));
  EXPECT_TRUE(events.empty());
}

TEST_F(Store, KeysEndWithTheUserOrAnUnderscoreWhenSignedOut) {
  EXPECT_EQ(manager.getCacheKey(QStringLiteral("pcCaptchaSwitch")), QStringLiteral("vizoze_dynamic_config_key_pcCaptchaSwitch_"));
  start(settings(QString()));
  EXPECT_EQ(manager.getCacheKey(QStringLiteral("pcCaptchaSwitch")), QStringLiteral("vizoze_dynamic_config_key_pcCaptchaSwitch_"));
  manager.update(settings(QStringLiteral("42")));
  EXPECT_EQ(manager.getCacheKey(QStringLiteral("pcCaptchaSwitch")),
            QStringLiteral("vizoze_dynamic_config_key_pcCaptchaSwitch_42"));
}

TEST_F(Store, CacheEntryValidity) {
  struct Case {
    const char* name;
    qint64 age;  // ms before now; negative: in the future
    QString build;
    bool valid;
  };
  const Case cases[] = {
      {"exactly 48 hours", kCacheValidityMs, QStringLiteral("100"), true},
      {"one ms older", kCacheValidityMs + 1, QStringLiteral("100"), false},
      {"another build", 1000, QStringLiteral("99"), false},
      {"no build", 1000, QString(), false},
      {"future stamp", -5000, QStringLiteral("100"), true},
  };
  start(settings());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    writeEntry(QStringLiteral("pcCaptchaSwitch"), QStringLiteral(R"({"status":1})"), c.build,
               clock.msSinceEpoch() - c.age);
    manager.update(settings());
    EXPECT_EQ(captcha->data(), std::optional<bool>(c.valid));
    ASSERT_EQ(events.size(), 1u);
    const Event& e = events[0];
    EXPECT_EQ(e.name, c.valid ? QStringLiteral("dynamic_cache_data_valid") : QStringLiteral("dynamic_cache_data_invalid"));
    EXPECT_EQ(e.description, c.valid ? QStringLiteral("动态配置缓存数据使用") : QStringLiteral("动态配置缓存数据失效"));
    EXPECT_EQ(e.extra, (Json{{"configCode", "pcCaptchaSwitch"},
                             {"configType", "7"},
                             {"cacheVersion", c.build.toStdString()},
                             {"cacheTime", std::to_string(clock.msSinceEpoch() - c.age)},
                             {"cacheContent", R"({"status":1})"}}));
  }
}

TEST_F(Store, UnreadableEntriesFallBackToTheDefaultSilently) {
  start(settings());
  for (const QString& content : {QStringLiteral("{not json"), QString()}) {
    events.clear();
    writeEntry(QStringLiteral("pcContactUsInfo"), content, QStringLiteral("100"), clock.msSinceEpoch());
    manager.update(settings());
    ASSERT_TRUE(contact->data().has_value());
    EXPECT_EQ(contact->data()->titleHans, QStringLiteral("联系我们"));
    EXPECT_TRUE(events.empty());
  }
}

TEST_F(Store, AUserSwitchReloadsFromThatUsersEntries) {
  writeEntry(QStringLiteral("pcCaptchaSwitch"), QStringLiteral(R"({"status":"1"})"), QStringLiteral("100"),
             clock.msSinceEpoch(), QStringLiteral("u2"));
  start(settings(QStringLiteral("u1")));
  EXPECT_EQ(captcha->data(), std::optional<bool>(false));
  manager.update(settings(QStringLiteral("u2")));
  EXPECT_EQ(captcha->data(), std::optional<bool>(true));
  manager.update(settings(QString()));
  EXPECT_EQ(captcha->data(), std::optional<bool>(false));
}

class FullSet : public ConfigFixture {
protected:
  void SetUp() override {
    ConfigFixture::SetUp();
    start(settings());
    // Every item cached and on before the set under test.
    ASSERT_TRUE(manager.processConfig(Json{
        {"pcFunctions", record(QStringLiteral("pcFunctions"), json::toQString(functionList(3)))},
        {"pcContactUsInfo", record(QStringLiteral("pcContactUsInfo"), json::toQString(markdownJson(QStringLiteral("服务"))))},
        {"pcCaptchaSwitch", record(QStringLiteral("pcCaptchaSwitch"), QStringLiteral(R"({"status":"1"})"))},
        {"usTradeAfterTimeSwitch", record(QStringLiteral("usTradeAfterTimeSwitch"), QStringLiteral(R"({"status":1})"))}}));
    ASSERT_EQ(usTrade->data(), std::optional<bool>(true));
    ASSERT_EQ(functions->data()[0].entryList.size(), 3u);
    events.clear();
    before = cached(QStringLiteral("usTradeAfterTimeSwitch"));
    ASSERT_FALSE(before.isEmpty());
  }

  // The set with the US switch's member replaced (or left out when null).
  Json setWith(const std::optional<Json>& member) {
    Json set{{"pcFunctions", record(QStringLiteral("pcFunctions"), json::toQString(functionList(3)))},
             {"pcContactUsInfo", record(QStringLiteral("pcContactUsInfo"), json::toQString(markdownJson()))},
             {"pcCaptchaSwitch", record(QStringLiteral("pcCaptchaSwitch"), QStringLiteral(R"({"status":"1"})"))}};
    if (member) set["usTradeAfterTimeSwitch"] = *member;
    return set;
  }

  QString before;
};

TEST_F(FullSet, AnOmittedItemLosesItsEntryAndTakesItsDefault) {
  ASSERT_TRUE(manager.processConfig(setWith(std::nullopt)));
  EXPECT_EQ(usTrade->data(), std::optional<bool>(false));
  EXPECT_TRUE(cached(QStringLiteral("usTradeAfterTimeSwitch")).isEmpty());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, QStringLiteral("dynamic_use_default_data"));
  EXPECT_EQ(events[0].description, QStringLiteral("动态配置使用兜底数据"));
  EXPECT_EQ(events[0].extra,
            (Json{{"configCode", "usTradeAfterTimeSwitch"}, {"configType", "7"}, {"cacheKeyFlag", "u1"}}));
}

TEST_F(FullSet, MembersThatGiveTheDefaultAndKeepTheEntry) {
  struct Case {
    const char* name;
    Json member;
    bool errorEvent;
  };
  const Case cases[] = {
      {"empty object", Json::object(), false},
      {"no platform", record(QStringLiteral("usTradeAfterTimeSwitch"), QStringLiteral(R"({"status":1})"), std::nullopt), false},
      {"negative platform", record(QStringLiteral("usTradeAfterTimeSwitch"), QStringLiteral(R"({"status":1})"), -1), false},
      {"no code", Json{{"platform", 4}, {"defaultConfigContent", R"({"status":1})"}}, false},
      {"no content", record(QStringLiteral("usTradeAfterTimeSwitch"), QString()), false},
      {"null", Json(), true},
      {"list", Json::array({1}), true},
      {"number", Json(7), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    ASSERT_TRUE(manager.processConfig(setWith(c.member)));
    EXPECT_EQ(usTrade->data(), std::optional<bool>(false));
    EXPECT_EQ(cached(QStringLiteral("usTradeAfterTimeSwitch")), before);
    EXPECT_EQ(events.size(), c.errorEvent ? 1u : 0u);
    if (c.errorEvent && !events.empty()) {
      EXPECT_EQ(events[0].name, QStringLiteral("dynamic_config_process_data_error"));
      EXPECT_EQ(events[0].extra["configCode"], "usTradeAfterTimeSwitch");
    }
  }
}

TEST_F(FullSet, EmptyContainerContentIsCachedAndGivesTheDefault) {
  for (const QString& content : {QStringLiteral("[]"), QStringLiteral("{}")}) {
    SCOPED_TRACE(content.toStdString());
    ASSERT_TRUE(manager.processConfig(setWith(record(QStringLiteral("usTradeAfterTimeSwitch"), content))));
    EXPECT_EQ(usTrade->data(), std::optional<bool>(false));
    const auto entry = json::parse(cached(QStringLiteral("usTradeAfterTimeSwitch")).toUtf8());
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(*entry, (Json{{"content", content.toStdString()}, {"appBuildNumber", "100"},
                            {"timeStamp", clock.msSinceEpoch()}}));
  }
}

TEST_F(FullSet, UndecodableContentIsNeitherCachedNorApplied) {
  ASSERT_TRUE(manager.processConfig(setWith(record(QStringLiteral("usTradeAfterTimeSwitch"), QStringLiteral("{status")))));
  EXPECT_EQ(usTrade->data(), std::optional<bool>(true));
  EXPECT_EQ(cached(QStringLiteral("usTradeAfterTimeSwitch")), before);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, QStringLiteral("dynamic_config_process_data_error"));
  EXPECT_EQ(events[0].description, QStringLiteral("动态配置数据解析异常"));
  EXPECT_EQ(events[0].extra["configCode"], "usTradeAfterTimeSwitch");
  EXPECT_FALSE(QString::fromStdString(events[0].extra["errorInfo"].get<std::string>()).isEmpty());
}

TEST_F(FullSet, APayloadThatIsNoObjectChangesNothing) {
  for (const Json& payload : {Json(), Json::array(), Json("x")}) {
    EXPECT_FALSE(manager.processConfig(payload));
    EXPECT_EQ(usTrade->data(), std::optional<bool>(true));
    EXPECT_EQ(captcha->data(), std::optional<bool>(true));
    EXPECT_EQ(cached(QStringLiteral("usTradeAfterTimeSwitch")), before);
    EXPECT_TRUE(events.empty());
  }
}

TEST_F(FullSet, RefusedContentIsCachedAndGivesTheDefaultThenIsRefusedAgainAtStart) {
  Json bad = functionList(3);
  bad[0]["entryList"][2].erase("darkImgType");
  ASSERT_TRUE(manager.processConfig(Json{{"pcFunctions", record(QStringLiteral("pcFunctions"), json::toQString(bad))}}));
  EXPECT_EQ(functions->data()[0].entryList.size(), 2u);  // the built-in list
  events.clear();
  manager.update(settings());
  EXPECT_EQ(functions->data()[0].entryList.size(), 2u);
  EXPECT_EQ(eventNames().front(), QStringLiteral("dynamic_cache_data_valid"));
}

TEST_F(FullSet, ListenersHearEachAppliedValue) {
  int notified = 0;
  QObject context;
  captcha->listen(&context, [&] { ++notified; });
  ASSERT_TRUE(manager.processConfig(setWith(std::nullopt)));
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(captcha->data(), std::optional<bool>(true));
}

}  // namespace
}  // namespace qorvi::dynamic_config::test
