// The column factory: what a field key implies for a column, and what each
// cell builder shows for complete, missing, suspended, listing and delisted
// quotes.
#include "app/module/utils/tables/table/table_base_view_model_extension.h"

#include "app/quote/models/snapshot_model.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <gtest/gtest.h>

namespace qorvi::module::tables {
namespace {

namespace X = TableBaseViewModelExtension;
using quote::QuoteModel;

struct RowTableColumnFactory {};

DTColumnItemNew<RowTableColumnFactory> columnOf(const QString& field, X::ColumnOptions options = {}) {
  return X::createColumn<RowTableColumnFactory>(field, [](BuildContext, int, const RowTableColumnFactory&) { return TableItemData(); }, std::move(options));
}

TEST(TableColumnFactoryTest, AFieldKeyGivesItsHeaderWidthAlignmentAndSortability) {
  struct Case {
    QString field;
    QString header;
    double width;
    DTItemAlign align;
    bool sortable;
  };
  const std::vector<Case> cases{
      {"sortNum", "序号", 64, DTItemAlign::center, false},
      {"symbol", "代码", 90, DTItemAlign::left, false},
      {"name", "名称", 124, DTItemAlign::left, false},
      {"hkName", "名称", 88, DTItemAlign::left, false},
      {"last", "价格", 88, DTItemAlign::right, true},
      {"price", "价格", 88, DTItemAlign::right, true},
      {"changeRate", "涨跌幅", 88, DTItemAlign::right, true},
      {"volume", "成交量", 114, DTItemAlign::right, true},
      {"warrantAmount", "轮证数量", 100, DTItemAlign::right, true},
      {"min5ChangeRate", "5分钟涨跌幅", 100, DTItemAlign::right, true},
      {"turnover", "成交额", 105, DTItemAlign::right, true},
      {"yearChangeRate", "年初至今涨跌幅", 120, DTItemAlign::right, true},
      {"htOneLotProfitFD", "一手首日最高盈利", 130, DTItemAlign::right, true},
      {"hkPrice", "H股价格", 88, DTItemAlign::right, false},
      {"cnSymbol", "A股代码", 88, DTItemAlign::right, false},
      {"fundName", "基金名称", 88, DTItemAlign::right, true},
      {"order_type", "", 88, DTItemAlign::right, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field.toStdString());
    const DTColumnItemNew<RowTableColumnFactory> column = columnOf(c.field);
    EXPECT_EQ(column.title(nullptr), c.header);
    EXPECT_EQ(column.width, c.width);
    EXPECT_EQ(column.align, c.align);
    EXPECT_EQ(column.sortEnable, c.sortable);
    EXPECT_FALSE(column.flex.has_value());
  }
}

TEST(TableColumnFactoryTest, NamedArgumentsWinOverWhatTheKeyImplies) {
  const DTColumnItemNew<RowTableColumnFactory> column =
      columnOf(QStringLiteral("order_type"), {.align = DTItemAlign::center,
                                              .buildHeader = [](BuildContext) { return QStringLiteral("类型"); },
                                              .flex = 2,
                                              .sortEnable = false,
                                              .width = 40});
  EXPECT_EQ(column.title(nullptr), QStringLiteral("类型"));
  EXPECT_EQ(column.align, DTItemAlign::center);
  EXPECT_EQ(column.flex, 2);
  EXPECT_FALSE(column.sortEnable);
  EXPECT_EQ(column.width, 40);
}

TEST(TableColumnFactoryTest, VolumeAndAmountColumnsHaveRowColoursOfTheirOwn) {
  const theme::RankListStyle& st = theme::AppTheme::of(nullptr).styles().rankList;
  const auto volume = columnOf(QStringLiteral("volume")).bgColorBuilder(nullptr, QStringLiteral("volume"));
  ASSERT_TRUE(volume);
  EXPECT_EQ(volume->first, st.volumeColumn[0]);
  EXPECT_EQ(volume->second, st.volumeColumn[1]);
  EXPECT_TRUE(columnOf(QStringLiteral("amount")).bgColorBuilder(nullptr, QStringLiteral("amount")));
  EXPECT_FALSE(columnOf(QStringLiteral("price")).bgColorBuilder(nullptr, QStringLiteral("price")));
}

QuoteModel quoteWith(const QString& symbol, std::optional<qint64> status = std::nullopt, bool withSnapshot = true) {
  QuoteModel q(symbol, QStringLiteral("腾讯控股"));
  if (withSnapshot) {
    auto s = std::make_shared<quote::SnapshotModel>();
    s->last = 10.5;
    s->change = 0.5;
    s->changeRate = 5.0;
    s->volume = 1234567;
    s->amount = 123456789.0;
    s->turnoverRate = 1.234;
    s->yearChangeRate = -3.2;
    s->min5ChangeRate = 0.8;
    q.snapshot = s;
  }
  if (status) {
    q.staticInfo = std::make_shared<quote::SecurityStaticInfo>();
    q.staticInfo->securityStatus = status;
  }
  return q;
}

TEST(TableColumnFactoryTest, QuoteCellsShowTheSnapshotWithSignColours) {
  const QuoteModel q = quoteWith(QStringLiteral("00700.HK"));
  const theme::CustomColor& c = theme::AppTheme::of(nullptr).color();
  const TableItemData rate = X::columnChangeRate(nullptr, q);
  EXPECT_EQ(rate.content, QStringLiteral("+5.00%"));
  EXPECT_EQ(rate.rawValue, 5.0);
  EXPECT_EQ(rate.contentColor, c.raiseFall(5.0));
  const TableItemData price = X::columnPrice(nullptr, q);
  EXPECT_EQ(price.content, QStringLiteral("10.500"));
  EXPECT_TRUE(price.autoSize);
  EXPECT_EQ(X::columnVolume(nullptr, q).rawValue, 1234567.0);
  EXPECT_EQ(X::columnAmount(nullptr, q).rawValue, 123456789.0);
  EXPECT_EQ(X::columnTurnoverRate(q).content, QStringLiteral("1.23%"));
  EXPECT_EQ(X::columnYearChangeRate(nullptr, q).contentColor, c.raiseFall(-1.0));
  EXPECT_EQ(X::columnSymbol(q).content, QStringLiteral("00700.HK"));
  EXPECT_EQ(X::columnSort(0).content, QStringLiteral("1"));
  EXPECT_EQ(X::columnSort(0).rawValue, 1.0);
}

TEST(TableColumnFactoryTest, AQuoteWithoutSnapshotShowsDashesButTheDefaultsOfTheRates) {
  const QuoteModel q = quoteWith(QStringLiteral("00700.HK"), std::nullopt, false);
  for (const TableItemData& d :
       {X::columnPrice(nullptr, q), X::columnChange(nullptr, q), X::columnChangeRate(nullptr, q),
        X::columnVolume(nullptr, q), X::columnAmount(nullptr, q), X::columnTotalMarketValue(nullptr, q),
        X::columnAmplitude(q), X::columnBidAskRate(q), X::columnVolumeRate(q), X::columnPerTtm(q),
        X::columnPreClose(q)}) {
    EXPECT_EQ(d.content, QStringLiteral("--"));
    EXPECT_EQ(d.rawValue, 0);
  }
  EXPECT_EQ(X::columnTurnoverRate(q).content, QStringLiteral("0.00%"));
  const TableItemData year = X::columnYearChangeRate(nullptr, q, 1.5);
  EXPECT_EQ(year.content, QStringLiteral("+1.50%"));
  EXPECT_EQ(year.rawValue, 1.5);
  EXPECT_EQ(X::columnMin5ChangeRate(nullptr, q, -2).content, QStringLiteral("-2.00%"));
  EXPECT_EQ(X::columnTurnoverRate(q, "x").rawValue, 0) << "a default that is no number counts 0";
}

TEST(TableColumnFactoryTest, StatusTextsOfSuspendedListingAndDelistedSecurities) {
  const theme::AppTheme& t = theme::AppTheme::of(nullptr);
  const TableItemData suspended = X::columnChangeRate(nullptr, quoteWith(QStringLiteral("00001.HK"), 3));
  EXPECT_EQ(suspended.content, QStringLiteral("停牌"));
  EXPECT_EQ(suspended.rawValue, 0);
  EXPECT_FALSE(suspended.contentColor.has_value()) << "the default colour";
  EXPECT_EQ(X::columnChangeRate(nullptr, quoteWith(QStringLiteral("09999.HK"), 1)).content, QStringLiteral("待上市"));
  const QuoteModel delisted = quoteWith(QStringLiteral("00002_tuishi_.HK"));
  EXPECT_EQ(X::columnSymbol(delisted).content, QStringLiteral("--"));
  EXPECT_EQ(X::columnChangeRate(nullptr, delisted).content, QStringLiteral("已退市"));
  (void)t;
}

TEST(TableColumnFactoryTest, PlainValueCellsAndRawValues) {
  EXPECT_EQ(X::columnTotalChangeRate(nullptr, 1234.5).content, QStringLiteral("+1,234.50%"));
  EXPECT_EQ(X::columnOneLotSuccRate(12.345).content, QStringLiteral("12.35%"));
  EXPECT_EQ(X::columnFirstDayChangeRate(nullptr, std::nullopt).content, QStringLiteral("--"));
  EXPECT_EQ(X::columnAHPremiumRate(nullptr, -3).content, QStringLiteral("-3.00%"));
  EXPECT_EQ(X::columnHtOneLotProfitFD(nullptr, 2500).content, QStringLiteral("+2,500"));
  EXPECT_EQ(X::columnIssuePrice(1234.5).content, QStringLiteral("1,234.500"));
  EXPECT_EQ(X::columnContinuousRiseDays(1200).content, QStringLiteral("1,200"));
  // Texts with separators sort by their numbers, not as 0.
  EXPECT_EQ(X::columnHtOneLotProfitFD(nullptr, 2500).rawValue, 2500);
  EXPECT_EQ(X::columnHtOneLotProfitFD(nullptr, -1250).rawValue, -1250);
  EXPECT_EQ(X::columnIssuePrice(1234.5).rawValue, 1234.5);
  EXPECT_EQ(X::columnContinuousRiseDays(1200).rawValue, 1200);
  EXPECT_EQ(X::columnListingDate(QStringLiteral("20240105")).content, QStringLiteral("2024-01-05"));
  EXPECT_EQ(X::columnListingDate(QStringLiteral("2024-01-05T09:30:00")).content, QStringLiteral("2024-01-05"));
  EXPECT_EQ(X::columnListingDate(QStringLiteral("soon")).content, QStringLiteral("--"));
  EXPECT_EQ(X::columnExpenseRate(0.5).content, QStringLiteral("0.50%"));
  EXPECT_EQ(formatRawValue(Json("12")), 0);
  EXPECT_EQ(formatRawValue(Json(12)), 12);
  EXPECT_EQ(formatRawValue(Json()), 0);

  struct Raw {
    QString content;
    double raw;
  };
  for (const Raw& r : std::vector<Raw>{{"12.5", 12.5}, {"+12.5", 12.5}, {"-3", -3}, {"1e3", 1000}, {"--", 0},
                                       {"停牌", 0}, {"00700.hk", 0}, {"1,234", 0}, {"5%", 0}, {" 1", 0}}) {
    EXPECT_EQ(TableItemData({.content = r.content}).rawValue, r.raw) << r.content.toStdString();
  }
  EXPECT_EQ(TableItemData({.content = QStringLiteral("x"), .rawValue = 7}).rawValue, 7);
}

}  // namespace
}  // namespace qorvi::module::tables
