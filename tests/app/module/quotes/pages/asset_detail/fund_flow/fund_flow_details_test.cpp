// The 60-day fund-flow page against the simulated broker: its rows, the sort
// cycle of a header, absent values in a sort, the cells' texts and colours,
// a refresh that keeps the sort, a failed refresh, and the route that opens it.
#include "app/module/quotes/pages/asset_detail/fund_flow/fund_flow_details.h"
#include "app/module/quotes/widgets/profile_scaffold.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/big_table/big_table2.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/themes.h"
#include "async/blocking_wait.h"
#include "simulator/http_reply.h"
#include "support/pixel_count.h"
#include "../../../../../quote/live_quote_sim_fixture.h"

#include <QImage>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

using sim::HttpReply;

const QString kFlowSymbol = QStringLiteral("00700.hk");
const QString kFlowPath = QStringLiteral("/v3/capital/flow/daily");

class FundFlowDetailsTest : public quote::test::LiveQuoteSimFixture {
protected:
  void SetUp() override {
    LiveQuoteSimFixture::SetUp();
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
  }
  void TearDown() override {
    page.reset();
    LiveQuoteSimFixture::TearDown();
  }
  FundFlowDetails& open() {
    page = std::make_unique<FundFlowDetails>(kFlowSymbol);
    page->resize(900, 700);
    page->show();
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return !page->rows().empty(); }));
    return *page;
  }
  [[nodiscard]] QStringList column(const char* key) const {
    QStringList out;
    for (const QVariantMap& row : page->rows()) out << row.value(QString::fromLatin1(key)).toString();
    return out;
  }
  std::unique_ptr<FundFlowDetails> page;
};

TEST_F(FundFlowDetailsTest, SortsByAHeaderAscendingDescendingThenLatestDateFirst) {
  FundFlowDetails& p = open();
  ASSERT_EQ(p.rows().size(), 60u);
  const QStringList serverOrder = column("date");
  ASSERT_GT(serverOrder.first(), serverOrder.last()) << "newest first from the server";
  EXPECT_EQ(p.scaffold()->titleText(), QStringLiteral("历史资金流向"));

  const int net = 3;  // "totalFunds"
  const auto values = [&] {
    std::vector<std::optional<double>> out;
    for (const QVariantMap& row : p.rows()) {
      const QVariant v = row.value(QStringLiteral("totalFunds"));
      out.push_back(v.isNull() || !v.isValid() ? std::nullopt : std::optional(v.toDouble()));
    }
    return out;
  };
  p.onSort(net, core::Order::ASC);
  auto v = values();
  // The day without a net inflow sorts first ascending.
  EXPECT_FALSE(v.front().has_value());
  EXPECT_TRUE(std::is_sorted(v.begin() + 1, v.end()));
  p.onSort(net, core::Order::DESC);
  v = values();
  EXPECT_FALSE(v.back().has_value());
  EXPECT_TRUE(std::is_sorted(v.rbegin() + 1, v.rend()));
  EXPECT_EQ(p.sortColumnIndex(), net);
  p.onSort(net, core::Order::NONE);
  EXPECT_EQ(column("date"), serverOrder);
  EXPECT_EQ(p.sortColumnIndex(), 0);
  EXPECT_EQ(p.sortOrder(), core::Order::NONE);

  // The table's own header clicks take the same cycle.
  big_table::BigTable2* table = p.table();
  ASSERT_TRUE(table->options().onSort);
  table->options().onSort(net, core::Order::ASC);
  EXPECT_EQ(p.table()->options().sortColumn, net);
  EXPECT_EQ(p.table()->options().sortOrder, core::Order::ASC);

  // A refresh brings the server's order back and keeps the stored sort.
  const int hits = sim->hits(kFlowPath);
  async::blockingWait(p.initCapitalFlow());
  EXPECT_EQ(sim->hits(kFlowPath), hits + 1);
  EXPECT_EQ(column("date"), serverOrder);
  EXPECT_EQ(p.sortColumnIndex(), net);
  EXPECT_EQ(p.sortOrder(), core::Order::ASC);

  // A failed refresh changes nothing.
  sim->enqueue(kFlowPath, HttpReply::quote(nullptr, QStringLiteral("500"), QStringLiteral("busy")));
  async::blockingWait(p.initCapitalFlow());
  EXPECT_EQ(p.rows().size(), 60u);
}

TEST(FundFlowDetailsComparer, AbsentFirstNumbersByValueTextsReversed) {
  const QVariant none;
  EXPECT_EQ(FundFlowDetails::comparer(none, none), 0);
  EXPECT_EQ(FundFlowDetails::comparer(none, 1.0), -1);
  EXPECT_EQ(FundFlowDetails::comparer(1.0, none), 1);
  EXPECT_EQ(FundFlowDetails::comparer(2.0, 1.0), 1);
  EXPECT_EQ(FundFlowDetails::comparer(1.0, 2.0), -1);
  EXPECT_EQ(FundFlowDetails::comparer(QStringLiteral("2024-05-02"), QStringLiteral("2024-05-01")), -1);
  EXPECT_EQ(FundFlowDetails::comparer(1.0, QStringLiteral("x")), 0);
}

TEST(FundFlowDetailsCells, TextsAndSignColours) {
  theme::AppTheme& t = theme::AppTheme::instance();
  const std::vector<big_table::TableColumn> columns = FundFlowDetails::columns();
  ASSERT_EQ(columns.size(), 8u);
  const QStringList keys{"date", "close", "changeRate", "totalFunds", "capitalLargeFunds", "capitalBigFunds",
                         "capitalMidFunds", "capitalSmallFunds"};
  const QStringList titles{"日期", "收盘价", "涨跌幅", "净流入", "特大单资金流向", "大单资金流向", "中单资金流向",
                           "小单资金流向"};
  const std::vector<qreal> widths{98.4, 65.6, 65.6, 98.4, 150, 120, 120, 120};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(columns[std::size_t(i)].key, keys[i]);
    EXPECT_EQ(columns[std::size_t(i)].title, titles[i]);
    EXPECT_DOUBLE_EQ(columns[std::size_t(i)].width, widths[std::size_t(i)]);
    EXPECT_EQ(columns[std::size_t(i)].sortable, i >= 1 && i <= 3) << i;
  }
  EXPECT_TRUE(columns[0].fixed);
  const auto cell = [&](int c, const QVariant& v, const QVariantMap& row = {}) {
    return columns[std::size_t(c)].cellBuilder(v, row, columns[std::size_t(c)].key);
  };
  const struct {
    double rate;
    const char* text;
    QColor color;
  } rates[] = {{1.2345, "+1.23%", t.color().raiseFall(1.0)}, {-0.5, "-0.50%", t.color().raiseFall(-1.0)},
               {0, "0.00%", t.color().raiseFall(0.0)}};
  for (const auto& r : rates) {
    const table::GridCell c = cell(2, r.rate);
    EXPECT_EQ(c.text, QString::fromLatin1(r.text));
    EXPECT_EQ(c.color, r.color) << r.text;
  }
  EXPECT_NE(t.color().raiseFall(0.0), t.color().raiseFall(1.0));
  EXPECT_EQ(cell(1, 10.5, {{QStringLiteral("changeRate"), -1.0}}).text, QStringLiteral("10.500"));
  EXPECT_EQ(cell(1, 10.5, {{QStringLiteral("changeRate"), -1.0}}).color, t.color().raiseFall(-1.0));
  EXPECT_EQ(cell(1, QVariant()).text, QStringLiteral("--"));
  EXPECT_EQ(cell(3, 123456789.0).text.left(1), QStringLiteral("+"));
  EXPECT_EQ(cell(3, QVariant()).text, QStringLiteral("--"));
  EXPECT_EQ(cell(0, QStringLiteral("2024-05-02")).text, QStringLiteral("2024-05-02"));
  EXPECT_EQ(cell(0, QStringLiteral("2024-05-02")).pixelSize, 15);
}

TEST_F(FundFlowDetailsTest, DrawnInBothThemes) {
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    theme::AppTheme& t = theme::AppTheme::instance();
    t.setThemeType(*type);
    SCOPED_TRACE(type->name().toStdString());
    FundFlowDetails& p = open();
    qorvi::test::drainEvents(5);
    const QImage image = p.grab().toImage();
    const QRect body(p.table()->mapTo(&p, QPoint(0, 0)), p.table()->size());
    // Rows on the panel background with text in rise, fall and primary colours.
    EXPECT_GT(qorvi::test::countNear(image, body, t.color().panelBackground, 10), body.width() * 100);
    EXPECT_GT(qorvi::test::countNear(image, body, t.color().raise, 60) + qorvi::test::countNear(image, body, t.color().fall, 60), 50);
    EXPECT_GT(qorvi::test::countNear(image, body.adjusted(0, 0, -body.width() + 98, 0), t.color().primaryText, 120), 20);
    // No value is cut: a column widens to its widest text, never below its own width.
    const auto& shown = p.table()->options().columns;
    const auto base = FundFlowDetails::columns();
    QFont font = p.font();
    font.setPixelSize(15);
    for (std::size_t c = 0; c < shown.size(); ++c) {
      EXPECT_GE(shown[c].width, base[c].width) << c;
      for (const QVariantMap& row : p.rows()) {
        const QString text = shown[c].cellBuilder(row.value(shown[c].key), row, shown[c].key).text;
        EXPECT_GE(shown[c].width, QFontMetricsF(font).horizontalAdvance(text) + 24) << text.toStdString();
      }
    }
    page.reset();
  }
  theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
}

}  // namespace
}  // namespace qorvi::module::quotes
