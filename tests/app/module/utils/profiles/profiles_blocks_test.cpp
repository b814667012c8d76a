// The profile blocks and rows offscreen: the block's load states and its
// retry (a tap during a running retry is ignored), the title bar's link, the
// rows' four-line values, the small tables' cells, the detail column, and
// the rows of the fund, warrant and bond blocks.
#include "app/module/utils/profiles/profiles.h"
#include "app/module/utils/profiles/profiles_basic_blocks.h"
#include "app/module/utils/profiles/profiles_info_block.h"
#include "app/module/utils/profiles/profiles_info_row.h"
#include "app/module/utils/profiles/profiles_table.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/text/flex_text.h"
#include "async/completer.h"
#include "support/test_support.h"

#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::profiles {
namespace {

using test::drainEvents;

// A fetch the test answers by hand.
struct HeldFetch {
  int calls = 0;
  std::optional<async::Completer<std::optional<LoadStatus>>> pending;
  InfoBlock::Fetch fetch() {
    return [this]() -> QCoro::Task<std::optional<LoadStatus>> {
      ++calls;
      pending.emplace();
      const auto future = pending->future();
      QCoro::Task<std::optional<LoadStatus>> t = future.task();
      co_return co_await std::move(t);
    };
  }
  void answer(LoadStatus s) {
    auto p = *pending;
    p.complete(s);
    drainEvents();
  }
};

void click(QWidget* w, QPoint at = {}) {
  QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
  drainEvents();
}

TEST(InfoBlockTest, StatesRetryAndTheIgnoredSecondTap) {
  HeldFetch held;
  int more = 0;
  InfoBlock::Options o;
  o.title = QStringLiteral("主要股东");
  o.fetchData = held.fetch();
  o.onMore = [&more] { ++more; };
  o.moreText = QStringLiteral("查看详情");
  auto* content = new QWidget;
  InfoBlock block(std::move(o), content);
  block.resize(400, 300);
  block.show();
  drainEvents();
  EXPECT_EQ(held.calls, 1);
  EXPECT_EQ(block.status(), LoadStatus::loading);
  EXPECT_FALSE(block.showsMore());
  // A click on the title bar runs the action whatever the state.
  click(block.titleBar());
  EXPECT_EQ(more, 1);

  held.answer(LoadStatus::failed);
  EXPECT_EQ(block.status(), LoadStatus::failed);
  EXPECT_EQ(block.noticeText(), QStringLiteral("加载失败，点击重试"));
  EXPECT_TRUE(block.noticeImage().endsWith(QLatin1String("error_box.png")));
  EXPECT_FALSE(content->isVisible());

  click(block.statusBody());
  EXPECT_EQ(held.calls, 2);
  // The failure view stays during the retry, and a second tap sends nothing.
  EXPECT_EQ(block.status(), LoadStatus::failed);
  click(block.statusBody());
  EXPECT_EQ(held.calls, 2);

  held.answer(LoadStatus::success);
  EXPECT_EQ(block.status(), LoadStatus::success);
  EXPECT_TRUE(content->isVisible());
  EXPECT_FALSE(block.statusBody()->isVisible());
  EXPECT_TRUE(block.showsMore());
  // Once loaded, a tap on the content fetches nothing.
  click(content);
  EXPECT_EQ(held.calls, 2);
}

TEST(InfoBlockTest, NoDataShowsTheEmptyViewWithoutLinkAndASupersededAnswerChangesNothing) {
  HeldFetch held;
  int more = 0;
  InfoBlock::Options o;
  o.title = QStringLiteral("分红派息");
  o.fetchData = held.fetch();
  o.onMore = [&more] { ++more; };
  o.moreText = QStringLiteral("查看详情");
  InfoBlock block(std::move(o), new QWidget);
  block.show();
  held.answer(LoadStatus::noData);
  EXPECT_EQ(block.noticeText(), QStringLiteral("没有更多数据"));
  EXPECT_TRUE(block.noticeImage().endsWith(QLatin1String("empty.png")));
  EXPECT_FALSE(block.showsMore());
  click(block.titleBar());
  EXPECT_EQ(more, 1);
  // A tap on the empty view does not retry.
  click(block.statusBody());
  EXPECT_EQ(held.calls, 1);

  // A new content keeps the status.
  auto* next = new QWidget;
  block.setChild(next);
  EXPECT_EQ(block.status(), LoadStatus::noData);
  EXPECT_FALSE(next->isVisible());
}

TEST(InfoRowTest, ValueOfFiveLinesShowsFourWithTheToggle) {
  InfoRow row(QStringLiteral("主营业务"), QStringLiteral("一\n二\n三\n四\n五"));
  row.resize(400, 200);
  row.show();
  drainEvents();
  ui::FlexText* value = row.valueText();
  EXPECT_EQ(value->shownLines().size(), 4);
  EXPECT_EQ(value->toggleLabel(), QStringLiteral("展开"));
  value->toggle();
  EXPECT_EQ(value->shownLines().size(), 5);
  EXPECT_EQ(value->toggleLabel(), QStringLiteral("收起"));
  // The value takes three parts of the width, the label one.
  // Label and value share the width one to three, between the side paddings.
  const int free = row.width() - 2 * 16 - 12;
  EXPECT_NEAR(value->width(), free * 3 / 4, 3);
}

TEST(ProfileTableTest, CellsDropLineBreakMarkersAndCutAtThreeLines) {
  EXPECT_EQ(tableCell(std::nullopt, QStringLiteral("末期<br>股息")).text, QStringLiteral("末期股息"));
  EXPECT_EQ(tableHeader(std::nullopt, QStringLiteral("a<br>b")).text, QStringLiteral("a<br>b"));
  ProfileTable::Options o;
  o.flex = {1, 1};
  o.header = {tableHeader(std::nullopt, QStringLiteral("名称"), true), tableHeader(std::nullopt, QStringLiteral("值"))};
  o.rows = {{tableCell(std::nullopt, QStringLiteral("第一行\n第二行\n第三行\n第四行"), true),
             tableCell(std::nullopt, QStringLiteral("1"))}};
  ProfileTable table(o);
  table.resize(300, 200);
  table.show();
  drainEvents();
  const QStringList lines = table.shownLines(0, 0);
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[2].endsWith(QChar(0x2026))) << lines[2].toStdString();
  EXPECT_EQ(table.shownLines(0, 1), QStringList{QStringLiteral("1")});
  EXPECT_GT(table.heightForWidth(300), 3 * QFontMetrics(table.font()).height());
}

TEST(ProfileTableTest, DetailColumnShowsDashForNullAndAppliesItsFormatter) {
  const auto plain = buildProfileTableColumn(QStringLiteral("paymentDate"), QStringLiteral("派息日"), 100);
  EXPECT_EQ(plain.alignment, Qt::AlignCenter);
  EXPECT_FALSE(plain.fixed);
  EXPECT_FALSE(plain.sortable);
  EXPECT_EQ(plain.cellBuilder(QVariant(), {}, plain.key).text, QStringLiteral("--"));
  EXPECT_EQ(plain.cellBuilder(QStringLiteral("2024-05-31"), {}, plain.key).text, QStringLiteral("2024-05-31"));
  const auto pinned = buildProfileTableColumn(QStringLiteral("k"), QStringLiteral("t"), 140, Qt::AlignLeft, true,
                                              [](const QVariant& v, const QVariantMap&, const QString&) {
                                                return QVariant(v.toString() + QStringLiteral("!"));
                                              });
  EXPECT_TRUE(pinned.fixed);
  EXPECT_GT(pinned.cellBuilder(QStringLiteral("x"), {}, pinned.key).padding.left(),
            plain.cellBuilder(QStringLiteral("x"), {}, plain.key).padding.left());
  EXPECT_EQ(pinned.formatter(QStringLiteral("x"), {}, pinned.key).toString(), QStringLiteral("x!"));
}

TEST(ProfilesContentTest, CurrentHoldersAndTheTabTables) {
  // Eight records, two naming the same holder: seven kept, the first of each.
  Json holders = Json::array();
  const double numbers[] = {500, 900, 100, 700, 300, 800, 200};
  for (int i = 0; i < 7; ++i) {
    holders.push_back(Json{{"holderName", "H" + std::to_string(i)}, {"holdingNumber", numbers[i]}, {"holdingRatio", 1.5}});
  }
  holders.push_back(Json{{"holderName", "H0"}, {"holdingNumber", 99999.0}});
  holders.push_back(Json{{"holderName", "none"}});
  const Json current = Profiles::findCurrentHolders(holders);
  ASSERT_EQ(current.size(), 8u);
  EXPECT_EQ(current[0]["holderName"], "H1");
  EXPECT_EQ(current[7]["holderName"], "none");  // without a number: last
  EXPECT_EQ(Profiles::findCurrentHolders(Json::array({Json{{"holdingNumber", 1.0}}, Json{{"holdingNumber", 2.0}}})).size(), 1u);

  const auto hk = Profiles::holdersTable(holders, false);
  ASSERT_EQ(hk.rows.size(), 5u);
  EXPECT_EQ(hk.header.size(), 4u);
  EXPECT_EQ(hk.header[3].text, QStringLiteral("权益性质"));
  EXPECT_EQ(hk.rows[0][0].text, QStringLiteral("H1"));
  EXPECT_EQ(hk.rows[0][2].text, QStringLiteral("1.50%"));
  EXPECT_EQ(hk.rows[0][3].text, QStringLiteral("--"));
  EXPECT_EQ(hk.flex[0], 1.5);
  const auto us = Profiles::holdersTable(holders, true);
  EXPECT_EQ(us.header.size(), 3u);

  // Other JSON kinds than the record gives.
  const Json odd = Json::array({Json{{"holderName", 42}, {"holdingNumber", "12345678"}, {"holdingRatio", "n/a"}},
                                Json{{"holderName", "x"}, {"holdingNumber", ""}}});
  const auto oddTable = Profiles::holdersTable(odd, true);
  EXPECT_EQ(oddTable.rows[0][0].text, QStringLiteral("42"));
  EXPECT_EQ(oddTable.rows[0][1].text, QStringLiteral("1234.57万"));
  EXPECT_EQ(oddTable.rows[0][2].text, QStringLiteral("n/a"));
  EXPECT_EQ(oddTable.rows[1][1].text, QStringLiteral("--"));

  const auto splits = Profiles::splitsTable(Json::array(
      {Json{{"exDate", "2014-05-15"}, {"splitType", "拆股"}, {"splitRatio", "0.5"}}, Json{{"splitRatio", "1:10"}},
       Json{{"splitRatio", 3}}}));
  EXPECT_EQ(splits.rows[0][2].text, QStringLiteral("0.50%"));
  EXPECT_EQ(splits.rows[1][2].text, QStringLiteral("1:10"));
  EXPECT_EQ(splits.rows[1][0].text, QStringLiteral("-"));
  EXPECT_EQ(splits.rows[2][2].text, QStringLiteral("--"));
  EXPECT_EQ(splits.flex[2], 1.5);

  const auto dividends = Profiles::dividendsTable(Json::array({Json{{"plan", "末期<br>股息"}}}));
  EXPECT_EQ(dividends.rows[0][0].text, QStringLiteral("末期股息"));
  EXPECT_EQ(dividends.rows[0][2].text, QStringLiteral("--"));
  const auto buyback = Profiles::repurchaseTable(Json::array({Json{{"purchasedNumber", 1250000.0}, {"totalAmountPaid", 406123456.78}}}));
  EXPECT_EQ(buyback.rows[0][0].text, QStringLiteral("--"));
  EXPECT_EQ(buyback.rows[0][1].text, QStringLiteral("125.00万"));
  EXPECT_EQ(buyback.rows[0][2].text, QStringLiteral("4.06亿"));
  EXPECT_EQ(buyback.cellAlignment, Qt::AlignTop);

  const auto company = Profiles::companyRows(Json{{"enComName", "Sample Co"}, {"chairman", 7}});
  EXPECT_EQ(company[0].value, QStringLiteral("Sample Co"));
  EXPECT_EQ(company[1].value, QStringLiteral("--"));
  EXPECT_EQ(company[2].value, QStringLiteral("7"));
}

TEST(ProfilesContentTest, BlocksByKindAndMarket) {
  using core::AssetTargetType;
  using B = ProfileBlock;
  EXPECT_EQ(Profiles::blocksFor(QStringLiteral("00700.hk"), AssetTargetType::stock),
            (std::vector<B>{B::company, B::holders, B::dividends, B::repurchases, B::splits}));
  EXPECT_EQ(Profiles::blocksFor(QStringLiteral("600519.sh"), AssetTargetType::stock),
            (std::vector<B>{B::company, B::holders, B::dividends, B::repurchases}));
  EXPECT_EQ(Profiles::blocksFor(QStringLiteral("000001.sz"), AssetTargetType::stock).size(), 4u);
  EXPECT_EQ(Profiles::blocksFor(QStringLiteral("AAPL.us"), AssetTargetType::stock),
            (std::vector<B>{B::company, B::holders, B::dividends, B::splits}));
  EXPECT_EQ(Profiles::blocksFor(QStringLiteral("02800.hk"), AssetTargetType::etf),
            (std::vector<B>{B::etfBasic, B::etfStyle, B::dividends}));
  EXPECT_EQ(Profiles::blocksFor(QStringLiteral("12345.hk"), AssetTargetType::warrant), std::vector<B>{B::warrantBasic});
  EXPECT_EQ(Profiles::blocksFor(QStringLiteral("BD0000001"), AssetTargetType::bond), std::vector<B>{B::bondBasic});
  EXPECT_EQ(Profiles::f10Page(B::company), 2);
  EXPECT_EQ(Profiles::f10Page(B::splits), 6);
  EXPECT_EQ(Profiles::f10Page(B::etfBasic), std::nullopt);
}

QString valueOf(const std::vector<RowText>& rows, const QString& label) {
  for (const RowText& r : rows) {
    if (r.label == label) return r.value;
  }
  return QStringLiteral("<none>");
}

TEST(BasicBlocksTest, WarrantVariantsAndTheirTexts) {
  BasicInfo inlineWarrant;
  inlineWarrant.putCallInlineFlag = QStringLiteral("I");
  inlineWarrant.bullBearFlag = QStringLiteral("C");
  inlineWarrant.upperStrikePrice = 412.5;
  EXPECT_EQ(warrantRows(inlineWarrant).size(), 10u);
  EXPECT_EQ(valueOf(warrantRows(inlineWarrant), QStringLiteral("上限价")), QStringLiteral("412.500"));

  BasicInfo bull;
  bull.bullBearFlag = QStringLiteral("C");
  bull.remainingDays = 30;
  bull.callPrice = 380.0;
  const auto bullRows = warrantRows(bull);
  EXPECT_EQ(bullRows.size(), 11u);
  EXPECT_EQ(valueOf(bullRows, QStringLiteral("证券性质")), QStringLiteral("牛证"));
  EXPECT_EQ(valueOf(bullRows, QStringLiteral("剩余天数")), QStringLiteral("30天"));
  EXPECT_EQ(valueOf(bullRows, QStringLiteral("回收价格")), QStringLiteral("380.000"));

  BasicInfo call;
  call.putCallInlineFlag = QStringLiteral("C");
  call.totalIssuedQuantity = 80000000;
  call.entitlementRatio = 10;
  call.derivativesMaturityDate = QDateTime(QDate(2026, 6, 29), QTime(0, 0));
  const auto callRows = warrantRows(call);
  EXPECT_EQ(callRows.size(), 12u);
  EXPECT_EQ(valueOf(callRows, QStringLiteral("证券性质")), QStringLiteral("认购证"));
  EXPECT_EQ(valueOf(callRows, QStringLiteral("剩余天数")), QStringLiteral("--天"));
  EXPECT_EQ(valueOf(callRows, QStringLiteral("发行数量")), QStringLiteral("8000万股"));
  EXPECT_EQ(valueOf(callRows, QStringLiteral("换股比率")), QStringLiteral("10.00%"));
  EXPECT_EQ(valueOf(callRows, QStringLiteral("到期日期")), QStringLiteral("2026-06-29"));
  EXPECT_EQ(valueOf(callRows, QStringLiteral("上市日期")), QStringLiteral("--"));
  BasicInfo odd;
  odd.putCallInlineFlag = QStringLiteral("X");
  EXPECT_EQ(valueOf(warrantRows(odd), QStringLiteral("证券性质")), QStringLiteral("--"));
}

TEST(BasicBlocksTest, EtfUnitsAndRows) {
  BasicInfo etf;
  etf.outstandingShares = QStringLiteral("2500000");
  EXPECT_EQ(etfUnits(etf), QStringLiteral("250.00万股"));
  etf.outstandingShares = QStringLiteral("0");
  EXPECT_EQ(etfUnits(etf), QStringLiteral("0"));
  etf.outstandingShares = QStringLiteral("null");
  EXPECT_EQ(etfUnits(etf), QStringLiteral("0"));
  etf.outstandingShares = std::nullopt;
  EXPECT_EQ(etfUnits(etf), QStringLiteral("0"));
  etf.outstandingShares = QStringLiteral("约两百万");
  EXPECT_EQ(etfUnits(etf), QStringLiteral("--"));

  etf.symbol = QStringLiteral("SPY.us");
  etf.cnName = QStringLiteral("标普500");
  etf.netAssetValue = 585.91;
  etf.managementFee = 0.0945;
  etf.etfListingDate = QDateTime(QDate(1993, 1, 22), QTime(0, 0));
  const auto rows = etfBasicRows(etf);
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[0].value, QStringLiteral("标普500"));
  EXPECT_EQ(rows[1].value, QStringLiteral("585.910"));
  EXPECT_EQ(rows[2].label, l10n::L10n{}.quotes_profiles_brief_circulation_num());
  EXPECT_EQ(rows[4].value, QStringLiteral("0.09%"));
  EXPECT_EQ(rows[7].value, QStringLiteral("1993/01/22"));
  etf.symbol = std::nullopt;
  EXPECT_EQ(etfBasicRows(etf)[2].label, l10n::L10n{}.quotes_profiles_brief_publish_num());
  EXPECT_EQ(etfStyleRows(etf)[0].value, QStringLiteral("--"));
}

TEST(BasicBlocksTest, BondRowsFollowTheLocale) {
  BondBasicInfo bond = BondBasicInfo::fromJson(Json{{"secType", 2}, {"boardCode", 1}, {"fullNameHans", "简体名"},
                                                    {"fullNameHant", "繁體名"}, {"exNameHans", "港交所"},
                                                    {"exNameHant", "港交所"}, {"annualRate", 4.25}, {"lotSize", 10000},
                                                    {"ccyType", "HKD"}, {"dividendDate", Json::array({"06-15", "12-15"})},
                                                    {"listingDate", 0}});
  const auto traditional = bondRows(bond, false);
  EXPECT_EQ(valueOf(traditional, QStringLiteral("中文名称")), QStringLiteral("繁體名"));
  EXPECT_EQ(valueOf(traditional, QStringLiteral("上市交易所")), QStringLiteral("港交所(主板)"));
  EXPECT_EQ(valueOf(traditional, QStringLiteral("年利率")), QStringLiteral("4.250%"));
  EXPECT_EQ(valueOf(traditional, QStringLiteral("每手票面值")), QStringLiteral("10,000HKD"));
  EXPECT_EQ(valueOf(traditional, QStringLiteral("派息日期")), QStringLiteral("06-15,12-15"));
  EXPECT_EQ(valueOf(traditional, QStringLiteral("集资日期")), QStringLiteral("--"));
  EXPECT_EQ(valueOf(traditional, QStringLiteral("证券种类")), QStringLiteral("债券"));
  EXPECT_EQ(valueOf(bondRows(bond, true), QStringLiteral("中文名称")), QStringLiteral("简体名"));
  bond.boardCode = BoardType::None;
  bond.annualRate = 0;
  EXPECT_EQ(valueOf(bondRows(bond, false), QStringLiteral("上市交易所")), QStringLiteral("--"));
  EXPECT_EQ(valueOf(bondRows(bond, false), QStringLiteral("年利率")), QStringLiteral("--"));
  EXPECT_EQ(BoardTypeExtension::typeString(BoardType::GEM), QStringLiteral("创业板"));
  EXPECT_EQ(BoardTypeExtension::typeString(BoardType::None), QString());

  auto& locale = l10n::L10nProvider::shared();
  const l10n::AppLocale before = locale.locale();
  locale.setLocale(l10n::AppLocale::zhHK());
  EXPECT_FALSE(BondBasicInfoExtension::_isSimplifyChinese());
  locale.setLocale(l10n::AppLocale::zhCN());
  EXPECT_TRUE(BondBasicInfoExtension::_isSimplifyChinese());
  locale.setLocale(before);
}

}  // namespace
}  // namespace qorvi::module::profiles
