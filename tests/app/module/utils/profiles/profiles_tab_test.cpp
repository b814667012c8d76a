// The company profile tab against the simulator over TLS: the blocks of each
// kind of security with their contents, a failed block's retry (a second tap
// during it sends nothing), "查看详情" opening the company-data window at the
// block's page and reporting the block's title, and loadData.
#include "../../../quote/http/quote_sim_fixture.h"
#include "app/module/utils/profiles/profiles.h"
#include "app/module/utils/profiles/profiles_info_row.h"
#include "app/module/utils/quotes/quote_window_openers.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/text/flex_text.h"
#include "app_core/log/qorv_log.h"
#include "simulator/company_data_book.h"
#include "simulator/market_book.h"
#include "simulator/profile_kinds_book.h"
#include "statistic/basic_info.h"
#include "statistic/statistics_manager.h"
#include "support/test_support.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace qorvi::module::profiles {
namespace {

using core::AssetTargetType;
using sim::CompanyDataBook;
using sim::HttpReply;
using test::drainEvents;
using test::waitUntil;

class ProfilesTabTest : public quote::test::QuoteSimFixture {
protected:
  void TearDown() override {
    QuoteWindowOpeners::bindF10({});
    quote::test::QuoteSimFixture::TearDown();
  }

  // The tab, shown, once every block has answered.
  std::unique_ptr<Profiles> tab(const QString& id, AssetTargetType type) {
    auto p = std::make_unique<Profiles>(id, type);
    p->resize(720, 1600);
    p->show();
    const bool settled = waitUntil([&] {
      for (InfoBlock* b : p->blocks()) {
        if (b->status() == LoadStatus::loading || b->isFetching()) return false;
      }
      return true;
    }, 20000);
    EXPECT_TRUE(settled) << id.toStdString();
    drainEvents();
    return p;
  }

  static std::vector<RowText> rowsOf(InfoBlock* block) {
    std::vector<RowText> out;
    if (!block || !block->child()) return out;
    for (InfoRow* r : block->child()->findChildren<InfoRow*>()) out.push_back({r->label(), r->value()});
    return out;
  }
  static QString row(InfoBlock* block, const QString& label) {
    for (const RowText& r : rowsOf(block)) {
      if (r.label == label) return r.value;
    }
    return QStringLiteral("<none>");
  }
  static const ProfileTable::Options& table(InfoBlock* block) {
    auto* t = qobject_cast<ProfileTable*>(block->child());
    EXPECT_NE(t, nullptr);
    static const ProfileTable::Options none;
    return t ? t->options() : none;
  }

  // A stock of the universe the hand-written company book does not cover.
  QString generatedHkStock() const {
    for (const sim::Security& s : sim->universe().securities(sim::Exchange::hk)) {
      if (s.kind == sim::SecurityKind::stock && CompanyDataBook::companyInfo(s.symbol).empty()) return s.symbol;
    }
    return {};
  }
  QString warrantOfType(const QString& type) const {
    for (const sim::BookWarrant& w : sim->universe().book().warrants()) {
      if (w.type == type) return w.symbol;
    }
    return {};
  }
};

TEST_F(ProfilesTabTest, StocksShowTheirBlocksByMarket) {
  struct Case {
    const char* symbol;
    std::vector<const char*> titles;
    bool natureColumn;
  };
  const Case cases[] = {
      {"00700.hk", {"公司简介", "主要股东", "分红派息", "公司回购", "拆股合股"}, true},
      {"600519.sh", {"公司简介", "主要股东", "分红派息", "公司回购"}, true},
      {"AAPL.us", {"公司简介", "主要股东", "分红派息", "拆股合股"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    auto p = tab(QString::fromLatin1(c.symbol), AssetTargetType::stock);
    ASSERT_EQ(p->blocks().size(), c.titles.size());
    for (std::size_t i = 0; i < c.titles.size(); ++i) {
      EXPECT_EQ(p->blocks()[i]->title(), QString::fromUtf8(c.titles[i]));
      EXPECT_EQ(p->blocks()[i]->status(), LoadStatus::success);
      EXPECT_TRUE(p->blocks()[i]->showsMore());
    }
    EXPECT_EQ(table(p->block(ProfileBlock::holders)).header.size(), c.natureColumn ? 4u : 3u);
    EXPECT_EQ(row(p->block(ProfileBlock::company), QStringLiteral("公司主席")), QStringLiteral("马化腾"));
  }
  // One request per block.
  EXPECT_EQ(sim->hits(QLatin1String(sim::kComInfoPath)), 3);
  EXPECT_EQ(sim->hits(QLatin1String(sim::kRepurchasePath)), 2);
  EXPECT_EQ(sim->hits(QLatin1String(sim::kSplitsPath)), 2);
}

TEST_F(ProfilesTabTest, SharedHolderNamesSplitsAndLineBreaks) {
  const QString symbol = generatedHkStock();
  ASSERT_FALSE(symbol.isEmpty());
  auto p = tab(symbol, AssetTargetType::stock);
  // Eight records, two of one holder: seven remain, the largest five shown.
  const auto& holders = table(p->block(ProfileBlock::holders));
  ASSERT_EQ(holders.rows.size(), 5u);
  const Json current = Profiles::findCurrentHolders(p->model().states().holders.value());
  EXPECT_EQ(p->model().states().holders.value().size(), 8u);
  EXPECT_EQ(current.size(), 7u);
  for (std::size_t i = 0; i + 1 < 5; ++i) {
    EXPECT_GE(current[i]["holdingNumber"].get<double>(), current[i + 1]["holdingNumber"].get<double>());
  }
  const auto& splits = table(p->block(ProfileBlock::splits));
  ASSERT_EQ(splits.rows.size(), 2u);
  EXPECT_EQ(splits.rows[0][2].text, QStringLiteral("0.50%"));
  EXPECT_EQ(splits.rows[1][2].text, QStringLiteral("1:10"));
  const auto& dividends = table(p->block(ProfileBlock::dividends));
  EXPECT_EQ(dividends.rows.size(), 5u);
  EXPECT_FALSE(dividends.rows[0][0].text.contains(QStringLiteral("<br>")));
  EXPECT_TRUE(dividends.rows[0][0].text.contains(QStringLiteral("可选以股代息")));
  EXPECT_EQ(table(p->block(ProfileBlock::repurchases)).rows.size(), 5u);
}

TEST_F(ProfilesTabTest, FundsWarrantsAndBonds) {
  {
    auto p = tab(QStringLiteral("02800.hk"), AssetTargetType::etf);
    ASSERT_EQ(p->blocks().size(), 3u);
    EXPECT_FALSE(p->blocks()[0]->showsMore());
    EXPECT_TRUE(p->blocks()[2]->showsMore());
    EXPECT_EQ(row(p->blocks()[0], QStringLiteral("发行数量")), QStringLiteral("250.00万股"));
    EXPECT_EQ(row(p->blocks()[0], QStringLiteral("上市时间")), QStringLiteral("1999/11/12"));
    EXPECT_EQ(row(p->blocks()[1], QStringLiteral("投资地区")), QStringLiteral("香港"));
    // The two blocks of the basic data share one request.
    EXPECT_EQ(sim->hits(QLatin1String(sim::kSummaryBasicPath)), 1);
  }
  struct Case {
    const char* type;
    std::size_t rows;
    const char* nature;
  };
  const Case warrants[] = {{"IL", 10, nullptr}, {"BU", 11, "牛证"}, {"BE", 11, "熊证"}, {"DC", 12, "认购证"}, {"DP", 12, "认沽证"}};
  for (const Case& c : warrants) {
    SCOPED_TRACE(c.type);
    const QString symbol = warrantOfType(QString::fromLatin1(c.type));
    ASSERT_FALSE(symbol.isEmpty());
    auto p = tab(symbol, AssetTargetType::warrant);
    ASSERT_EQ(p->blocks().size(), 1u);
    const auto rows = rowsOf(p->blocks()[0]);
    EXPECT_EQ(rows.size(), c.rows);
    if (c.nature) EXPECT_EQ(row(p->blocks()[0], QStringLiteral("证券性质")), QString::fromUtf8(c.nature));
    EXPECT_TRUE(rows.back().value.endsWith(QStringLiteral("天")));
    EXPECT_NE(rows.back().value, QStringLiteral("--天"));
  }
  auto& locale = l10n::L10nProvider::shared();
  const l10n::AppLocale before = locale.locale();
  locale.setLocale(l10n::AppLocale::zhHK());
  {
    auto p = tab(QLatin1String(sim::kBookBondAssetId2), AssetTargetType::bond);
    InfoBlock* b = p->blocks()[0];
    // Labels in the locale's own words.
    const l10n::L10n t{};
    EXPECT_EQ(row(b, t.quotes_profiles_bond_annual_interest_rate()), QStringLiteral("4.250%"));
    EXPECT_EQ(row(b, t.quotes_profiles_bond_price_per_hand()), QStringLiteral("10,000HKD"));
    EXPECT_EQ(row(b, t.quotes_profiles_bond_market()), QStringLiteral("港交所(主板)"));
    EXPECT_EQ(row(b, t.quotes_profiles_bond_dividend_date()), QStringLiteral("06-15,12-15"));
    EXPECT_EQ(row(b, t.quotes_profiles_bond_chinese_name()), QStringLiteral("領展房地產投資信託基金2031年到期票據"));
    EXPECT_EQ(onlyBody(QLatin1String(sim::kBondBasicPath)), (Json{{"assetId", sim::kBookBondAssetId2}}));
  }
  locale.setLocale(before);
}

TEST_F(ProfilesTabTest, AFailedBlockRetriesOnceWhateverTheTaps) {
  sim->enqueue(QLatin1String(sim::kHoldersPath), HttpReply::failure(QStringLiteral("500"), QStringLiteral("busy")));
  auto p = tab(QStringLiteral("00700.hk"), AssetTargetType::stock);
  InfoBlock* holders = p->block(ProfileBlock::holders);
  ASSERT_EQ(holders->status(), LoadStatus::failed);
  EXPECT_EQ(p->block(ProfileBlock::company)->status(), LoadStatus::success);
  EXPECT_EQ(sim->hits(QLatin1String(sim::kHoldersPath)), 1);

  HttpReply slow = HttpReply::success(Json{{"data", CompanyDataBook::holders(QStringLiteral("00700.hk"))}});
  slow.delayMs = 800;
  sim->enqueue(QLatin1String(sim::kHoldersPath), slow);
  QTest::mouseClick(holders->statusBody(), Qt::LeftButton, {}, holders->statusBody()->rect().center());
  ASSERT_TRUE(waitUntil([&] { return sim->hits(QLatin1String(sim::kHoldersPath)) == 2; }));
  EXPECT_EQ(holders->status(), LoadStatus::failed);
  QTest::mouseClick(holders->statusBody(), Qt::LeftButton, {}, holders->statusBody()->rect().center());
  QTest::mouseClick(holders->statusBody(), Qt::LeftButton, {}, holders->statusBody()->rect().center());
  ASSERT_TRUE(waitUntil([&] { return holders->status() == LoadStatus::success; }));
  QTest::qWait(300);
  EXPECT_EQ(sim->hits(QLatin1String(sim::kHoldersPath)), 2);
  EXPECT_EQ(table(holders).rows.size(), 3u);
}

TEST_F(ProfilesTabTest, MoreOpensTheCompanyDataWindowAndReportsTheTitle) {
  QStringList console;
  app_core::Logger& logger = app_core::QORVLog::logger();
  logger.setFilter([](app_core::LogLevel) { return true; });
  logger.setOutput([&console](app_core::LogLevel, const QString& line) { console << line; });
  // Records are made only with the device's facts.
  statistic::RecordContext::shared().setFacts(statistic::DeviceFacts{
      QStringLiteral("p"), QStringLiteral("1"), QStringLiteral("1.0"), QStringLiteral("desk"), QStringLiteral("X1"),
      QStringLiteral("12"), {}});
  statistic::StatisticsManager::shutdown();
  statistic::StatisticsManager::init(false, QString(), QString());

  struct Opened {
    Json quote;
    int index;
    std::optional<int> report;
  };
  std::vector<Opened> opened;
  QuoteWindowOpeners::bindF10([&opened](const Json& quote, int index, std::optional<int> report) {
    opened.push_back({quote, index, report});
  });
  // Slow: the click lands while the company block still loads.
  HttpReply slow = HttpReply::success(Json{{"data", CompanyDataBook::companyInfo(QStringLiteral("00700.hk"))}});
  slow.delayMs = 1500;
  sim->enqueue(QLatin1String(sim::kComInfoPath), slow);
  Profiles p(QStringLiteral("00700.hk"), AssetTargetType::stock);
  p.resize(720, 1600);
  p.show();
  drainEvents();
  InfoBlock* company = p.block(ProfileBlock::company);
  ASSERT_EQ(company->status(), LoadStatus::loading);
  QTest::mouseClick(company->titleBar(), Qt::LeftButton, {}, company->titleBar()->rect().center());
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].index, 2);
  EXPECT_EQ(opened[0].report, std::nullopt);
  EXPECT_EQ(opened[0].quote["symbol"], "00700.hk");
  QTest::mouseClick(p.block(ProfileBlock::splits)->titleBar(), Qt::LeftButton);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1].index, 6);
  // Each click reports the block's title; the (disabled) manager writes the
  // records it is given to the log.
  std::vector<Json> reported;
  // The click's own fields, wherever the record carries them.
  const std::function<void(const Json&)> collect = [&](const Json& j) {
    if (!j.is_object()) return;
    if (j.value("key", std::string()) == "clickStockDetailProfileMore") {
      reported.push_back(j);
      return;
    }
    for (const auto& [k, v] : j.items()) collect(v);
  };
  for (const QString& line : console) {
    const qsizetype from = line.indexOf(u'{');
    const qsizetype to = line.lastIndexOf(u'}');
    if (from < 0 || to < from) continue;
    if (const std::optional<Json> record = json::parse(line.mid(from, to - from + 1).toStdString())) collect(*record);
  }
  ASSERT_EQ(reported.size(), 2u) << console.filter(QStringLiteral("clickStock")).join(u'\n').toStdString();
  EXPECT_EQ(reported[0].value("description", std::string()), company->title().toStdString());
  EXPECT_EQ(reported[1].value("description", std::string()), p.block(ProfileBlock::splits)->title().toStdString());
  EXPECT_EQ(reported[0].value("page", std::string()), "main/self_select");
  EXPECT_FALSE(company->title().isEmpty());
  statistic::StatisticsManager::shutdown();
  logger.reset();
}

TEST_F(ProfilesTabTest, LoadDataFetchesAgainAndAnswersAtOnce) {
  auto p = tab(QStringLiteral("AAPL.us"), AssetTargetType::stock);
  EXPECT_EQ(sim->hits(QLatin1String(sim::kComInfoPath)), 1);
  QCoro::Task<bool> load = p->loadData();
  EXPECT_TRUE(wait(std::move(load)));
  EXPECT_TRUE(waitUntil([&] { return sim->hits(QLatin1String(sim::kSplitsPath)) == 2; }));
  EXPECT_EQ(sim->hits(QLatin1String(sim::kComInfoPath)), 2);
  EXPECT_EQ(sim->hits(QLatin1String(sim::kRepurchasePath)), 0);
  // The blocks keep their state; the contents follow the answers.
  for (InfoBlock* b : p->blocks()) EXPECT_EQ(b->status(), LoadStatus::success);
}

}  // namespace
}  // namespace qorvi::module::profiles
