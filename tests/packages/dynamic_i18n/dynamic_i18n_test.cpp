#include "dynamic_i18n/language_manager.h"
#include "dynamic_i18n/multi_language_model_adapter.h"
#include "storage/store.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::dynamic_i18n;

namespace {

MultiLanguageModel model() {
  return MultiLanguageModel{u"00700.hk"_qs, u"腾讯控股"_qs, u"騰訊控股"_qs, u"1"_qs, u"TENCENT"_qs};
}

class FakeManager final : public BaseLanguageManager {
public:
  using BaseLanguageManager::BaseLanguageManager;
  std::optional<Json> response;
  std::optional<qint64> askedWith;
  int statistics = 0;

protected:
  QCoro::Task<std::optional<Json>> fetchAssetName(std::optional<qint64> t) override {
    askedWith = t;
    co_return response;
  }
  void statisticEvent() override { ++statistics; }
};

void run(QCoro::Task<void> task) {
  bool done = false;
  auto wrapper = [&]() -> QCoro::Task<void> {
    co_await task;
    done = true;
  };
  auto t = wrapper();
  ASSERT_TRUE(test::waitUntil([&] { return done; }, 5000));
}

}  // namespace

TEST(MultiLanguageModelAdapter, RecordRoundTripAndLayout) {
  const QByteArray bytes = MultiLanguageModelAdapter::write(model());
  ASSERT_GE(bytes.size(), 2);
  EXPECT_EQ(bytes[0], 5);
  EXPECT_EQ(bytes[1], 0);
  EXPECT_EQ(MultiLanguageModelAdapter::read(bytes), model());
  MultiLanguageModel partial = model();
  partial.type.reset();
  EXPECT_EQ(MultiLanguageModelAdapter::read(MultiLanguageModelAdapter::write(partial)), partial);
  EXPECT_EQ(MultiLanguageModelAdapter().hashCode(), MultiLanguageModelAdapter().hashCode());
}

TEST(MultiLanguageModelAdapter, CorruptRecordsAreDropped) {
  const QByteArray good = MultiLanguageModelAdapter::write(model());
  QByteArray moreFields = good;
  moreFields[0] = char(200);  // the count promises fields the record does not hold
  QByteArray longText = good;
  longText[3] = char(0x7f);  // the first text claims a length beyond the record
  QByteArray badTag = good;
  badTag[2] = char(9);
  const QByteArray cases[] = {QByteArray(), good.left(good.size() - 1), moreFields, longText, badTag, good + "x"};
  for (const QByteArray& b : cases) {
    EXPECT_FALSE(MultiLanguageModelAdapter::read(b).has_value()) << b.toHex().toStdString();
  }
  // A record with an extra field number keeps the five it knows.
  QByteArray extra = good;
  extra[0] = char(6);
  extra.append(char(9));
  extra.append(char(MultiLanguageModelAdapter::kNullTag));
  EXPECT_EQ(MultiLanguageModelAdapter::read(extra), model());
}

TEST(MultiLanguageModel, JsonAndNames) {
  const MultiLanguageModel m =
      MultiLanguageModel::fromJson(Json{{"code", "00700.HK"}, {"hans", 1}, {"hant", true}, {"us", 2.5}});
  EXPECT_EQ(m.code, u"00700.hk"_qs);
  EXPECT_EQ(m.hans, u"1"_qs);
  EXPECT_EQ(m.hant, u"true"_qs);
  EXPECT_EQ(m.type, QString());
  EXPECT_EQ(m.us, u"2.5"_qs);
  EXPECT_EQ(MultiLanguageModel::fromJson(Json()).code, QString());
  // Containers and null read as empty texts, other keys are skipped, and of
  // two members of one name the first counts, as a look-up finds it.
  Json odd = Json{{"x", "skip"}, {"hans", {{"a", 1}}}, {"hant", Json::array({"t"})}, {"us", nullptr}, {"code", "A.HK"}};
  odd.get_ref<Json::object_t&>().Json::object_t::Container::emplace_back("code", "second");
  const MultiLanguageModel o = MultiLanguageModel::fromJson(odd);
  EXPECT_EQ(o, (MultiLanguageModel{u"a.hk"_qs, QString(), QString(), QString(), QString()}));
  EXPECT_TRUE(o.type && o.us) << "absent and null fields are empty texts, not absent";
  EXPECT_EQ(model().name(u"CN"_qs), u"腾讯控股"_qs);
  EXPECT_EQ(model().name(u"US"_qs), u"TENCENT"_qs);
  EXPECT_EQ(model().name(u"TW"_qs), u"騰訊控股"_qs);
  EXPECT_TRUE(MultiLanguageModel::tombstone(u"00700.hk"_qs).isDeleted());
  EXPECT_EQ(tolerantInt(Json("1736325673653")), 1736325673653);
  EXPECT_EQ(tolerantInt(Json("12.9")), 12);
  EXPECT_EQ(tolerantInt(Json("x")), 0);
  EXPECT_EQ(PreLoadFileLayer::getConfigNameOrNull(u"03056.hk"_qs, u"zh_CN"_qs), u"潘渡宏川创新主题ETF"_qs);
  EXPECT_EQ(PreLoadFileLayer::getConfigNameOrNull(u"03056.HK"_qs, u"zh_CN"_qs), std::nullopt);
  EXPECT_EQ(PreLoadFileLayer::getConfigNameOrNull(u"03056.hk"_qs, u"ja_JP"_qs), std::nullopt);
}

TEST(LanguageManager, PersistentPassAndNewBuild) {
  test::TempDir dir;
  auto store = storage::Store::open(dir.file(u"boxes.db"_qs)).value();
  {
    FakeManager m(store);
    int notified = 0;
    m.listen(&m, [&] { ++notified; });
    m.response = Json{{"timestamp", 1736325679999},
                      {"delete", {"00700.HK"}},
                      {"update", {{"09988.HK", {{"code", "09988.HK"}, {"hans", "阿里巴巴"}}}}}};
    run(m.setup(u"dev_1"_qs));
    EXPECT_EQ(m.askedWith, 1736325673653) << "first run asks with the pre-loaded timestamp";
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(m.statistics, 1);
    const LayerMap layer = m.allPersistenceLayerData();
    ASSERT_TRUE(layer.count(u"00700.hk"_qs));
    EXPECT_EQ(layer.at(u"00700.hk"_qs)->code, u"00700.hk_d_e_l_e_t_e_d"_qs);
    EXPECT_EQ(layer.at(u"09988.hk"_qs)->hans, u"阿里巴巴"_qs);
    ASSERT_TRUE(layer.count(u"appversion"_qs));
    EXPECT_FALSE(layer.at(u"appversion"_qs).has_value());
    EXPECT_FALSE(layer.count(u"timestamp"_qs));
    // A response without timestamp stores nothing and does not notify.
    m.response = Json{{"update", {{"01810.HK", {{"code", "01810.hk"}}}}}};
    run(m.fetchAndHandleData());
    EXPECT_EQ(m.askedWith, 1736325679999);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(m.statistics, 2);
    EXPECT_FALSE(m.allPersistenceLayerData().count(u"01810.hk"_qs));
    // A grey user's changes stay in memory.
    m.response = Json{{"grayUser", true}, {"update", {{"01810.HK", {{"code", "01810.hk"}, {"hans", "小米"}}}}}};
    run(m.fetchAndHandleData());
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(m.tempLayerData().at(u"01810.hk"_qs)->hans, u"小米"_qs);
    EXPECT_FALSE(m.allPersistenceLayerData().count(u"01810.hk"_qs));
    // A grey flag that is not a flag applies nothing.
    m.response = Json{{"grayUser", "yes"}, {"timestamp", 5}, {"update", {{"00001.HK", {{"code", "00001.hk"}}}}}};
    run(m.fetchAndHandleData());
    EXPECT_EQ(notified, 2);
    m.clearTempLayerData();
    EXPECT_TRUE(m.tempLayerData().empty());
    m.disposeManager();
  }
  {
    FakeManager same(store);
    run(same.setup(u"dev_1"_qs));
    EXPECT_EQ(same.askedWith, 1736325679999) << "the next start sends the stored timestamp";
    same.disposeManager();
  }
  {
    FakeManager newer(store);
    run(newer.setup(u"dev_2"_qs));
    EXPECT_EQ(newer.askedWith, 1736325673653) << "a new build empties the box";
    EXPECT_FALSE(newer.allPersistenceLayerData().count(u"09988.hk"_qs));
    newer.disposeManager();
  }
}

TEST(LanguageManager, MalformedChanges) {
  TempDataLayer temp;
  EXPECT_EQ(temp.updateTempDataFromMap(std::nullopt), u"多语言配置数据为空"_qs);
  EXPECT_EQ(temp.updateTempDataFromMap(Json::object()), u"多语言配置数据为空"_qs);
  EXPECT_TRUE(temp.updateTempDataFromMap(Json{{"delete", {"A.HK", 3}}}).has_value());
  EXPECT_TRUE(temp.data().count(u"a.hk"_qs)) << "writes before the failure stay";
  PersistenceDataLayer closed(nullptr);
  EXPECT_EQ(closed.updateContentFromMap(Json{{"update", Json::object()}}), u"多语言配置数据异常"_qs);
  EXPECT_EQ(closed.updateContentFromMap(Json{{"timestamp", 0}}), std::nullopt);
  EXPECT_EQ(closed.timestamp(), std::nullopt) << "0 means no timestamp";
  EXPECT_TRUE(closed.allPersistenceLayerData().empty());
}
