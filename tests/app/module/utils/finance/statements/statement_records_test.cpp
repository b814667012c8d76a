// The three statement records: the strict kinds of their fields (with integer
// amounts read as amounts), the two renamed keys, case-sensitive keys, the
// report date, and a full round trip of every key.
#include "app/module/utils/finance/statements/balance.h"
#include "app/module/utils/finance/statements/cash.h"
#include "app/module/utils/finance/statements/income.h"

#include <gtest/gtest.h>

namespace qorvi::module::finance {
namespace {

template <class R>
R decode(const char* text) {
  return R::fromJson(*json::parse(std::string(text)));
}

template <class R>
bool decodes(const Json& element) {
  try {
    (void)R::fromJson(element);
    return true;
  } catch (const StatementDecodeError&) {
    return false;
  }
}

// One amount field of each record.
template <class R>
const char* amountKey() {
  if constexpr (std::is_same_v<R, Cash>) return "netCashFromOperating";
  else if constexpr (std::is_same_v<R, Balance>) return "totalAssets";
  else return "operatingIncome";
}

template <class R>
class StatementRecordKinds : public ::testing::Test {};
using Records = ::testing::Types<Cash, Balance, Income>;
TYPED_TEST_SUITE(StatementRecordKinds, Records);

TYPED_TEST(StatementRecordKinds, FieldKindsFollowTheirRules) {
  using R = TypeParam;
  struct Case {
    const char* element;
    bool decodes;
  };
  const Case cases[] = {
      {R"({"reportDate": "2023-06-30", "totalAssets": 1234.0})", true},
      {R"({"reportDate": "2023-06-30", "totalAssets": 1.5E9})", true},
      // Another service version writes whole amounts without ".0": still that amount.
      {R"({"reportDate": "2023-06-30", "totalAssets": 1234})", true},
      {R"({"reportDate": "2023-06-30", "totalAssets": "1234"})", false},
      {R"({"reportDate": "2023-06-30", "totalAssets": true})", false},
      {R"({"reportDate": "2023-06-30", "totalAssets": null})", true},
      {R"({"reportDate": "2023-06-30", "coverMonths": 12})", true},
      {R"({"reportDate": "2023-06-30", "coverMonths": 12.0})", false},
      {R"({"reportDate": "2023-06-30", "coverMonths": "12"})", false},
      {R"({"reportDate": "2023-06-30", "symbol": 700})", false},
      {R"({"reportDate": "2023-06-30", "currency": null})", true},
      {R"({"reportDate": "2023-06-30 00:00:00"})", true},
      {R"({"reportDate": "2023-06-30T00:00:00"})", true},
      {R"({"reportDate": "2023-13-01"})", false},
      {R"({"reportDate": "2023-02-30"})", false},
      {R"({"reportDate": "30/06/2023"})", false},
      {R"({"reportDate": 20230630})", false},
      {R"({"reportDate": null})", false},
      {R"({"totalAssets": 1.0})", false},
      {R"([1, 2])", false},
  };
  for (const Case& c : cases) {
    Json element = *json::parse(std::string(c.element));
    if (element.is_object() && element.contains("totalAssets")) {
      element[amountKey<R>()] = element["totalAssets"];
      if (std::string_view(amountKey<R>()) != "totalAssets") element.erase("totalAssets");
    }
    EXPECT_EQ(decodes<R>(element), c.decodes) << c.element;
  }
}

TYPED_TEST(StatementRecordKinds, IntegerAmountKeepsItsDigitsAndTheDateItsDay) {
  using R = TypeParam;
  const R r = decode<R>(R"({"reportDate": "2023-06-30 00:00:00", "rateHKD": 7, "coverMonths": 6, "unknown": "x"})");
  EXPECT_EQ(r.reportDate, QDate(2023, 6, 30));
  EXPECT_EQ(r.coverMonths, 6);
  const Json back = r.toJson();
  EXPECT_EQ(back["reportDate"], "2023-06-30");
  EXPECT_EQ(back["rateHKD"], 7.0);
  EXPECT_TRUE(back["rateHKD"].is_number_float());
  EXPECT_FALSE(back.contains("unknown"));
}

TYPED_TEST(StatementRecordKinds, BlankRecordWritesEveryKeyAsNull) {
  using R = TypeParam;
  const Json blank = R{}.toJson();
  const std::size_t expected = std::is_same_v<R, Cash> ? 113 : std::is_same_v<R, Balance> ? 323 : 194;
  EXPECT_EQ(blank.size(), expected);
  EXPECT_EQ(R::jsonKeys().size(), expected);
  for (const auto& [key, value] : blank.items()) EXPECT_TRUE(value.is_null()) << key;
}

TYPED_TEST(StatementRecordKinds, OnlyReportDateDecodesToAnOtherwiseBlankRecord) {
  using R = TypeParam;
  R expected;
  expected.reportDate = QDate(2023, 6, 30);
  EXPECT_EQ(decode<R>(R"({"reportDate": "2023-06-30"})"), expected);
}

TYPED_TEST(StatementRecordKinds, EveryFieldRoundTrips) {
  using R = TypeParam;
  // A value per key by its kind in the blank encoding's order.
  Json full = Json::object();
  int n = 0;
  for (const std::string_view key : R::jsonKeys()) {
    const std::string k(key);
    ++n;
    if (k == "reportDate") full[k] = "0987-01-05";
    else if (k == "coverMonths") full[k] = 9;
    else if (k == "auditorsOpinion") full[k] = Json{{"opinion", "unqualified"}, {"pages", 3}};
    else if (k == "symbol" || k == "secName" || k == "reportType" || k == "reportKind" || k == "currency" ||
             k == "originalCurrency")
      full[k] = "text-" + std::to_string(n);
    else full[k] = n + 0.25;
  }
  const R decoded = R::fromJson(full);
  const Json again = decoded.toJson();
  ASSERT_EQ(again.size(), full.size());
  for (const auto& [key, value] : full.items()) EXPECT_EQ(again[key], value) << key;
  EXPECT_EQ(R::fromJson(again), decoded);
  EXPECT_EQ(again["reportDate"], "0987-01-05");
}

TEST(StatementRecordKeys, RenamedAndCaseSensitiveKeys) {
  const Cash cash = decode<Cash>(R"({"reportDate": "2023-06-30", "rateHKD": 7.8, "rateHkd": 1.5,
                                     "netIncomeCashFlow": 1.0, "netIncomeCashFlowYoY": 2.0,
                                     "auditorsOpinion": "qualified"})");
  EXPECT_EQ(cash.rateHkd, 7.8);
  EXPECT_EQ(cash.netIncomeCashFlow, 1.0);
  EXPECT_EQ(cash.netIncomeCashFlowYoY, 2.0);
  EXPECT_EQ(cash.auditorsOpinion, Json("qualified"));
  EXPECT_EQ(cash.toJson()["rateHKD"], 7.8);
  EXPECT_FALSE(cash.toJson().contains("rateHkd"));

  const Income income = decode<Income>(R"({"reportDate": "2023-06-30", "basicEPSYoY": 4.0, "basicEpsYoY": 9.0})");
  EXPECT_EQ(income.basicEpsYoY, 4.0);
  EXPECT_EQ(income.toJson()["basicEPSYoY"], 4.0);
  EXPECT_FALSE(income.toJson().contains("basicEpsYoY"));

  // A capitalised key fills its field; its lower-case spelling is another key.
  const Balance balance = decode<Balance>(
      R"({"reportDate": "2023-06-30", "InterestsEntitiesAssociates": 5.0, "interestsEntitiesAssociates": 6.0,
          "sbutotalCashInFina": 7.0, "subtotalCashInFina": 8.0})");
  EXPECT_EQ(balance.InterestsEntitiesAssociates, 5.0);
  EXPECT_EQ(balance.sbutotalCashInFina, 7.0);
  const Balance lower = decode<Balance>(R"({"reportDate": "2023-06-30", "interestsEntitiesAssociates": 6.0})");
  EXPECT_FALSE(lower.InterestsEntitiesAssociates.has_value());
  EXPECT_EQ(balance.toJson()["rateHKD"], nullptr);
}

TEST(StatementRecordKeys, ZonedDateKeepsItsUtcDay) {
  EXPECT_EQ(decode<Income>(R"({"reportDate": "2023-06-30T20:00:00-08:00"})").reportDate, QDate(2023, 7, 1));
  EXPECT_EQ(decode<Income>(R"({"reportDate": "2023-06-30T00:00:00Z"})").reportDate, QDate(2023, 6, 30));
}

}  // namespace
}  // namespace qorvi::module::finance
