// The live price header offscreen, over hand-made quotes and a quote source
// the test answers: stale answers, the horizontal cut of the name, colours
// and arrow, the push commands by kind, refresh by group, and how it draws in
// both layouts and both themes.
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/module/utils/quotes/widgets/stock_real_time_info.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app_theme/app_theme.h"
#include "app_theme/realtime_info_style.h"
#include "app_theme/themes.h"
#include "async/blocking_wait.h"
#include "async/completer.h"
#include "async/spawn.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <QTest>
#include <QVBoxLayout>
#include <deque>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

using quote::CacheManager;
using quote::QuoteModelPtr;
using Models = std::vector<QuoteModelPtr>;

QuoteModelPtr seed(const QString& symbol, const QString& name, double last, double change, double rate,
                   qint64 stockType = 1) {
  QuoteModelPtr m = CacheManager::shared().getQuoteModel(symbol);
  m->name = name;
  m->nameCn = name;
  m->snapshot->last = last;
  m->snapshot->change = change;
  m->snapshot->changeRate = rate;
  m->staticInfo->stockType = stockType;
  return m;
}

// A quote source the test answers by hand, request by request.
struct ScriptedQuotes {
  struct Pending {
    QString symbol;
    async::Completer<Models> answer;
  };
  std::deque<Pending> pending;
  int asked = 0;

  StockRealTimeInfo::QuoteFetcher fetcher() {
    return [this](QString symbol) -> QCoro::Task<Models> {
      ++asked;
      Pending p{symbol, {}};
      async::SharedFuture<Models> future = p.answer.future();
      pending.push_back(std::move(p));
      co_return co_await future;
    };
  }
  // Answers the request for `symbol` with a fresh model of it.
  void answer(const QString& symbol, double last) {
    for (auto it = pending.begin(); it != pending.end(); ++it) {
      if (it->symbol != symbol) continue;
      auto model = std::make_shared<quote::QuoteModel>(*CacheManager::shared().getQuoteModel(symbol));
      model->snapshot = std::make_shared<quote::SnapshotModel>(*model->snapshot);
      model->snapshot->last = last;
      const async::Completer<Models> c = it->answer;
      pending.erase(it);
      c.complete(Models{model});
      return;
    }
    ADD_FAILURE() << "no request for " << symbol.toStdString();
  }
  void answerAll() {
    while (!pending.empty()) {
      const Pending p = pending.front();
      pending.pop_front();
      p.answer.complete(Models{CacheManager::shared().getQuoteModel(p.symbol)});
    }
  }
};

class StockRealTimeInfoTest : public testing::Test {
protected:
  void SetUp() override { CacheManager::shared().resetForTesting(); }
  void TearDown() override {
    quotes.answerAll();
    qorvi::test::drainEvents();
    theme::AppTheme::of(nullptr).setReverseRaiseFallColor(false);
    CacheManager::shared().resetForTesting();
  }
  StockRealTimeInfo::Params params(const QString& symbol, bool vertical = true) {
    StockRealTimeInfo::Params p;
    p.symbol = symbol;
    p.isVertical = vertical;
    p.fetchQuote = quotes.fetcher();
    return p;
  }
  static const theme::CustomColor& colours() { return theme::AppTheme::of(nullptr).color(); }

  ScriptedQuotes quotes;
};

TEST_F(StockRealTimeInfoTest, ALateAnswerForTheSymbolShownBeforeIsDropped) {
  seed(QStringLiteral("00700.hk"), QStringLiteral("腾讯控股"), 320, 1, 0.3);
  seed(QStringLiteral("09988.hk"), QStringLiteral("阿里巴巴-W"), 80, -1, -1.2);
  for (const bool aLast : {true, false}) {
    StockRealTimeInfo header(params(QStringLiteral("00700.hk")));
    EXPECT_EQ(header.quoteOnShow()->symbol.toUpper(), QStringLiteral("00700.HK"));  // the cached quote at once
    header.setSymbol(QStringLiteral("09988.hk"));
    EXPECT_EQ(header.quoteOnShow()->symbol.toUpper(), QStringLiteral("09988.HK"));
    if (aLast) {
      quotes.answer(QStringLiteral("09988.hk"), 81);
      quotes.answer(QStringLiteral("00700.hk"), 321);
    } else {
      quotes.answer(QStringLiteral("00700.hk"), 321);
      quotes.answer(QStringLiteral("09988.hk"), 81);
    }
    qorvi::test::drainEvents();
    EXPECT_EQ(header.quoteOnShow()->symbol.toUpper(), QStringLiteral("09988.HK")) << aLast;
    EXPECT_EQ(header.quoteOnShow()->snapshot->last, 81) << aLast;
    EXPECT_EQ(header.subscription()->params().assets, QStringList{QStringLiteral("09988.hk")});
  }
}

TEST_F(StockRealTimeInfoTest, AnAnswerDroppedAfterTheHeaderWentChangesNothing) {
  seed(QStringLiteral("00700.hk"), QStringLiteral("腾讯控股"), 320, 1, 0.3);
  {
    StockRealTimeInfo header(params(QStringLiteral("00700.hk")));
  }
  quotes.answer(QStringLiteral("00700.hk"), 321);  // must not touch the gone header
  qorvi::test::drainEvents();
  SUCCEED();
}

TEST_F(StockRealTimeInfoTest, HorizontalLayoutCutsTheNameAndNeverGivesItNegativeRoom) {
  seed(QStringLiteral("01234.hk"), QStringLiteral("一个非常非常非常非常长的证券名称有限公司"), 12.345, 0.5, 4.2);
  StockRealTimeInfo header(params(QStringLiteral("01234.hk"), false));
  const theme::StockRealTimeInfoStyle s;
  const StockRealTimeInfo::Layout wide = header.layoutFor(2000);
  ASSERT_TRUE(wide.name);
  const qreal measuredLine = wide.price.rect.width() + wide.change.rect.width() + wide.rate.rect.width() + s.priceLineReserve;
  // Room for the whole name: its width plus the reserve.
  EXPECT_NEAR(wide.name->rect.width(), StockRealTimeInfo::calculateWidth(wide.name->text, wide.name->font) + 20, 0.5);

  const qreal room = measuredLine + 60;
  const StockRealTimeInfo::Layout cut = header.layoutFor(room);
  ASSERT_TRUE(cut.name);
  EXPECT_NEAR(cut.name->rect.width(), room - measuredLine, 0.5);
  EXPECT_TRUE(cut.name->text.endsWith(QChar(0x2026))) << cut.name->text.toStdString();
  // The price line keeps its measured texts.
  EXPECT_EQ(cut.price.text, QStringLiteral("12.345"));
  EXPECT_EQ(cut.rate.text, QStringLiteral("+4.20%"));
  EXPECT_NEAR(cut.price.rect.left(), cut.name->rect.right() + 5, 0.5);

  // Narrower than the price line alone: the name box is empty, not negative.
  const StockRealTimeInfo::Layout narrow = header.layoutFor(measuredLine / 2);
  ASSERT_TRUE(narrow.name);
  EXPECT_EQ(narrow.name->rect.width(), 0);
  EXPECT_GE(narrow.price.rect.left(), 0);
  // No room at all: nothing.
  EXPECT_FALSE(header.layoutFor(0).name);
}

TEST_F(StockRealTimeInfoTest, VerticalLayoutShrinksThePriceWithinItsWidth) {
  seed(QStringLiteral("BRK.A.us"), QStringLiteral("伯克希尔-A"), 712345.678, 1234.5, 0.17);
  StockRealTimeInfo header(params(QStringLiteral("BRK.A.us")));
  const StockRealTimeInfo::Layout l = header.layoutFor(300);
  EXPECT_LE(l.price.rect.width(), 70);
  EXPECT_LT(l.price.font.pixelSize(), 16);
  EXPECT_GE(l.price.font.pixelSize(), 12);
  EXPECT_LE(l.change.rect.width(), 55);
  EXPECT_LE(l.rate.rect.width(), 55);
  ASSERT_TRUE(l.name);
  EXPECT_NEAR(l.name->rect.top(), 12, 0.5);
  EXPECT_NEAR(l.price.rect.top() - l.name->rect.bottom(), 6, 2);  // centred on the line: within its slack
}

TEST_F(StockRealTimeInfoTest, ColourAndArrowFollowTheChange) {
  struct Case {
    double change;
    bool reversed;
    std::optional<char32_t> arrow;
    QColor theme::CustomColor::*colour;
  };
  const Case cases[] = {
      {0, false, std::nullopt, &theme::CustomColor::flat},
      {-0.5, false, kFallArrowGlyph, &theme::CustomColor::fall},
      {-0.5, true, kFallArrowGlyph, &theme::CustomColor::raise},
      {0.5, false, kRiseArrowGlyph, &theme::CustomColor::raise},
  };
  for (const Case& c : cases) {
    theme::AppTheme::of(nullptr).setReverseRaiseFallColor(c.reversed);
    seed(QStringLiteral("00005.hk"), QStringLiteral("汇丰控股"), 60, c.change, c.change);
    for (const bool vertical : {true, false}) {
      StockRealTimeInfo header(params(QStringLiteral("00005.hk"), vertical));
      const StockRealTimeInfo::Layout l = header.layoutFor(400);
      EXPECT_EQ(l.arrow.has_value(), c.arrow.has_value()) << c.change;
      if (l.arrow && c.arrow) EXPECT_EQ(l.arrow->text.at(0).unicode(), *c.arrow);
      EXPECT_EQ(l.color, colours().*c.colour) << c.change << " reversed " << c.reversed;
    }
  }
}

TEST_F(StockRealTimeInfoTest, PushCommandsFollowTheKindOfTheQuote) {
  using Cmd = quote::MessageReqCmd;
  struct Case {
    qint64 stockType;
    std::vector<Cmd> commands;
  };
  const Case cases[] = {
      {3, {Cmd::subscribeSnapshot, Cmd::subscribeWarrantQuote, Cmd::subscribeStockStatus}},
      {4, {Cmd::subscribeIndexQuote, Cmd::subscribeStockStatus}},
      {5, {Cmd::subscribeIndexQuote, Cmd::subscribeStockStatus}},
      {1, {Cmd::subscribeSnapshot, Cmd::subscribeExtendSnapshot, Cmd::subscribeStockStatus}},
      {2, {Cmd::subscribeSnapshot, Cmd::subscribeExtendSnapshot, Cmd::subscribeStockStatus}},
  };
  for (const Case& c : cases) {
    const QString symbol = QStringLiteral("T%1.hk").arg(c.stockType);
    seed(symbol, QStringLiteral("x"), 1, 0, 0, c.stockType);
    StockRealTimeInfo header(params(symbol));
    EXPECT_EQ(header._commands(), c.commands) << c.stockType;
    EXPECT_EQ(header.subscription()->params().types, c.commands) << c.stockType;
  }
  // The kind known only from the answer: the subscription follows it.
  const QString late = QStringLiteral("HSI.hk");
  QuoteModelPtr cached = CacheManager::shared().getQuoteModel(late);
  StockRealTimeInfo header(params(late));
  cached->staticInfo->stockType = 4;
  quotes.answer(late, 20000);
  qorvi::test::drainEvents();
  EXPECT_EQ(header.subscription()->params().types, (std::vector<Cmd>{Cmd::subscribeIndexQuote, Cmd::subscribeStockStatus}));
}

TEST_F(StockRealTimeInfoTest, SubscribesOnlyWhileShown) {
  seed(QStringLiteral("00700.hk"), QStringLiteral("腾讯控股"), 320, 1, 0.3);
  QWidget page;
  auto* header = new StockRealTimeInfo(params(QStringLiteral("00700.hk")));
  (new QVBoxLayout(&page))->addWidget(header);
  EXPECT_FALSE(header->subscription()->params().isSubscribed);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  EXPECT_TRUE(header->subscription()->params().isSubscribed);
  page.hide();
  EXPECT_FALSE(header->subscription()->params().isSubscribed);
}

TEST_F(StockRealTimeInfoTest, ARefreshOfItsGroupOrOfAllReloadsTheQuote) {
  seed(QStringLiteral("00700.hk"), QStringLiteral("腾讯控股"), 320, 1, 0.3);
  QWidget page;
  StockRealTimeInfo::Params p = params(QStringLiteral("00700.hk"), false);
  p.refreshGroup = QStringLiteral("kLineRefreshGroup");
  auto* header = new StockRealTimeInfo(std::move(p));
  (new QVBoxLayout(&page))->addWidget(header);
  page.resize(400, 40);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return header->refreshContainer()->isRegistered(); }));
  quotes.answerAll();
  const int before = quotes.asked;

  auto run = [&](QCoro::Task<void> refresh) {
    bool done = false;
    async::spawn([&]() -> QCoro::Task<void> {
      co_await std::move(refresh);
      done = true;
    });
    quotes.answerAll();  // the reload asks once; answer it so the refresh ends
    ASSERT_TRUE(qorvi::test::waitUntil([&] {
      quotes.answerAll();
      return done;
    }));
  };
  run(providers::RefreshManager::shared().refreshByGroup(QStringLiteral("kLineRefreshGroup")));
  EXPECT_EQ(quotes.asked, before + 1);
  run(providers::RefreshManager::shared().refresh());
  EXPECT_EQ(quotes.asked, before + 2);
  run(providers::RefreshManager::shared().refreshByGroup(QStringLiteral("handicapLevelRefreshGroup")));
  EXPECT_EQ(quotes.asked, before + 2);
}

// Both layouts as they draw in both themes: the name in the primary text
// colour, the price line in the quote's colour.
class StockRealTimeInfoRender : public StockRealTimeInfoTest,
                                public testing::WithParamInterface<std::tuple<bool, bool>> {
protected:
  void SetUp() override {
    StockRealTimeInfoTest::SetUp();
    theme::AppTheme::of(nullptr).setThemeType(std::get<0>(GetParam()) ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override {
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
    StockRealTimeInfoTest::TearDown();
  }
};

QColor over(const QColor& c, const QColor& bg) {
  const qreal a = c.alphaF();
  return QColor::fromRgbF(c.redF() * a + bg.redF() * (1 - a), c.greenF() * a + bg.greenF() * (1 - a),
                          c.blueF() * a + bg.blueF() * (1 - a));
}

int countNear(const QImage& image, const QRectF& area, const QColor& colour, int tolerance = 40) {
  int n = 0;
  const QRect r = area.toAlignedRect().intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      n += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) + std::abs(c.blue() - colour.blue()) <=
           tolerance;
    }
  }
  return n;
}

TEST_P(StockRealTimeInfoRender, NameAndPriceLine) {
  const bool vertical = std::get<1>(GetParam());
  seed(QStringLiteral("00700.hk"), QStringLiteral("腾讯控股"), 320.4, 2.2, 0.69);
  QWidget page;
  auto* header = new StockRealTimeInfo(params(QStringLiteral("00700.hk"), vertical));
  (new QVBoxLayout(&page))->addWidget(header);
  page.layout()->setContentsMargins(0, 0, 0, 0);
  page.resize(vertical ? 240 : 360, vertical ? 64 : 32);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  quotes.answerAll();
  qorvi::test::drainEvents();
  const theme::CustomColor& palette = colours();
  QImage image(header->size(), QImage::Format_ARGB32);
  image.fill(palette.background);
  header->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);

  const StockRealTimeInfo::Layout l = header->layoutFor(header->width());
  ASSERT_TRUE(l.name);
  const QString texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(header)).join(u'|');
  EXPECT_TRUE(texts.contains(QStringLiteral("腾讯控股"))) << texts.toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("320.400")));
  EXPECT_TRUE(texts.contains(QStringLiteral("+2.200")));
  EXPECT_TRUE(texts.contains(QStringLiteral("+0.69%")));
  EXPECT_GT(countNear(image, l.name->rect, over(palette.primaryText, palette.background)), 10);
  EXPECT_GT(countNear(image, l.price.rect, palette.raise), 10);
  EXPECT_GT(countNear(image, l.rate.rect, palette.raise), 5);
  EXPECT_EQ(countNear(image, l.price.rect, palette.fall, 20), 0);
  if (vertical) {
    EXPECT_GT(l.price.rect.top(), l.name->rect.bottom());
  } else {
    EXPECT_NEAR(l.price.rect.center().y(), l.name->rect.center().y(), 1.5);
    EXPECT_GT(l.price.rect.left(), l.name->rect.left());
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, StockRealTimeInfoRender, testing::Combine(testing::Bool(), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<bool, bool>>& info) {
                           return std::string(std::get<0>(info.param) ? "light" : "dark") +
                                  (std::get<1>(info.param) ? "_vertical" : "_horizontal");
                         });

}  // namespace
}  // namespace qorvi::module::quotes
