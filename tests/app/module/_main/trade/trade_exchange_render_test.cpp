// The exchange-rate page drawn in both themes: the header, the nine 40-high
// rows striped from the first and the footnote; a currency the table lacks
// shows its name with "--".
#include "app/module/_main/pages/trade/trade_exchange_page.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/trade_manager.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "app_theme/trade_exchange_style.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <gtest/gtest.h>

namespace qorvi::module::main2 {
namespace {

using providers::TradeManager;

class TradeExchangeRenderTest : public ::testing::TestWithParam<const theme::ThemeType*> {
protected:
  void SetUp() override {
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    theme::AppTheme::instance().setThemeType(*GetParam());
    TradeManager::shared().resetForTesting();
    providers::ExRateCollect rates;
    for (const QString& ccy : exchange::rateCodes()) {
      if (ccy == u"GBP") continue;
      rates.emplace(ccy, providers::ExRate{TradeManager::exRateName(ccy), ccy, ccy == u"USD" ? 7.8125 : 1.0786});
    }
    TradeManager::shared().setExRateCollect(std::move(rates));
  }
  void TearDown() override {
    TradeManager::shared().resetForTesting();
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
  }
};

TEST_P(TradeExchangeRenderTest, HeaderStripedRowsAndFootnote) {
  TradeExchangePage page;
  page.resize(720, 400);
  page.show();
  qorvi::test::drainEvents();
  const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(&page));
  EXPECT_TRUE(texts.join(QString()).contains(QStringLiteral("参考货币汇率(港币)")));
  for (const char* expected : {"货币", "人民币", "1.0786", "美元", "7.8125", "英镑", "--",
                               "新加坡元", "日元"}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected << texts.join(u',').toStdString();
  }
  EXPECT_TRUE(texts.join(QString()).contains(QStringLiteral("注意事项：以上货币汇率值仅供参考")));
  const theme::TradeExchangeStyle s;
  const auto colors = theme::TradeExchangeStyle::colors(theme::AppTheme::instance().color());
  ASSERT_NE(colors.stripeBg, colors.panelBg) << "the stripe must show in this theme";
  const QImage image = page.grab().toImage();
  // Probed at the middle, clear of the texts at both ends.
  const int x = image.width() / 2;
  const auto rowMiddle = [&](int row) { return int(s.headerHeight + (row + 0.5) * s.rowHeight); };
  EXPECT_EQ(image.pixelColor(x, int(s.headerHeight / 2)), colors.panelBg);
  EXPECT_EQ(image.pixelColor(x, rowMiddle(0)), colors.stripeBg);
  EXPECT_EQ(image.pixelColor(x, rowMiddle(1)), colors.panelBg);
  EXPECT_EQ(image.pixelColor(x, rowMiddle(8)), colors.stripeBg);
  // The ninth row ends 33 + 9 × 40 down: the footnote's panel starts there.
  EXPECT_EQ(image.pixelColor(x, int(s.headerHeight + 9 * s.rowHeight) - 1), colors.stripeBg);
  EXPECT_EQ(image.pixelColor(x, int(s.headerHeight + 9 * s.rowHeight) + 1), colors.panelBg);
}

INSTANTIATE_TEST_SUITE_P(Themes, TradeExchangeRenderTest,
                         ::testing::Values(&theme::pcLightTheme(), &theme::pcDarkTheme()),
                         [](const auto& info) { return info.index == 0 ? std::string("Light") : std::string("Dark"); });

}  // namespace
}  // namespace qorvi::module::main2
