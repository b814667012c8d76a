#include "fixture.h"

#include "dynamic_config/dynamic_config_validator.h"

#include "async/blocking_wait.h"

namespace qorvi::dynamic_config::test {
namespace {

using Validator = DynamicConfigValidator;
using Outcome = DynamicConfigValidator::PreviewOutcome;

Json extrasFor(const QString& code, int configType, const QString& content, Json ranges = Json::array({Json{{"versionStart", 90}, {"versionEnd", 110}}}), int platform = 4) {
  Json e{{"configCode", code.toStdString()},
         {"configType", configType},
         {"platform", platform},
         {"previewLogId", 77},
         {"defaultConfigContent", content.toStdString()}};
  if (!ranges.is_null()) e["versionRange"] = std::move(ranges);
  return e;
}

TEST(ChangeNotice, AppliesOnlyToRegisteredCodesOfThisPlatformAndVersion) {
  const QStringList codes{QStringLiteral("pcCaptchaSwitch")};
  struct Case {
    const char* name;
    Json extras;
    std::optional<bool> valid;  // none: dropped with an error
  };
  const Json inRange = Json::array({Json{{"versionStart", 90}, {"versionEnd", 110}}});
  const Case cases[] = {
      {"matching", Json{{"configCode", "pcCaptchaSwitch"}, {"platform", 4}, {"versionRange", inRange}}, true},
      {"platform as text", Json{{"configCode", "pcCaptchaSwitch"}, {"platform", "4"}, {"versionRange", inRange}}, true},
      {"empty", Json::object(), false},
      {"no code", Json{{"platform", 4}, {"versionRange", inRange}}, false},
      {"unregistered code", Json{{"configCode", "other"}, {"platform", 4}, {"versionRange", inRange}}, false},
      {"other platform", Json{{"configCode", "pcCaptchaSwitch"}, {"platform", 3}, {"versionRange", inRange}}, false},
      {"outside every range",
       Json{{"configCode", "pcCaptchaSwitch"},
            {"platform", 4},
            {"versionRange", Json::array({Json{{"versionStart", 1}, {"versionEnd", 99}}})}},
       false},
      {"no range list", Json{{"configCode", "pcCaptchaSwitch"}, {"platform", 4}}, std::nullopt},
      {"range not an object", Json{{"configCode", "pcCaptchaSwitch"}, {"platform", 4}, {"versionRange", Json::array({1})}},
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto valid = Validator::singleChangeConfigValid(c.extras, codes, QStringLiteral("4"), QStringLiteral("100"));
    EXPECT_EQ(valid.ok(), c.valid.has_value());
    if (valid.ok() && c.valid) EXPECT_EQ(*valid, *c.valid);
  }
  const Json matching{{"configCode", "pcCaptchaSwitch"}, {"platform", 4}, {"versionRange", inRange}};
  EXPECT_FALSE(Validator::singleChangeConfigValid(matching, codes, QStringLiteral("4"), QStringLiteral("1.0")).ok());
}

TEST(PreviewCheck, ResponseTexts) {
  const QDateTime now = QDateTime(QDate(2024, 3, 4), QTime(5, 6, 7, 89), Qt::LocalTime);
  const auto check = [&](const Json& extras, int type) {
    return Validator::previewConfigInfoValid(extras, QStringLiteral("pcCaptchaSwitch"), QStringLiteral("desk"), type,
                                             QStringLiteral("4"), QStringLiteral("u1"), QStringLiteral("100"), now);
  };
  const QString content = QStringLiteral(R"({"status":1})");
  const auto passed = check(extrasFor(QStringLiteral("pcCaptchaSwitch"), 7, content), 7);
  ASSERT_TRUE(passed.ok());
  EXPECT_EQ(passed->status, QStringLiteral("1"));
  EXPECT_EQ(passed->response, QStringLiteral("u1-2024-03-04 05:06:07.089000-100-77"));
  EXPECT_EQ(passed->toReportJson(), (Json{{"previewLogId", 77}, {"status", "1"}, {"device", "desk"}, {"uid", "u1"},
                                          {"response", "u1-2024-03-04 05:06:07.089000-100-77"}}));

  const auto typeMismatch = check(extrasFor(QStringLiteral("pcCaptchaSwitch"), 13, content), 7);
  EXPECT_EQ(typeMismatch->status, QStringLiteral("2"));
  EXPECT_EQ(typeMismatch->response, QStringLiteral("77-configCode 和 configType 不匹配"));

  const auto wrongPlatformAndRange = check(
      extrasFor(QStringLiteral("pcCaptchaSwitch"), 7, content, Json::array({Json{{"versionStart", 1}, {"versionEnd", 2}}}), 3), 7);
  EXPECT_EQ(wrongPlatformAndRange->response, QStringLiteral("77-平台不符合要求-app版本不符合要求"));

  const auto otherCode = check(extrasFor(QStringLiteral("usTradeAfterTimeSwitch"), 7, content), 7);
  EXPECT_EQ(otherCode->response, QStringLiteral("77-configCode不符合要求"));

  EXPECT_FALSE(check(extrasFor(QStringLiteral("pcCaptchaSwitch"), 7, content, Json()), 7).ok());
  EXPECT_FALSE(check(extrasFor(QStringLiteral("pcCaptchaSwitch"), 7, content, Json::array({"x"})), 7).ok());
}

class Preview : public ConfigFixture {
protected:
  void SetUp() override {
    ConfigFixture::SetUp();
    DynamicSettings s = settings();
    s.previewExpireDuration = std::chrono::seconds(600);
    start(s);
    ASSERT_TRUE(manager.processConfig(
        Json{{"pcCaptchaSwitch", record(QStringLiteral("pcCaptchaSwitch"), QStringLiteral(R"({"status":0})"))}}));
    events.clear();
  }

  Outcome preview(const Json& extras, bool delivered = true, std::function<bool()> stillApplies = {}) {
    DynamicConfigValidator::ReportCallback report = [this, delivered](QString code,
                                                                       ConfigPreviewStatus status) -> QCoro::Task<bool> {
      reports.emplace_back(code, status);
      co_return delivered;
    };
    return async::blockingWait(Validator::onPreviewConfig(manager, Json{{"extras", extras}}, report,
                                                          QStringLiteral("u1"), std::move(stillApplies)));
  }

  Json switchOn() { return extrasFor(QStringLiteral("pcCaptchaSwitch"), 7, QStringLiteral(R"({"status":"1"})")); }

  std::vector<std::pair<QString, ConfigPreviewStatus>> reports;
};

TEST_F(Preview, APassingPreviewIsReportedAppliedAndEndsWithTheCachedContent) {
  int previewListenerCalls = 0;
  captcha->previewListeners().push_back([&] { ++previewListenerCalls; });
  EXPECT_EQ(preview(switchOn()), Outcome::applied);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].second.status, QStringLiteral("1"));
  EXPECT_TRUE(reports[0].second.response.startsWith(QStringLiteral("u1-")));
  EXPECT_EQ(captcha->data(), std::optional<bool>(true));
  EXPECT_EQ(manager.previewCounts().value(QStringLiteral("pcCaptchaSwitch")), 1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, QStringLiteral("dynamic_mqtt_config_preview"));
  EXPECT_EQ(events[0].extra, (Json{{"configCode", "pcCaptchaSwitch"}, {"configType", "7"},
                                   {"previewContent", json::dump(switchOn())}}));

  clock.advance(std::chrono::seconds(599));
  EXPECT_EQ(captcha->data(), std::optional<bool>(true));
  clock.advance(std::chrono::seconds(1));
  EXPECT_EQ(captcha->data(), std::optional<bool>(false));
  EXPECT_TRUE(manager.previewCounts().isEmpty());
  EXPECT_EQ(previewListenerCalls, 2);
  EXPECT_EQ(events.back().name, QStringLiteral("dynamic_mqtt_config_preview_finish"));
  EXPECT_EQ(events.back().extra, (Json{{"configCode", "pcCaptchaSwitch"}}));
}

TEST_F(Preview, OverlappingPreviewsRestoreOnlyAfterTheLastEnds) {
  EXPECT_EQ(preview(switchOn()), Outcome::applied);
  clock.advance(std::chrono::seconds(100));
  EXPECT_EQ(preview(switchOn()), Outcome::applied);
  EXPECT_EQ(manager.previewCounts().value(QStringLiteral("pcCaptchaSwitch")), 2);
  clock.advance(std::chrono::seconds(500));  // 600 s after the first
  EXPECT_EQ(captcha->data(), std::optional<bool>(true));
  clock.advance(std::chrono::seconds(99));
  EXPECT_EQ(captcha->data(), std::optional<bool>(true));
  clock.advance(std::chrono::seconds(1));  // 700 s after the first
  EXPECT_EQ(captcha->data(), std::optional<bool>(false));
}

TEST_F(Preview, WhatIsNotApplied) {
  struct Case {
    const char* name;
    Json extras;
    bool delivered;
    bool userStays;
    Outcome outcome;
    std::size_t reports;
  };
  const Case cases[] = {
      {"type mismatch", extrasFor(QStringLiteral("pcCaptchaSwitch"), 13, QStringLiteral(R"({"status":"1"})")), true, true,
       Outcome::reported, 1},
      {"report not delivered", switchOn(), false, true, Outcome::reported, 1},
      {"user left while reporting", switchOn(), true, false, Outcome::reported, 1},
      {"unregistered code", extrasFor(QStringLiteral("nope"), 7, QStringLiteral(R"({"status":"1"})")), true, true,
       Outcome::dropped, 0},
      {"no version range", extrasFor(QStringLiteral("pcCaptchaSwitch"), 7, QStringLiteral(R"({"status":"1"})"), Json()),
       true, true, Outcome::dropped, 0},
      {"content the processor refuses", extrasFor(QStringLiteral("pcCaptchaSwitch"), 7, QStringLiteral("[1]")), true, true,
       Outcome::refused, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reports.clear();
    events.clear();
    const bool stays = c.userStays;
    EXPECT_EQ(preview(c.extras, c.delivered, [stays] { return stays; }), c.outcome);
    EXPECT_EQ(reports.size(), c.reports);
    EXPECT_EQ(captcha->data(), std::optional<bool>(false));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(manager.previewCounts().isEmpty());
  }
  EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST_F(Preview, AFullSetDuringAPreviewIsWhatTheExpiryRestores) {
  EXPECT_EQ(preview(switchOn()), Outcome::applied);
  // A refresh while the preview runs: cached, not shown over the preview.
  ASSERT_TRUE(manager.processConfig(
      Json{{"pcCaptchaSwitch", record(QStringLiteral("pcCaptchaSwitch"), QStringLiteral(R"({"status":"0"})"))}}));
  EXPECT_EQ(captcha->data(), std::optional<bool>(true));
  clock.advance(std::chrono::seconds(600));
  EXPECT_EQ(captcha->data(), std::optional<bool>(false));

  // The same for a code the refresh leaves out: its default shows at the end.
  EXPECT_EQ(preview(switchOn()), Outcome::applied);
  ASSERT_TRUE(manager.processConfig(Json::object()));
  EXPECT_EQ(captcha->data(), std::optional<bool>(true));
  clock.advance(std::chrono::seconds(600));
  EXPECT_EQ(captcha->data(), std::optional<bool>(false));
}

}  // namespace
}  // namespace qorvi::dynamic_config::test
