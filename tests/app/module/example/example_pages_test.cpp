#include "app/module/example/pages/counter_example_page.h"
#include "app/module/example/pages/provider_page.h"
#include "app/module/example/pages/quote_demo.h"
#include "app/quote/models/snapshot_model.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/sample_pages_style.h"
#include "app_theme/themes.h"
#include "support/pixel_count.h"
#include "support/test_support.h"

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qorvi::module::example {
namespace {

TEST(CounterExamples, HookPageCountsTapsThemePageNever) {
  HooksExample hooks;
  ThemeExample theme;
  for (int i = 0; i < 2; ++i) {
    hooks.addButton()->click();
    theme.addButton()->click();
  }
  EXPECT_EQ(hooks.text(), "Button tapped 2 times");
  EXPECT_EQ(theme.text(), "Button tapped 0 times");
  EXPECT_EQ(hooks.windowTitle(), "Hook example");
  EXPECT_EQ(theme.windowTitle(), "Theme example");
}

TEST(ProviderPage, SecondValueIsSetAfterTheFirstFrameAndClick1LeavesIt) {
  using app_core::QORVLog;
  QStringList lines;
  QORVLog::logger().setFilter([](app_core::LogLevel) { return true; });
  QORVLog::logger().setOutput([&lines](app_core::LogLevel, const QString& line) { lines << line; });
  struct Restore {
    ~Restore() { QORVLog::logger().reset(); }
  } restore;
  ProviderPage page;
  page.show();
  ASSERT_TRUE(test::waitUntil([&] {
    auto* text2 = page.findChild<QLabel*>(QStringLiteral("text2"));
    return text2 != nullptr && text2->text() == QStringLiteral("100");
  }));
  QCoreApplication::processEvents();
  QPointer<QLabel> text2 = page.findChild<QLabel*>(QStringLiteral("text2"));
  EXPECT_EQ(lines.count("[DEBUG] in parent widget"), 1);
  EXPECT_EQ(lines.count("[DEBUG] in counter widget "), 1);
  EXPECT_EQ(lines.count("[DEBUG] in counter2"), 2);  // 0, then 100
  lines.clear();
  EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("tuple"))->text(), "[0, 100]");

  page.findChild<QPushButton*>(QStringLiteral("click1"))->click();
  ASSERT_TRUE(test::waitUntil([&] { return page.findChild<QLabel*>(QStringLiteral("text1"))->text() == "1"; }));
  QCoreApplication::processEvents();
  EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("tuple"))->text(), "[1, 100]");
  // Not rebuilt: the same label is still there.
  EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("text2")), text2.data());
  EXPECT_EQ(lines, (QStringList{"[DEBUG] in text1 change", "[DEBUG] in tuple "}));

  page.findChild<QPushButton*>(QStringLiteral("click2"))->click();
  ASSERT_TRUE(test::waitUntil([&] { return page.findChild<QLabel*>(QStringLiteral("text2"))->text() == "101"; }));
}

TEST(QuoteDemo, CellsOfAModel) {
  auto snapshot = std::make_shared<quote::SnapshotModel>();
  snapshot->last = 388.2;
  snapshot->volume = 12'345'678;
  snapshot->amount = 4'567'890'123.0;
  snapshot->change = -1.5;
  snapshot->changeRate = -0.38;
  quote::QuoteModel full(QStringLiteral("00700.hk"), QStringLiteral("腾讯控股"));
  full.snapshot = snapshot;
  const quote::QuoteModel bare(QStringLiteral("00388.hk"));

  EXPECT_EQ(QuoteDemo::row(full), (QVariantMap{{"name", "腾讯控股"},
                                               {"last", "388.2"},
                                               {"volume", "1234.57万"},
                                               {"amount", "45.68亿"},
                                               {"change", "-1.5"},
                                               {"changeRate", "-0.38%"}}));
  // Absent values: empty cells, except volume and amount.
  EXPECT_EQ(QuoteDemo::row(bare), (QVariantMap{{"name", ""},
                                               {"last", ""},
                                               {"volume", "0.00万"},
                                               {"amount", "0.00亿"},
                                               {"change", ""},
                                               {"changeRate", ""}}));
}

TEST(QuoteDemo, SubscribesSnapshotsOfItsSymbolsButNeverRegisters) {
  QuoteDemo page;
  const auto subs = page.subscriptions();
  ASSERT_EQ(subs.size(), 1u);
  EXPECT_EQ(subs[0].cmd, quote::MessageReqCmd::subscribeSnapshot);
  EXPECT_EQ(subs[0].market, quote::MarketType::hk);
  EXPECT_EQ(subs[0].symbols, QuoteDemo::symbols());
  EXPECT_EQ(page.windowTitle(), "行情测试");
  EXPECT_EQ(page.levelTexts(true), QStringList(10, QStringLiteral("-- --")));
  EXPECT_EQ(page.levelTexts(false), QStringList(10, QStringLiteral("-- --")));
}

TEST(QuoteDemo, TheOrderBookTitlesAreTheSampleTablesOrangeInEitherTheme) {
  for (const bool light : {true, false}) {
    theme::AppTheme::of(nullptr).setThemeType(light ? theme::pcLightTheme() : theme::pcDarkTheme());
    QuoteDemo page;
    page.resize(800, 900);
    for (const QString title : {QStringLiteral("买盘十档"), QStringLiteral("卖盘十档")}) {
      QLabel* label = nullptr;
      for (QLabel* l : page.findChildren<QLabel*>()) {
        if (l->text() == title) label = l;
      }
      ASSERT_NE(label, nullptr) << title.toStdString();
      const QImage shot = label->grab().toImage();
      EXPECT_GT(qorvi::test::countNear(shot, shot.rect(), theme::samplePagesStyle().demoBookTitleFg, 30), 20)
          << title.toStdString() << light;
    }
  }
  theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
}

}  // namespace
}  // namespace qorvi::module::example
