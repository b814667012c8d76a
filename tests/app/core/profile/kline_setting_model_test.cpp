// The chart settings record: its stored form, equality and hash, the
// indicators a chart computes, the preference handle with its distinct
// stream, and damaged stored values.
#include "app/core/profile/kline_setting_model.h"
#include "app/core/profile/kline_setting_preference.h"
#include "app_core/log/qorv_log.h"
#include "storage/preferences.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::profile;
using CI = ChartIndex;

KLineSettingModel decoded(const char* text) {
  auto result = KLineSettingModel::fromJsonText(QString::fromUtf8(text));
  EXPECT_TRUE(result.ok()) << text << ": " << (result.ok() ? "" : result.error().toStdString());
  return result.ok() ? *result : KLineSettingModel();
}

TEST(KLineSettingModel, EnumerationsKeepTheirOrderAndTextForm) {
  EXPECT_EQ(utils::enumCount<KLineType>(), 18u);
  EXPECT_EQ(utils::enumCount<ChartIndex>(), 12u);
  EXPECT_EQ(utils::enumIndex(KLineType::fiveDay), 4);
  EXPECT_EQ(utils::enumIndex(ChartIndex::amount), 11);
  EXPECT_EQ(utils::enumText(KLineType::dayKLine), QStringLiteral("KLineType.dayKLine"));
  EXPECT_EQ(utils::enumText(LineType::mountain), QStringLiteral("LineType.mountain"));
  for (const KLineType t : utils::enumValues<KLineType>()) {
    EXPECT_EQ(isTimeSharing(t), utils::enumIndex(t) < 4) << utils::enumName(t);
  }
}

TEST(KLineSettingModel, EmptyObjectIsTheDefaultRecordWrittenWithBothOptionalKeysNull) {
  const KLineSettingModel empty = decoded("{}");
  EXPECT_EQ(empty, KLineSettingModel());
  EXPECT_FALSE(empty.lastPeriodKLineType);
  EXPECT_EQ(json::dump(empty.toJson()),
            R"({"views":["preClose","currentPrice","lowAndHigh"],"restoration":"no","lineType":"filled",)"
            R"("kLineType":"timeSharing","lastPeriodKLineType":null,"usMarketDefaultPhasedKLineType":"inTimeSharing",)"
            R"("portraitDefaultKLineType":"minute5","landscapeDefaultKLineType":null,"timeSharingIndices":["amount"],)"
            R"("kLineMainIndices":["ma"],"kLineSecondaryIndices":["amount"],"crossLine":[]})");
}

TEST(KLineSettingModel, EveryFieldSetRoundTripsWithTheLastPeriod) {
  const KLineSettingModel full({.views = std::vector<KLineView>{KLineView::lowAndHigh},
                                .restoration = Restoration::post,
                                .lineType = LineType::mountain,
                                .kLineType = KLineType::minute15,
                                .lastPeriodKLineType = KLineType::weekKLine,
                                .usMarketDefaultPhasedKLineType = KLineType::postTimeSharing,
                                .portraitDefaultKLineType = KLineType::minute240,
                                .landscapeDefaultKLineType = KLineType::yearKLine,
                                .timeSharingIndices = std::vector<CI>{CI::kdj, CI::rsi},
                                .kLineMainIndices = std::vector<CI>{},
                                .kLineSecondaryIndices = std::vector<CI>{CI::obv, CI::wr},
                                .crossLine = std::vector<CrossLine>{CrossLine::longPressFixed}});
  const auto back = KLineSettingModel::fromJson(full.toJson());
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(*back, full);
  EXPECT_EQ(back->lastPeriodKLineType, KLineType::weekKLine);
  EXPECT_EQ(back->landscapeDefaultKLineType, KLineType::yearKLine);
  EXPECT_TRUE(back->kLineMainIndices.empty());
}

TEST(KLineSettingModel, CopyWithKeepsWhatIsNotGivenIncludingTheOptionalPeriods) {
  const KLineSettingModel base({.lastPeriodKLineType = KLineType::monthKLine,
                                .landscapeDefaultKLineType = KLineType::minute60,
                                .crossLine = std::vector<CrossLine>{CrossLine::followGesture}});
  const KLineSettingModel next = base.copyWith({.kLineType = KLineType::dayKLine});
  EXPECT_EQ(next.kLineType, KLineType::dayKLine);
  EXPECT_EQ(next.lastPeriodKLineType, KLineType::monthKLine);
  EXPECT_EQ(next.landscapeDefaultKLineType, KLineType::minute60);
  EXPECT_EQ(next.crossLine, base.crossLine);
  EXPECT_EQ(next.copyWith({.kLineType = KLineType::timeSharing}), base);
}

TEST(KLineSettingModel, EqualityAndHashLeaveOutTheLastPeriodOnly) {
  const KLineSettingModel a({.lastPeriodKLineType = KLineType::dayKLine});
  const KLineSettingModel b({.lastPeriodKLineType = KLineType::minute});
  EXPECT_EQ(a, b);
  EXPECT_EQ(qHash(a), qHash(b));
  // Built apart with the same lists: equal, same hash.
  const KLineSettingModel c({.kLineSecondaryIndices = std::vector<CI>{CI::kdj, CI::macd}});
  const KLineSettingModel d({.kLineSecondaryIndices = std::vector<CI>{CI::kdj, CI::macd}});
  EXPECT_EQ(c, d);
  EXPECT_EQ(qHash(c), qHash(d));
  // Order counts, and each compared field does.
  EXPECT_NE(c, KLineSettingModel({.kLineSecondaryIndices = std::vector<CI>{CI::macd, CI::kdj}}));
  EXPECT_NE(a, KLineSettingModel({.landscapeDefaultKLineType = KLineType::dayKLine}));
  EXPECT_NE(qHash(a), qHash(KLineSettingModel({.landscapeDefaultKLineType = KLineType::dayKLine})));
  EXPECT_NE(a, KLineSettingModel({.usMarketDefaultPhasedKLineType = KLineType::preTimeSharing}));
  EXPECT_NE(a, KLineSettingModel({.crossLine = std::vector<CrossLine>{CrossLine::followGesture}}));
}

TEST(KLineSettingModel, IndicatorsTable) {
  struct Case {
    KLineSettingModel settings;
    std::vector<CI> expected;
  };
  const Case cases[] = {
      {KLineSettingModel({.kLineType = KLineType::dayKLine}), {CI::ma, CI::amount, CI::mavol}},
      {KLineSettingModel({.kLineType = KLineType::timeSharing}), {CI::amount}},
      {KLineSettingModel({.kLineType = KLineType::fiveDay}), {CI::amount}},
      {KLineSettingModel({.kLineType = KLineType::preTimeSharing,
                          .timeSharingIndices = std::vector<CI>{CI::kdj, CI::kdj, CI::rsi}}),
       {CI::kdj, CI::rsi}},
      // No second mavol when the secondary list holds it already.
      {KLineSettingModel({.kLineType = KLineType::minute,
                          .kLineSecondaryIndices = std::vector<CI>{CI::mavol, CI::amount}}),
       {CI::ma, CI::mavol, CI::amount}},
      {KLineSettingModel({.kLineType = KLineType::weekKLine,
                          .kLineMainIndices = std::vector<CI>{},
                          .kLineSecondaryIndices = std::vector<CI>{CI::macd}}),
       {CI::macd}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(utils::enumName(c.settings.kLineType));
    EXPECT_EQ(c.settings.indicators(), c.expected);
  }
}

TEST(KLineSettingModel, DecodingTable) {
  struct Case {
    const char* stored;
    // Empty: decodes; else the failure names this.
    const char* failureNames;
  };
  const Case cases[] = {
      {R"({"kLineType":null})", ""},
      {R"({"views":null,"crossLine":null,"lastPeriodKLineType":null})", ""},
      {R"({"kLineType":"hourKLine"})", "`hourKLine` is not one of the supported values: preTimeSharing, inTimeSharing"},
      {R"({"kLineMainIndices":["ma",null]})", "`null` is not one of the supported values: ma, boll, ema"},
      {R"({"crossLine":["sideways"]})", "\"crossLine\": `sideways`"},
      {R"({"restoration":2})", "`2` is not one of the supported values: pre, post, no"},
      {R"({"views":"preClose"})", "\"views\": `preClose`"},
      {R"([1,2])", "not an object"},
      {"not json", "not JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    const auto result = KLineSettingModel::fromJsonText(QString::fromUtf8(c.stored));
    if (*c.failureNames == '\0') {
      ASSERT_TRUE(result.ok()) << result.error().toStdString();
      EXPECT_EQ(*result, KLineSettingModel());
      EXPECT_EQ(result->kLineType, KLineType::timeSharing);
    } else {
      ASSERT_FALSE(result.ok());
      EXPECT_TRUE(result.error().contains(QString::fromUtf8(c.failureNames))) << result.error().toStdString();
    }
  }
}

struct SettingStore {
  test::TempDir dir;
  std::shared_ptr<storage::Preferences> prefs = storage::Preferences::open(dir.file("prefs.db")).value();
};

// Collects the warnings logged while it lives.
struct Warnings {
  std::vector<QString> lines;
  Warnings() {
    app_core::QORVLog::logger().setFilter([](app_core::LogLevel) { return true; });
    app_core::QORVLog::logger().setOutput([this](app_core::LogLevel level, const QString& line) {
      if (level == app_core::LogLevel::warning) lines.push_back(line);
    });
  }
  ~Warnings() { app_core::QORVLog::logger().reset(); }
};

TEST(KLineSettingPreference, StoresJsonTextAndStreamsDistinctRecords) {
  SettingStore s;
  KLineSettingPreference pref(s.prefs);
  EXPECT_EQ(pref.value(), KLineSettingModel());
  std::vector<KLineSettingModel> seen;
  auto sub = pref.stream().listen([&](const KLineSettingModel& m) { seen.push_back(m); });
  ASSERT_EQ(seen.size(), 1u);

  const KLineSettingModel day = pref.value().copyWith({.kLineType = KLineType::dayKLine});
  ASSERT_TRUE(pref.setValue(day));
  ASSERT_EQ(seen.size(), 2u);
  // Only the last period differs: kept, not delivered.
  const KLineSettingModel remembered = day.copyWith({.lastPeriodKLineType = KLineType::dayKLine});
  ASSERT_TRUE(pref.setValue(remembered));
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(pref.value().lastPeriodKLineType, KLineType::dayKLine);
  s.prefs->flush();
  EXPECT_EQ(s.prefs->getString(KLineSettingPreference::kKey), json::toQString(remembered.toJson()));

  // A later listener starts at the latest value; a new handle reads it back.
  std::vector<KLineSettingModel> late;
  auto lateSub = pref.stream().listen([&](const KLineSettingModel& m) { late.push_back(m); });
  EXPECT_EQ(late, std::vector<KLineSettingModel>{day});
  KLineSettingPreference reopened(s.prefs);
  EXPECT_EQ(reopened.value(), remembered);
  EXPECT_EQ(reopened.value().lastPeriodKLineType, KLineType::dayKLine);
}

TEST(KLineSettingPreference, DamagedStoredTextGivesTheDefaultsOneWarningAndStaysUntilTheNextWrite) {
  Warnings warnings;
  SettingStore s;
  ASSERT_TRUE(s.prefs->setString(KLineSettingPreference::kKey, QStringLiteral("{not json")).ok());
  KLineSettingPreference pref(s.prefs);
  EXPECT_EQ(pref.value(), KLineSettingModel());
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_TRUE(warnings.lines[0].contains(QStringLiteral("quotes.klineSetting")));
  EXPECT_EQ(s.prefs->getString(KLineSettingPreference::kKey), QStringLiteral("{not json"));

  // Another window writes an unknown name: the defaults again, one more warning naming it.
  std::vector<KLineSettingModel> seen;
  auto sub = pref.stream().listen([&](const KLineSettingModel& m) { seen.push_back(m); });
  ASSERT_TRUE(s.prefs->setString(KLineSettingPreference::kKey,
                                 QStringLiteral(R"({"kLineType":"dayKLine","lineType":"dotted"})"))
                  .ok());
  ASSERT_TRUE(test::waitUntil([&] { return warnings.lines.size() == 2; }));
  EXPECT_TRUE(warnings.lines[1].contains(QStringLiteral("`dotted`")));
  EXPECT_EQ(pref.value(), KLineSettingModel());
  EXPECT_EQ(seen.size(), 1u);  // the defaults still: nothing new delivered
  EXPECT_TRUE(KLineSettingPreference(s.prefs).value() == KLineSettingModel());
  EXPECT_EQ(warnings.lines.size(), 3u);  // a second handle reads it afresh

  // A good value written by another window arrives.
  const KLineSettingModel week({.kLineType = KLineType::weekKLine});
  ASSERT_TRUE(s.prefs->setString(KLineSettingPreference::kKey, json::toQString(week.toJson())).ok());
  ASSERT_TRUE(test::waitUntil([&] { return seen.size() == 2; }));
  EXPECT_EQ(seen.back(), week);
}

TEST(KLineSettingPreference, LastValueServesDefaultsUntilAttached) {
  KLineSettingPreference::detach();
  EXPECT_EQ(KLineSettingPreference::lastValue(), KLineSettingModel());
  SettingStore s;
  const KLineSettingModel minute({.kLineType = KLineType::minute});
  ASSERT_TRUE(s.prefs->setString(KLineSettingPreference::kKey, json::toQString(minute.toJson())).ok());
  int attached = 0;
  QObject::connect(&KLineSettingPreference::attachments(), &KLineSettingAttachments::attached, [&] { ++attached; });
  KLineSettingPreference::attach(s.prefs);
  EXPECT_EQ(attached, 1);
  EXPECT_EQ(KLineSettingPreference::lastValue(), minute);
  KLineSettingPreference::detach();
}

}  // namespace
