#include "app/providers/l10n/asset_name_provider.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/l10n/stock_name_util.h"
#include "async/blocking_wait.h"
#include "state/provider_scope.h"
#include "storage/store.h"
#include "support/test_support.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::l10n;

namespace {

Json entryAssetNameProvider(const char* code, const char* hans, const char* hant, const char* us) {
  return Json{{"code", code}, {"hans", hans}, {"hant", hant}, {"type", "1"}, {"us", us}};
}

}  // namespace

TEST(AssetNameProvider, LayersAndPreloadedNames) {
  AssetNameProvider p;
  EXPECT_EQ(p.displayName(QStringLiteral("03056.hk"), QStringLiteral("zh_HK")), u"潘渡宏川創新主題ETF"_qs);
  EXPECT_EQ(p.displayName(QStringLiteral("03056.HK"), QStringLiteral("zh_HK")), std::nullopt) << "case-sensitive";
  EXPECT_EQ(p.displayName(QStringLiteral("00700.hk"), QStringLiteral("zh_CN")), std::nullopt);

  p.onDataShared(Json{{"persistence_layer", {{"00700.hk", entryAssetNameProvider("00700.HK", "腾讯控股", "騰訊控股", "TENCENT")},
                                             {"appversion", nullptr}}},
                      {"other", 1}});
  EXPECT_EQ(p.displayName(QStringLiteral("00700.HK"), QStringLiteral("zh_CN")), u"腾讯控股"_qs);
  EXPECT_EQ(p.displayName(QStringLiteral("00700.hk"), QStringLiteral("en_US")), u"TENCENT"_qs);
  EXPECT_EQ(p.displayName(QStringLiteral("00700.hk"), QStringLiteral("zh_TW")), u"騰訊控股"_qs);
  EXPECT_EQ(p.sharedData()["persistence_layer"]["00700.hk"]["code"], "00700.hk") << "code lower-cased";

  // A tombstone in the temporary layer hides the persistent and pre-loaded names.
  p.onDataShared(Json{{"temp_layer", {{"00700.hk", entryAssetNameProvider("00700.hk_d_e_l_e_t_e_d", "", "", "")},
                                      {"03056.hk", entryAssetNameProvider("03056.hk_d_e_l_e_t_e_d", "", "", "")}}}});
  EXPECT_EQ(p.displayName(QStringLiteral("00700.hk"), QStringLiteral("zh_CN")), std::nullopt);
  EXPECT_EQ(p.displayName(QStringLiteral("03056.hk"), QStringLiteral("zh_HK")), std::nullopt);
  EXPECT_TRUE(p.sharedData().contains("persistence_layer")) << "a share without a layer keeps it";

  // Sign-out: grey names go in this window, the main window is asked to clear, the rest is shared.
  QString called;
  Json shared;
  int notified = 0;
  p.callMainWindow = [&](const QString& m, const Json&) { called = m; };
  p.share = [&](const std::string& d) { shared = json::parse(d).value(); };
  p.listen(&p, [&] { ++notified; });
  p.clearTempGreyConfig();
  EXPECT_EQ(called, u"cleanI18nGrayConfig"_qs);
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(shared["temp_layer"].empty());
  EXPECT_EQ(p.displayName(QStringLiteral("00700.hk"), QStringLiteral("zh_CN")), u"腾讯控股"_qs);
}

TEST(AssetNameProvider, MainWindowSharesTheStoresLayers) {
  qorvi::test::TempDir dir;
  auto store = storage::Store::open(dir.file(QStringLiteral("boxes.db"))).value();
  AssetNameProvider main(store);
  Json shared;
  main.share = [&](const std::string& d) { shared = json::parse(d).value(); };
  main.listenToManager();
  bool fetched = false;
  main.manager().init(QStringLiteral("dev_1.0.0.1"), [&](std::optional<qint64> ts) -> QCoro::Task<std::optional<Json>> {
    if (fetched) {
      co_return Json{{"timestamp", 1736325674000}, {"update", {{"00700.HK", entryAssetNameProvider("00700.hk", "腾讯", "騰訊", "TCH")}}}};
    }
    EXPECT_EQ(ts, 1736325673653);
    fetched = true;
    co_return Json{{"timestamp", 1736325673999}, {"update", {{"09988.HK", entryAssetNameProvider("09988.hk", "阿里巴巴", "阿里巴巴", "BABA")}}}};
  });
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !shared.is_null(); }, 5000));
  EXPECT_TRUE(fetched);
  EXPECT_EQ(main.displayName(QStringLiteral("09988.hk"), QStringLiteral("en_US")), u"BABA"_qs);

  AssetNameProvider sub;
  sub.onDataShared(shared);
  EXPECT_EQ(sub.displayName(QStringLiteral("09988.HK"), QStringLiteral("zh_CN")), u"阿里巴巴"_qs);

  // A change of the store after a kept share is in the next share.
  const std::string kept = main.sharedText();
  shared = Json();
  async::blockingWait(main.manager().fetchAndHandleData());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !shared.is_null(); }, 5000));
  EXPECT_EQ(shared["persistence_layer"]["00700.hk"]["us"], "TCH");
  EXPECT_NE(main.sharedText(), kept);
  EXPECT_EQ(main.sharedText(), json::dump(shared));
  main.disposeProvider();
  main.manager().disposeManager();
}

namespace {

class PaintCounter final : public QWidget {
public:
  using QWidget::QWidget;
  int paints = 0;

protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

}  // namespace

TEST(StockNameUtil, NamesInTheWindowLocaleAndRepaintsTheCallerOnChanges) {
  auto& locale = L10nProvider::shared();
  locale.setLocale(AppLocale::zhCN());
  AssetNameProvider names;
  names.onDataShared(Json{{"persistence_layer", {{"00700.hk", entryAssetNameProvider("00700.hk", "腾讯控股", "騰訊控股", "TENCENT")}}}});
  QWidget root;
  state::ProviderScope::of(&root).provide(&names);
  auto* cell = new PaintCounter(&root);
  root.resize(200, 100);
  cell->resize(200, 100);
  root.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));

  EXPECT_EQ(StockNameUtil::displayName(u"00700.HK"_qs, cell), u"腾讯控股"_qs);
  EXPECT_EQ(StockNameUtil::displayName(u"09988.HK"_qs, cell), std::nullopt) << "callers fall back to their own";
  EXPECT_EQ(StockNameUtil::displayName(u"00700.HK"_qs, nullptr), std::nullopt);
  QWidget outside;
  EXPECT_EQ(StockNameUtil::displayName(u"00700.HK"_qs, &outside), std::nullopt) << "no provider offered";

  qorvi::test::drainEvents(5);
  int paints = cell->paints;
  locale.setLocale(AppLocale::zhHK());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return cell->paints > paints; }, 3000)) << "a locale change repaints";
  EXPECT_EQ(StockNameUtil::displayName(u"00700.hk"_qs, cell), u"騰訊控股"_qs);
  locale.setLocale(AppLocale::enUS());
  EXPECT_EQ(StockNameUtil::displayName(u"00700.hk"_qs, cell, false), u"TENCENT"_qs);

  qorvi::test::drainEvents(5);
  paints = cell->paints;
  names.onDataShared(Json{{"temp_layer", {{"00700.hk", entryAssetNameProvider("00700.hk_d_e_l_e_t_e_d", "", "", "")}}}});
  names.notifyListeners();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return cell->paints > paints; }, 3000)) << "a change of the names repaints";
  EXPECT_EQ(StockNameUtil::displayName(u"00700.hk"_qs, cell), std::nullopt);
  locale.setLocale(AppLocale::zhCN());
}
