// The Hong Kong tab's shortcut card with the simulator's configuration
// serving the grid: slots per line and the emptiness rules, the counters'
// texts, what each tap opens (pages by route, the IPO centre by its action,
// the all-stocks list through the card's own action), the click records of
// configured entrances, a configured route that only data may not reach, and
// the action of a card that a newer card replaced.
#include "../../../utils/broker_sim_fixture.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/module.h"
#include "app/core/storage/app_storage.h"
#include "app/module/_main/pages/market/entries_block.h"
#include "app/providers/dynamic_config/dynamic_config_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_core/log/qorv_log.h"
#include "async/blocking_wait.h"
#include "error_guard/error_guard.h"
#include "navigator/navigator.h"
#include "navigator/navigator_key.h"
#include "simulator/app_config_book.h"
#include "statistic/basic_info.h"
#include "statistic/statistics_manager.h"
#include "support/test_support.h"
#include "app/widgets/widget_events.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace qorvi::module::main2 {
namespace {

using providers::DynamicConfigManager;

struct Opened {
  QString path;
  QVariantMap arguments;
};

// The pages and actions the card opens, recording what reached them.
class Pages final : public controller::Module {
public:
  Pages(std::vector<Opened>& opened, const QStringList& routes) {
    for (const QString& route : routes) {
      controller::PageOptions options;
      options.arguments = controller::ArgumentKind::mapOrNone;
      define(route, [&opened, route](QWidget* parent, const controller::RouteArguments& args) {
        opened.push_back({route, args.mapOrEmpty()});
        return new QLabel(route, parent);
      }, options);
    }
  }
};

class IpoActions final : public controller::Module {
public:
  explicit IpoActions(std::vector<Opened>& opened) {
    defineFunction(QStringLiteral("/ipo_center"), [&opened](QVariantMap arguments) -> QCoro::Task<QVariant> {
      opened.push_back({QStringLiteral("/ipo_center"), arguments});
      co_return QVariant();
    });
  }
};

class DeveloperPages final : public controller::Module {
public:
  explicit DeveloperPages(std::vector<Opened>& opened) {
    controller::PageOptions options;
    controller::ExtData data;
    data.setDevelopment(true);
    options.extData = data;
    define(QStringLiteral("/dev"), [&opened](QWidget* parent, const controller::RouteArguments&) {
      opened.push_back({QStringLiteral("/dev"), {}});
      return new QLabel(parent);
    }, options);
  }
};

Json entrance(const char* action, const char* route, const char* title, std::optional<const char*> functionId = {},
              Json trackInfo = nullptr) {
  Json e{{"action", action}, {"titleCn", title}, {"title", title}};
  if (route) e["route"] = route;
  if (functionId) e["functionId"] = *functionId;
  if (!trackInfo.is_null()) e["trackInfo"] = trackInfo;
  return e;
}

class EntriesBlockTest : public module::test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    core::AppStorage::instance().setFolder(dir.path());
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    app_core::Logger& logger = app_core::QORVLog::logger();
    logger.setFilter([](app_core::LogLevel) { return true; });
    logger.setOutput([this](app_core::LogLevel, const QString& line) { console << line; });
    statistic::RecordContext::shared().setFacts(
        statistic::DeviceFacts{u"p"_qs, u"1"_qs, u"1.0"_qs, u"desk"_qs, u"X1"_qs, u"12"_qs, {}});
    statistic::StatisticsManager::init(false, QString(), QString());
    ErrorGuard::instance().setReporter([this](const ErrorReport& r) { errors << r.message(); });

    modules->define(QStringLiteral("/quotes"),
                    std::make_shared<Pages>(opened, QStringList{QStringLiteral("/all-hk-stock"),
                                                                QStringLiteral("/warrants-center"),
                                                                QStringLiteral("/quote-etf")}));
    modules->define(QStringLiteral("/main2"), std::make_shared<Pages>(opened, QStringList{QStringLiteral("/derivative")}));
    modules->define(QStringLiteral("/ipo"), std::make_shared<IpoActions>(opened));
    modules->define(QStringLiteral("/example"), std::make_shared<DeveloperPages>(opened));
    controller::AppController& app = controller::AppController::init({}, {}, nullptr, modules, key);
    app.setDataReachesDevelopmentRoutes(false);
    navigator = std::make_unique<navigator::Navigator>(&key);
    navigator->setRouteFactory(app.generator());
    navigator->resize(400, 600);
    navigator->show();

    config = std::make_unique<DynamicConfigManager>();
    async::blockingWait(config->initFromSharedPreferences());
  }
  void TearDown() override {
    cards.clear();
    navigator.reset();
    controller::AppController::resetInstance();
    if (config) config->dispose();
    config.reset();
    statistic::StatisticsManager::shutdown();
    app_core::QORVLog::logger().reset();
    ErrorGuard::instance().clearReporter();
    BrokerSimFixture::TearDown();
  }

  void configure(const Json& grid) {
    sim->appConfig().setAppConfig(Json{{"hkFastEntranceConfig", grid}});
    async::blockingWait(config->fetchAppConfig());
  }

  EntriesBlock* make(EntriesBlock::Counts counts = {}) {
    cards.push_back(std::make_unique<EntriesBlock>(counts, config.get()));
    EntriesBlock* card = cards.back().get();
    card->resize(375, card->heightForWidth(375));
    card->show();
    qorvi::test::drainEvents();
    return card;
  }

  static int icons(const EntriesBlock& card) {
    int n = 0;
    for (const auto& line : card.grid()) {
      for (const EntriesBlock::Slot& slot : line) n += slot.entrance ? 1 : 0;
    }
    return n;
  }

  std::vector<Json> clicks() const {
    std::vector<Json> out;
    for (const QString& line : console) {
      const qsizetype from = line.indexOf(u'{');
      const qsizetype to = line.lastIndexOf(u'}');
      if (from < 0 || to < from) continue;
      if (auto j = json::parse(line.mid(from, to - from + 1).toUtf8()); j && j->value("type", "") == "click") {
        out.push_back(*j);
      }
    }
    return out;
  }

  void tap(EntriesBlock* card, QPointF at) {
    qorvi::test::sendClick(card, at);
    qorvi::test::drainEvents();
  }

  qorvi::test::TempDir dir;
  navigator::NavigatorKey key;
  std::shared_ptr<controller::Modules> modules = std::make_shared<controller::Modules>();
  std::unique_ptr<navigator::Navigator> navigator;
  std::unique_ptr<DynamicConfigManager> config;
  std::vector<std::unique_ptr<EntriesBlock>> cards;
  std::vector<Opened> opened;
  QStringList console;
  QStringList errors;
};

TEST_F(EntriesBlockTest, TheGridKeepsFourSlotsALineAndOnlyTheFirstLineDecidesItsEmptiness) {
  struct Case {
    const char* name;
    Json grid;
    int lines;
    int icons;
    bool divider;
  };
  const Json three = Json::array({entrance("jumpRouter", "/quotes/quote-etf", "一"),
                                  entrance("jumpRouter", "/quotes/quote-etf", "二"),
                                  entrance("jumpRouter", "/quotes/quote-etf", "三")});
  Json five = three;
  five.push_back(entrance("jumpRouter", "/quotes/quote-etf", "四"));
  five.push_back(entrance("jumpRouter", "/quotes/quote-etf", "五"));
  const Case cases[] = {
      {"one line of three", Json::array({three}), 1, 3, true},
      {"a second line of five", Json::array({three, five}), 2, 7, true},
      {"an empty first line", Json::array({Json::array(), five}), 0, 0, true},
      {"nothing configured: the default", Json::array(), 1, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    configure(c.grid);
    EntriesBlock* card = make();
    ASSERT_EQ(int(card->grid().size()), c.lines);
    EXPECT_EQ(icons(*card), c.icons);
    EXPECT_EQ(card->dividerShown(), c.divider);
    for (const auto& line : card->grid()) {
      ASSERT_EQ(line.size(), 4u);
      for (const EntriesBlock::Slot& slot : line) {
        if (!slot.entrance) EXPECT_EQ(slot.rect.width(), 60);
      }
      // Spread over the width: the first slot at the left edge, the last at the right.
      EXPECT_EQ(line.front().rect.left(), 22);
      EXPECT_NEAR(line.back().rect.right(), 375 - 22, 0.5);
    }
    cards.clear();
  }
}

TEST_F(EntriesBlockTest, TheDefaultGridOpensItsPagesAndTheAllStocksListThroughTheCardsAction) {
  configure(Json::array());
  EntriesBlock* card = make();
  ASSERT_EQ(card->grid().size(), 1u);
  const auto& line = card->grid()[0];
  EXPECT_EQ(line[0].title, QStringLiteral("全部港股"));
  EXPECT_EQ(line[3].entrance->route, QStringLiteral("/main2/derivative"));
  for (const EntriesBlock::Slot& slot : line) tap(card, slot.rect.center());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return opened.size() == 4; })) << errors.join(u'\n').toStdString();
  EXPECT_EQ(opened[0].path, QStringLiteral("/all-hk-stock"));
  EXPECT_EQ(opened[0].arguments, (QVariantMap{{QStringLiteral("initialSortField"), QString()},
                                              {QStringLiteral("title"), QStringLiteral("全部港股")}}));
  EXPECT_EQ(opened[1].path, QStringLiteral("/warrants-center"));
  EXPECT_EQ(opened[2].path, QStringLiteral("/quote-etf"));
  EXPECT_EQ(opened[3].path, QStringLiteral("/derivative"));
  // Every default entrance carries its click description.
  EXPECT_EQ(clicks().size(), 4u);
}

TEST_F(EntriesBlockTest, ACallFunctionEntranceWithoutItsFunctionOnlyReportsItsClick) {
  const Json track{{"page", "market"}, {"element", "entry"}, {"key", "k1"}, {"description", "all"}};
  configure(Json::array({Json::array({entrance("callFunction", "all_hk_stock", "无函数", std::nullopt, track),
                                      entrance("callFunction", "no_such_action", "无动作", "x", track)})}));
  EntriesBlock* card = make();
  tap(card, card->grid()[0][0].rect.center());
  tap(card, card->grid()[0][1].rect.center());
  qorvi::test::drainEvents(10);
  EXPECT_TRUE(opened.empty());
  const std::vector<Json> records = clicks();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_NE(json::dump(records[0]).find("k1"), std::string::npos);
}

TEST_F(EntriesBlockTest, AConfiguredRouteToADeveloperPageOpensNothing) {
  configure(Json::array({Json::array({entrance("jumpRouter", "/example/dev", "开发")})}));
  EntriesBlock* card = make();
  tap(card, card->grid()[0][0].rect.center());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !errors.isEmpty(); }));
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(errors.join(u'\n').contains(QStringLiteral("/example/dev"))) << errors.join(u'\n').toStdString();
}

TEST_F(EntriesBlockTest, CountersShowTheirFiguresAndOpenTheirTabsOfTheIpoCentre) {
  struct Case {
    int count;
    const char* text;
  };
  for (const Case& c : {Case{100, "99+"}, Case{99, "99"}, Case{0, "0"}}) {
    EXPECT_EQ(EntriesBlock::countText(c.count), QString::fromLatin1(c.text));
  }
  EntriesBlock* card = make({.subscribable = 3, .pendingListing = 100, .listedToday = 0});
  EXPECT_EQ(card->counters()[1].number, QStringLiteral("99+"));
  card->setCounts({.subscribable = 5, .pendingListing = 2, .listedToday = 1});
  EXPECT_EQ(card->counters()[0].number, QStringLiteral("5"));
  for (const EntriesBlock::Counter& c : card->counters()) tap(card, c.rect.center());
  tap(card, card->tile().center());
  tap(card, QPointF(card->ipoRow().right() - 4, card->ipoRow().center().y()));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return opened.size() == 5; })) << errors.join(u'\n').toStdString();
  std::vector<int> tabs;
  for (const Opened& o : opened) {
    EXPECT_EQ(o.path, QStringLiteral("/ipo_center"));
    tabs.push_back(o.arguments.value(QStringLiteral("tabIndex")).toInt());
  }
  EXPECT_EQ(tabs, (std::vector<int>{1, 2, 3, 1, 1}));
}

TEST_F(EntriesBlockTest, AReplacedCardLeavesTheNewCardsActionInPlace) {
  controller::AppController* app = controller::AppController::instance();
  EntriesBlock* first = make();
  EXPECT_EQ(app->getAction(EntriesBlock::kAllHkStockAction), first->ownAction());
  EntriesBlock* second = make();
  EXPECT_EQ(app->getAction(EntriesBlock::kAllHkStockAction), second->ownAction());
  cards.erase(cards.begin());
  EXPECT_EQ(app->getAction(EntriesBlock::kAllHkStockAction), second->ownAction());
  // The configured entrance still opens the list.
  configure(Json::array());
  tap(second, second->grid()[0][0].rect.center());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return opened.size() == 1; }));
  EXPECT_EQ(opened[0].path, QStringLiteral("/all-hk-stock"));
  cards.clear();
  EXPECT_EQ(app->getAction(EntriesBlock::kAllHkStockAction), nullptr);
}

TEST_F(EntriesBlockTest, ANewConfigurationRelaysTheGridOnlyWhenItDiffers) {
  configure(Json::array());
  EntriesBlock* card = make();
  const int before = card->gridLayouts();
  configure(Json::array());
  EXPECT_EQ(card->gridLayouts(), before);
  configure(Json::array({Json::array({entrance("jumpRouter", "/quotes/quote-etf", "一")})}));
  EXPECT_EQ(card->gridLayouts(), before + 1);
  EXPECT_EQ(icons(*card), 1);
}

}  // namespace
}  // namespace qorvi::module::main2
