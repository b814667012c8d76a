// The company-data summary ("/summary/basic/v1") of the book's derivatives: a
// call and a put warrant, a bull and a bear contract and an inline warrant
// each answer the fields their profile page shows, consistent with the book.
#include "simulator/company_data_book.h"
#include "simulator/market_book.h"
#include "simulator/simulator_fixture.h"
#include "simulator/universe.h"
#include "clock/fake_clock.h"

#include <QDate>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace qorvi::sim {
namespace {

class SummaryKindsTest : public SimulatorFixture {
protected:
  Json summaryOf(const QString& symbol) {
    const Json envelope = postJson(request(Service::api, QLatin1String(kSummaryBasicPath)),
                                   Json{{"symbol", symbol.toStdString()}});
    EXPECT_EQ(envelope.value("code", Json()), "0") << envelope.dump();
    return envelope.value("result", Json::object()).value("data", Json());
  }
  const BookWarrant* firstOf(const char* type) const {
    for (const BookWarrant& w : sim->universe().book().warrants()) {
      if (w.type == QLatin1String(type)) return &w;
    }
    return nullptr;
  }

  clock::FakeClock clock{QDateTime(QDate(2026, 3, 27), QTime(10, 0), QTimeZone("Asia/Hong_Kong"))};
  clock::ScopedDefaultClock scoped{clock};
};

QDate dateOf(const Json& info, const char* key) {
  return info.contains(key) && info[key].is_string()
             ? QDate::fromString(QString::fromStdString(info[key].get<std::string>()), Qt::ISODate)
             : QDate();
}

TEST_F(SummaryKindsTest, EachKindOfDerivativeAnswersTheFieldsOfItsPage) {
  struct Case {
    const char* type;
    const char* flagKey;  // the field that tells the page the kind
    const char* flag;
    std::vector<const char*> prices;  // the price fields of its rows
  };
  const Case cases[] = {
      {"DC", "putCallInlineFlag", "C", {"strikePrice"}},
      {"DP", "putCallInlineFlag", "P", {"strikePrice"}},
      {"BU", "bullBearFlag", "C", {"strikePrice", "callPrice"}},
      {"BE", "bullBearFlag", "P", {"strikePrice", "callPrice"}},
      {"IL", "putCallInlineFlag", "I", {"upperStrikePrice", "lowerStrikePrice"}},
  };
  const QDate today(2026, 3, 27);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const BookWarrant* w = firstOf(c.type);
    ASSERT_NE(w, nullptr);
    const Json list = summaryOf(w->symbol);
    ASSERT_TRUE(list.is_array());
    ASSERT_EQ(list.size(), 1u);
    const Json& info = list[0];
    EXPECT_EQ(info.value("symbol", ""), w->symbol.toStdString());
    EXPECT_EQ(info.value(c.flagKey, ""), c.flag);
    for (const char* key : {"cnName", "underlyingName", "warrantIssuerName", "underlyingSymbol"}) {
      EXPECT_TRUE(info.contains(key) && info[key].is_string() && !info[key].get<std::string>().empty()) << key;
    }
    EXPECT_EQ(info.value("underlyingSymbol", ""), w->underlying.toStdString());
    for (const char* key : c.prices) {
      EXPECT_TRUE(info.contains(key) && info[key].is_number() && info[key].get<double>() > 0) << key;
    }
    if (std::string(c.type) == "IL") {
      EXPECT_GT(info.value("upperStrikePrice", 0.0), info.value("lowerStrikePrice", 0.0));
    }
    if (std::string(c.type) == "BU") EXPECT_GT(info.value("callPrice", 0.0), info.value("strikePrice", 0.0));
    if (std::string(c.type) == "BE") EXPECT_LT(info.value("callPrice", 0.0), info.value("strikePrice", 0.0));
    EXPECT_GT(info.value("entitlementRatio", 0.0), 0.0);
    EXPECT_GT(info.value("totalIssuedQuantity", 0.0), 0.0);
    // Listed, last traded and matured in that order; the days left count from today.
    const QDate listed = dateOf(info, "derivativesLastListingDate");
    const QDate lastDeal = dateOf(info, "derivativesLastDealingDate");
    const QDate maturity = dateOf(info, "derivativesMaturityDate");
    ASSERT_TRUE(listed.isValid() && lastDeal.isValid() && maturity.isValid()) << info.dump();
    EXPECT_EQ(maturity, w->maturity);
    EXPECT_LT(listed, lastDeal);
    EXPECT_LT(lastDeal, maturity);
    EXPECT_EQ(info.value("remainingDays", -1), std::max<qint64>(0, today.daysTo(maturity)));
  }
  // A plain stock has no such summary; the funds keep theirs.
  EXPECT_TRUE(summaryOf(QStringLiteral("00700.hk")).empty());
  EXPECT_EQ(summaryOf(QStringLiteral("02800.hk")).at(0).value("etfName", ""), "盈富基金");
}

}  // namespace
}  // namespace qorvi::sim
