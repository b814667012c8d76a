#include "../http/quote_sim_fixture.h"
#include "app/config/settings.h"
#include "app/core/utils/request/broker_request.h"
#include "app/quote/fund/fund_service.h"

#include <gtest/gtest.h>

namespace qorvi::quote::test {
namespace {

class FundServiceTest : public QuoteSimFixture {
protected:
  void SetUp() override {
    QuoteSimFixture::SetUp();
    core::RequestManager::reset();
  }
  void TearDown() override {
    core::RequestManager::reset();
    QuoteSimFixture::TearDown();
  }
};

TEST(FundModelJson, NullAndMissingFiguresStayAbsent) {
  const auto m = FundModel::fromJson(Json{{"dayEndNAV", nullptr}, {"navChange", "1.5"}, {"return1Day", true}, {"return1Week", Json::array()},
                                          {"isin", "HK1"}, {"currency", 5}, {"fundName", "ignored"}, {"fundNameHans", "简"}});
  EXPECT_FALSE(m->dayEndNav.has_value());
  EXPECT_FALSE(m->return1Mth.has_value());
  EXPECT_EQ(m->navChange, 1.5);
  EXPECT_EQ(m->return1Day, 1.0);
  EXPECT_EQ(m->return1Week, 0.0);
  EXPECT_EQ(m->currency, "5");
  EXPECT_EQ(m->fundName, "简");
  EXPECT_EQ(m->assetId(), "HK1.5");
}

TEST(FundModelJson, EmptyAndNamesAndRecords) {
  EXPECT_EQ(FundModel::empty("HK1")->assetId(), "HK1.");
  EXPECT_EQ(FundModel::empty("HK1.a.b")->currency, "");
  const auto m = FundModel::fromJson(Json{{"isin", "HK1"}, {"currency", "HKD"}, {"fundNameHans", "简"}, {"fundNameHant", "繁"},
                                          {"fundNameUS", "ＡＢＣ Fund"}, {"dayEndNAV", 1.25}, {"minimumInitial", 100}});
  EXPECT_EQ(m->displayNameFor("HK"), "繁");
  EXPECT_EQ(m->displayNameFor("US"), "ABC Fund");
  EXPECT_EQ(m->displayNameFor("CN"), "简");
  EXPECT_EQ(m->displayNameFor(""), "简");
  // Across windows and through the disk record, everything is kept.
  const auto back = FundModel::fromJson(m->toJson());
  EXPECT_EQ(back->toJson(), m->toJson());
  const auto read = FundModelAdapter::read(FundModelAdapter::write(*m));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->toJson(), m->toJson());
  EXPECT_EQ(FundModelAdapter::read(FundModelAdapter::write(*m).left(10)), nullptr);
}

TEST_F(FundServiceTest, OneRecordPerIsinAndCurrencyCaseIsFolded) {
  FundService service(config::Settings::baseUrl());
  const auto models = wait(service.fetchFundModel({"HK0000447943.hkd", "HK0000447943.usd", "LU0011963245.USD"}));
  ASSERT_EQ(models.size(), 3u);
  const Json body = onlyBody(FundService::kPerformancePath);
  EXPECT_EQ(body["isins"], Json::array({"HK0000447943", "HK0000447943", "LU0011963245"}));
  EXPECT_EQ(models[0]->dayEndNav, 10.2345);
  EXPECT_EQ(models[1]->dayEndNav, 10.2345);
  EXPECT_FALSE(models[0]->return3Yr.has_value());  // not in the record: no figure, not 0
  // The upper-case id is cached under its lower-case form, the same object.
  EXPECT_EQ(service.getFundMode({"lu0011963245.usd"})[0], models[2]);
  EXPECT_TRUE(service.hasFundModel("LU0011963245.usd"));
  EXPECT_FALSE(service.hasFundModel("XX.hkd"));
  (void)service.getFundMode({"XX.hkd"});
  EXPECT_FALSE(service.hasFundModel("XX.hkd"));  // a placeholder has no name
}

TEST_F(FundServiceTest, RefreshAnnouncesAndFailuresKeepTheModels) {
  FundService service(config::Settings::baseUrl());
  const auto held = service.getFundMode({"HK0000447943.hkd"})[0];
  int changes = 0;
  QObject::connect(held.get(), &FundModel::changed, [&changes] { ++changes; });
  (void)wait(service.fetchFundModel({"HK0000447943.hkd"}));
  EXPECT_EQ(changes, 1);
  sim->enqueue(FundService::kPerformancePath, sim::HttpReply::raw(500));
  const auto again = wait(service.fetchFundModel({"HK0000447943.hkd"}));
  EXPECT_EQ(again[0], held);
  EXPECT_EQ(changes, 1);
}

TEST_F(FundServiceTest, HeldModelOutlivesTheMemoryBound) {
  FundService service(config::Settings::baseUrl());
  const auto held = service.getFundMode({"HELD.hkd"})[0];
  QStringList others;
  for (int i = 0; i < 2 * FundCache::kCapacity; ++i) others.append(QStringLiteral("F%1.hkd").arg(i));
  (void)service.getFundMode(others);
  EXPECT_EQ(service.getFundMode({"held.hkd"})[0], held);
}

}  // namespace
}  // namespace qorvi::quote::test
