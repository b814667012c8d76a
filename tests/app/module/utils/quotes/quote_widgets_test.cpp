// Quote widgets without a peer: the builder's value through configuration
// changes, and a hidden subtree that keeps a quote line from subscribing.
#include "app/module/utils/quotes/widgets/asset_status.h"
#include "app/module/utils/quotes/widgets/asset_status_inline.h"
#include "app/module/utils/quotes/widgets/asset_types.h"
#include "app/module/utils/quotes/widgets/level_widget.h"
#include "app/module/utils/quotes/widgets/quote_builder.h"
#include "app/quote/cache/cache_manager.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app/widgets/watchers/inherited_visibility.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>

using namespace qorvi;
using namespace qorvi::module::quotes;

namespace {

QuoteBuilder<int>::Config config(int* builds) {
  QuoteBuilder<int>::Config c;
  c.builder = [builds](QWidget*, const std::optional<int>& v) {
    ++*builds;
    return new QLabel(v ? QString::number(*v) : QStringLiteral("none"));
  };
  c.selector = [](const quote::Dispatcher&) { return std::optional<int>(99); };
  c.initialValue = 7;
  return c;
}

TEST(QuoteBuilderTest, EmptyListObservesButKeepsItsValueThroughNewConfigurations) {
  int builds = 0;
  auto* builder = new QuoteBuilder<int>(config(&builds));
  EXPECT_EQ(builds, 1);
  EXPECT_FALSE(builder->isObserving());
  builder->show();
  EXPECT_TRUE(builder->isObserving());
  EXPECT_EQ(builder->value(), 7);

  QuoteBuilder<int>::Config next = config(&builds);
  next.initialValue = 1;
  builder->setConfig(std::move(next));
  EXPECT_EQ(builder->value(), 7);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(static_cast<QLabel*>(builder->child())->text(), QStringLiteral("7"));
  // Destroyed while observing: it leaves the service and nothing calls it again.
  delete builder;
  QCoreApplication::processEvents();
}

TEST(AssetStatusInlineTest, HiddenSubtreeDoesNotSubscribeAndShowsTheCachedQuote) {
  const QString symbol = QStringLiteral("00005.HK");
  auto model = quote::CacheManager::shared().getQuoteModel(symbol);
  model->snapshot->last = 60.5;
  model->snapshot->change = 0.0;
  model->snapshot->changeRate = 0.0;
  QWidget page;
  ui::InheritedVisibility::publish(&page, false);
  // Made before it is placed, as a builder does.
  auto* line = new AssetStatusInline(symbol);
  EXPECT_FALSE(line->subscription()->params().isSubscribed);
  line->setParent(&page);
  page.show();
  QCoreApplication::processEvents();
  EXPECT_FALSE(line->subscription()->params().isSubscribed);
  EXPECT_FALSE(line->subscription()->isRegistered());
  EXPECT_EQ(line->texts(), (QStringList{QStringLiteral("60.500"), QStringLiteral("0.000"), QStringLiteral("0.00%")}));
  EXPECT_GT(line->sizeHint().width(), 0);
}

TEST(LevelPopoverTest, AChoiceClosesItsOwnEntryFirstThenReports) {
  using profile::Level;
  std::vector<std::string> steps;
  LevelPopover withCallback({Level::one, Level::five, Level::ten, Level::fourty},
                            [&](Level l) { steps.push_back("chose " + LevelWidget::text(l).toStdString()); });
  withCallback.setCloser([&] { steps.push_back("closed"); });
  withCallback.choose(Level::ten);
  EXPECT_EQ(steps, (std::vector<std::string>{"closed", "chose 10"}));

  // Without a callback and a closer: the popup window holding it closes; the page stays.
  QWidget page;
  page.show();
  auto* popup = new QWidget(&page, Qt::Popup);
  auto* bare = new LevelPopover({Level::one, Level::fourty}, {}, popup);
  popup->show();
  bare->resize(bare->sizeHint());
  EXPECT_EQ(bare->sizeHint(), QSize(48, 2 * 32 + 12));
  bare->choose(Level::fourty);
  EXPECT_FALSE(popup->isVisible());
  EXPECT_TRUE(page.isVisible());
  EXPECT_EQ(LevelWidget::text(Level::one), QStringLiteral("1"));
  EXPECT_EQ(LevelWidget(Level::five).size(), QSize(16, 16));
}

TEST(AssetStatusTest, NoQuoteShowsDashesAndATrailingPartReplacesBadgesAndStatus) {
  EXPECT_EQ(AssetStatus::statusText(nullptr), QStringLiteral("--"));
  const QString symbol = QStringLiteral("00006.HK");
  auto model = quote::CacheManager::shared().getQuoteModel(symbol);
  model->staticInfo->stockType = 1;
  AssetStatus plain(symbol);
  EXPECT_EQ(plain.findChildren<AssetTypes*>().size(), 1);
  EXPECT_EQ(plain.findChildren<AssetStatusInline*>().size(), 1);
  bool dashName = false;
  for (QLabel* l : plain.findChildren<QLabel*>()) dashName |= l->text() == QStringLiteral("--");
  EXPECT_TRUE(dashName);

  auto* trailing = new QLabel(QStringLiteral("trail"));
  AssetStatus withTrailing(symbol, trailing);
  EXPECT_TRUE(withTrailing.findChildren<AssetTypes*>().isEmpty());
  EXPECT_EQ(trailing->parentWidget() != nullptr, true);
  int labels = 0;
  for (QLabel* l : withTrailing.findChildren<QLabel*>()) labels += l != trailing;
  EXPECT_EQ(labels, 2);  // name and code only
}

}  // namespace
