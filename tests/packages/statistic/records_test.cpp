// The record envelope: key order, masking, types, the content hash and the
// device facts read once.
#include "clock/fake_clock.h"
#include "native_bridge/device_platform.h"
#include "statistic/basic_info.h"
#include "statistic/click_event_message.h"

#include <QCoro/QCoroTask>
#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::statistic;

namespace {

class CountingPlatform final : public native_bridge::DevicePlatform {
public:
  QCoro::Task<native_bridge::PlatformResult<native_bridge::PackageInfo>> packageInfo() override {
    ++asked;
    if (fail) co_return native_bridge::PlatformError{u"boom"_qs, u"package"_qs};
    co_return native_bridge::PackageInfo{u"1.4.2"_qs, u"87"_qs, u"com.torvane.qorvi"_qs};
  }
  QCoro::Task<native_bridge::PlatformResult<native_bridge::ComputerInfo>> computerInfo() override {
    ++asked;
    co_return native_bridge::ComputerInfo{u"X1"_qs, u"desk"_qs, 12, 4, u"Debian GNU/Linux 12"_qs, machineId};
  }
  QCoro::Task<native_bridge::PlatformResult<QString>> localeName() override { co_return u"zh_CN"_qs; }

  int asked = 0;
  bool fail = false;
  QString machineId = u"a1b2"_qs;
};

std::vector<std::string> keysOf(const Json& map) {
  std::vector<std::string> keys;
  for (auto it = map.begin(); it != map.end(); ++it) keys.push_back(it.key());
  return keys;
}

class RecordsTest : public ::testing::Test {
protected:
  void SetUp() override {
    RecordContext& c = RecordContext::shared();
    c.setFacts(std::nullopt);
    c.setPlatform(platform);
    c.setClock(&clock);
    c.setViewMetrics([] { return ViewMetrics{1439.6, 900.2, 2.0}; });
    c.setNetworkType([] { return u"[wifi, ethernet]"_qs; });
    c.setProviders({});
  }
  void TearDown() override {
    RecordContext::shared().setClock(nullptr);
    RecordContext::shared().setPlatform(nullptr);
  }

  std::shared_ptr<CountingPlatform> platform = std::make_shared<CountingPlatform>();
  clock::FakeClock clock{QDateTime(QDate(2024, 3, 5), QTime(6, 7, 8, 9), Qt::UTC)};
};

}  // namespace

TEST_F(RecordsTest, EnvelopeKeysInTheCollectorsOrder) {
  RecordContext::shared().setFacts(DeviceFacts{u"p"_qs, u"87"_qs, u"1.4.2"_qs, u"desk"_qs, u"X1"_qs, u"12.4"_qs, u"a1b2"_qs});
  const ClickEventMessage message(u"p"_qs, u"e"_qs, u"k"_qs);
  const std::vector<std::string> head = {"packageName", "buildNumber", "appVersion", "manufacturer", "model", "os",
                                         "osVersion", "device", "screenWidth", "screenHeight", "devicePixelRatio",
                                         "networkType", "timestamp", "time"};
  const std::vector<std::string> tail = {"thread", "env", "type", "level", "detail", "contentHash"};
  const std::vector<std::string> user = {"uid", "userSession", "tradeAccount", "tradeSession", "phoneNumber",
                                         "isPrivateMode", "currencyType"};
  const std::vector<std::string> runtime = {"themeType", "langType", "operationId", "location"};

  Json bare = BasicInfo::geneWith(*RecordContext::shared().facts(), u"prod"_qs, StatisticType::click,
                                  StatisticLevel::info, message).toMap();
  std::vector<std::string> expected = head;
  expected.insert(expected.end(), tail.begin(), tail.end());
  EXPECT_EQ(keysOf(bare), expected);
  EXPECT_EQ(bare["os"], "linux");
  EXPECT_EQ(bare["screenWidth"], "1440");
  EXPECT_EQ(bare["devicePixelRatio"], "2");
  EXPECT_EQ(bare["networkType"], "[wifi, ethernet]");
  EXPECT_EQ(bare["thread"], "main");
  EXPECT_EQ(bare["type"], "click");
  EXPECT_EQ(bare["contentHash"], "54f3b938160f783736d33888efcfbc76");

  // Signed out: all seven user keys, null, and "false"; the runtime keys after them.
  int othersCalled = 0;
  RecordContext::shared().setProviders({[] { return std::optional<UserInfo>(UserInfo{}); },
                                        [] { return std::optional<RuntimeInfo>(RuntimeInfo{u"dark"_qs}); },
                                        [&] { ++othersCalled; }});
  Json signedOut = BasicInfo::geneWith(*RecordContext::shared().facts(), u"prod"_qs, StatisticType::click,
                                       StatisticLevel::info, message).toMap();
  expected = head;
  expected.insert(expected.end(), user.begin(), user.end());
  expected.insert(expected.end(), runtime.begin(), runtime.end());
  expected.insert(expected.end(), tail.begin(), tail.end());
  EXPECT_EQ(keysOf(signedOut), expected);
  EXPECT_EQ(json::dump(signedOut["uid"]), "null");
  EXPECT_EQ(signedOut["isPrivateMode"], "false");
  EXPECT_EQ(signedOut["themeType"], "dark");
  EXPECT_EQ(othersCalled, 1);

  // No machine identifier: no "device" key, everything else still there.
  DeviceFacts noDevice = *RecordContext::shared().facts();
  noDevice.device.reset();
  const Json withoutDevice = BasicInfo::geneWith(noDevice, u"prod"_qs, StatisticType::click, StatisticLevel::info,
                                                 message).toMap();
  EXPECT_FALSE(withoutDevice.contains("device"));
  EXPECT_EQ(withoutDevice.size(), signedOut.size() - 1);
}

TEST_F(RecordsTest, TimestampAndTimeAreOneInstant) {
  RecordContext::shared().setFacts(DeviceFacts{});
  const Json map = BasicInfo::geneWith(*RecordContext::shared().facts(), u""_qs, StatisticType::event,
                                       StatisticLevel::warning, ClickEventMessage()).toMap();
  const qint64 us = std::stoll(map["timestamp"].get<std::string>());
  EXPECT_EQ(us, clock.nowUtc().toMSecsSinceEpoch() * 1000);
  const QDateTime local = QDateTime::fromString(json::qstr(map["time"]), u"yyyy-MM-dd HH:mm:ss.zzz"_qs);
  EXPECT_EQ(local.toMSecsSinceEpoch(), us / 1000);
  EXPECT_EQ(map["level"], "warning");
}

TEST_F(RecordsTest, DeviceFactsAreAskedOnceAndAFailureLosesOnlyThatRecord) {
  platform->fail = true;
  EXPECT_FALSE(QCoro::waitFor(BasicInfo::gene(u"prod"_qs, StatisticType::click, StatisticLevel::info,
                                              ClickEventMessage(u"p"_qs, u"e"_qs, u"k"_qs))));
  platform->fail = false;
  for (int i = 0; i < 3; ++i) {
    const auto info = QCoro::waitFor(BasicInfo::gene(u"prod"_qs, StatisticType::click, StatisticLevel::info,
                                                     ClickEventMessage(u"p"_qs, u"e"_qs, u"k"_qs)));
    ASSERT_TRUE(info);
  }
  EXPECT_EQ(platform->asked, 1 + 2) << "the failed ask, then package and computer once: no platform call per record";
  EXPECT_EQ(RecordContext::shared().facts()->packageName, u"com.torvane.qorvi"_qs);
  EXPECT_EQ(RecordContext::shared().facts()->osVersion, u"Debian GNU/Linux 12"_qs);
  EXPECT_EQ(RecordContext::shared().facts()->device, u"a1b2"_qs);
}

TEST(StatisticRecords, MaskingByLength) {
  const std::pair<QString, QString> rows[] = {
      {u""_qs, u""_qs},
      {u"a"_qs, u"****"_qs},
      {u"abcd"_qs, u"****"_qs},
      {u"abcde"_qs, u"****bcde"_qs},
      {u"0123456789"_qs, u"****6789"_qs},
      {u"13812345678"_qs, u"138****5678"_qs},
      {u"abcdefghijklmnopqrstuvwxy"_qs, u"abc****vwxy"_qs},
      {u"abcdefghijklmnopqrstuvwxyz"_qs, u"abcdefgh****stuvwxyz"_qs},
  };
  for (const auto& [in, out] : rows) EXPECT_EQ(UserInfo::maskString(in), out) << in.toStdString();
  const Json user = UserInfo{u"42"_qs, u"13812345678"_qs, u"abcdefghijklmnopqrst"_qs, {}, {}, true, u"HKD"_qs}.toMap();
  EXPECT_EQ(json::dump(user),
            R"({"uid":"42","userSession":"abc****qrst","tradeAccount":null,"tradeSession":null,"phoneNumber":"138****5678","isPrivateMode":"true","currencyType":"HKD"})");
}

TEST(StatisticRecords, TypesByExactWireName) {
  EXPECT_EQ(StatisticTypeHelper::fromString(u"Click"_qs), StatisticType::unknown);
  EXPECT_EQ(StatisticTypeHelper::fromString(u""_qs), StatisticType::unknown);
  EXPECT_EQ(StatisticTypeHelper::fromString(u"qr_scan"_qs), StatisticType::qrScan);
  EXPECT_EQ(static_cast<int>(StatisticType::qrScan), 7);
  for (int i = 0; i <= static_cast<int>(StatisticType::unknown); ++i) {
    const auto type = static_cast<StatisticType>(i);
    EXPECT_EQ(StatisticTypeHelper::fromString(wireName(type)), type);
  }
  EXPECT_EQ(textForm(StatisticPriority::anytime), u"StatisticPriority.anytime"_qs);
  EXPECT_EQ(textForm(StatisticType::click), u"StatisticType.click"_qs);
}

TEST(StatisticRecords, ContentHashSortsKeysAndWritesPlainValues) {
  EXPECT_EQ(BasicInfo::getMd5(Json{{"page", "p"}, {"element", "e"}, {"key", "k"}}), u"54f3b938160f783736d33888efcfbc76"_qs);
  // Equal details hash alike whatever their order; numbers keep their text form.
  EXPECT_EQ(BasicInfo::getMd5(Json{{"b", 1.0}, {"a", nullptr}}), BasicInfo::getMd5(Json{{"a", nullptr}, {"b", 1.0}}));
  EXPECT_NE(BasicInfo::getMd5(Json{{"b", 1.0}}), BasicInfo::getMd5(Json{{"b", 1}}));
}
