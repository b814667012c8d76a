// The clock card on a fake clock: the zones across both daylight-saving
// changes, one timer for every clock card, the zone choice (stored only when
// it changes), its data, and the card on a canvas.
#include "app/module/custom/card/clock/clock_card.h"
#include "app/module/custom/card/clock/clock_card_info.h"
#include "app/module/custom/card/clock/clock_time_area_widget.h"
#include "app/module/custom/init_cc_views.h"
#include "app/widgets/menu/menu_dialog_container.h"
#include "card_fixture.h"
#include "clock/fake_clock.h"

#include <gtest/gtest.h>

namespace qorvi::module::custom {
namespace {

using namespace std::chrono_literals;
using core::TimeArea;

ccview::CCCardConfig clockConfig(const QString& id, TimeArea area, QRectF rect = {50, 50, 184, 114}) {
  ccview::CCCardConfig config = clockCardInfo().defaultConfigBuilder(rect.x(), rect.y(), 1);
  config.id = id;
  config.width = rect.width();
  config.height = rect.height();
  config.dataAs<ClockCardData>()->timeArea = area;
  return config;
}

QString clockText(const core::DateFormatResult& r) {
  return r.date + QLatin1Char(' ') + r.hour + QLatin1Char(':') + r.minute + QLatin1Char(':') + r.second;
}

TEST(ClockCardZones, BothUsZonesShowTheSameInstantAcrossTheDaylightSavingChanges) {
  struct Case {
    QDateTime utc;
    const char* newYork;
    const char* chicago;
  };
  const auto at = [](int y, int m, int d, int h, int min, int s) {
    return QDateTime(QDate(y, m, d), QTime(h, min, s), Qt::UTC);
  };
  const std::vector<Case> cases = {
      {at(2024, 3, 10, 6, 59, 59), "2024/03/10 01:59:59", "2024/03/10 00:59:59"},
      {at(2024, 3, 10, 7, 0, 0), "2024/03/10 03:00:00", "2024/03/10 01:00:00"},
      {at(2024, 3, 10, 8, 0, 0), "2024/03/10 04:00:00", "2024/03/10 03:00:00"},
      {at(2024, 11, 3, 5, 59, 59), "2024/11/03 01:59:59", "2024/11/03 00:59:59"},
      {at(2024, 11, 3, 6, 0, 0), "2024/11/03 01:00:00", "2024/11/03 01:00:00"},
      {at(2024, 11, 3, 7, 0, 0), "2024/11/03 02:00:00", "2024/11/03 01:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utc.toString(Qt::ISODate).toStdString());
    clock::FakeClock fake(c.utc.addMSecs(-250));
    core::ClockManager clock(fake);
    ClockCardViewModel newYork(clockConfig(QStringLiteral("ny"), TimeArea::usEast), clock);
    ClockCardViewModel chicago(clockConfig(QStringLiteral("chi"), TimeArea::usCentral), clock);
    // The second it opens in at once, the turned one at the next tick.
    EXPECT_EQ(clockText(newYork.shownTime()),
              clockText(core::ClockManager::createTimeFormatResult(TimeArea::usEast, c.utc.addSecs(-1))));
    fake.advance(250ms + core::ClockManager::kPastTheTurn);
    EXPECT_EQ(clockText(newYork.shownTime()), c.newYork);
    EXPECT_EQ(clockText(chicago.shownTime()), c.chicago);
    newYork.dispose();
    chicago.dispose();
  }
}

TEST(ClockCardZones, OneTimerServesEveryClockUntilTheLastIsClosed) {
  clock::FakeClock fake;
  core::ClockManager clock(fake);
  auto a = std::make_unique<ClockCardViewModel>(clockConfig(QStringLiteral("a"), TimeArea::beijing), clock);
  auto b = std::make_unique<ClockCardViewModel>(clockConfig(QStringLiteral("b"), TimeArea::usEast), clock);
  EXPECT_TRUE(clock.isTicking());
  EXPECT_EQ(clock.observerCount(), 2u);
  EXPECT_EQ(fake.pendingTimers(), 1u);
  a->dispose();
  fake.advance(1s);
  const QString before = b->shownTime().second;
  fake.advance(1s);
  EXPECT_NE(b->shownTime().second, before);
  EXPECT_TRUE(clock.isTicking());
  b.reset();  // destroyed without dispose: it still leaves the clock
  EXPECT_FALSE(clock.isTicking());
  EXPECT_EQ(clock.observerCount(), 0u);
}

TEST(ClockCardZones, OnlyATickThatTurnsTheSecondRepaints) {
  clock::FakeClock fake(QDateTime(QDate(2026, 6, 3), QTime(1, 30, 0, 100), Qt::UTC));
  core::ClockManager clock(fake);
  ClockCardViewModel vm(clockConfig(QStringLiteral("a"), TimeArea::beijing), clock);
  int notified = 0;
  QObject owner;
  vm.listen(&owner, [&] { ++notified; });
  fake.advance(5s);
  // One tick a second, each just past the turn: each shows a new second.
  EXPECT_EQ(notified, 5);
  EXPECT_EQ(vm.shownTime().second, QStringLiteral("05"));
  vm.dispose();
}

TEST(ClockCardData, ReadsAnyOtherZoneAsBeijingAndWritesTheCode) {
  struct Case {
    Json json;
    TimeArea area;
    int written;
  };
  for (const Case& c : {Case{Json{{"timeArea", 1}}, TimeArea::usEast, 1}, Case{Json{{"timeArea", "2"}}, TimeArea::usCentral, 2},
                        Case{Json{{"timeArea", 5}}, TimeArea::beijing, 0}, Case{Json{{"timeArea", "x"}}, TimeArea::beijing, 0},
                        Case{Json{{"timeArea", 7}}, TimeArea::beijing, 0}, Case{Json::object(), TimeArea::beijing, 0}}) {
    SCOPED_TRACE(c.json.dump());
    const auto data = ClockCardData::fromJson(c.json);
    EXPECT_EQ(data->timeArea, c.area);
    EXPECT_EQ(data->toJson(), (Json{{"timeArea", c.written}}));
  }
  // Through a stored card record as the workspace reads it.
  ccview::CCCardManager::shared().register_(clockCardInfo());
  const auto config = ccview::CCCardConfig::fromJson(
      Json{{"id", "clock_card_1"}, {"type", "clock_card"}, {"data", {{"timeArea", 5}}}}, 0);
  ASSERT_TRUE(config.has_value());
  EXPECT_EQ(config->toJson()["data"], (Json{{"timeArea", 0}}));
  const ccview::CCCardConfig fresh = clockCardInfo().defaultConfigBuilder(20, 40, 3);
  EXPECT_TRUE(fresh.id.startsWith(QStringLiteral("clock_card_")));
  EXPECT_EQ(fresh.rect(), QRectF(20, 40, 184, 114));
  EXPECT_EQ(fresh.minWidth, 184);
  EXPECT_EQ(fresh.maxWidth, 372.0);
  EXPECT_EQ(fresh.minHeight, 114);
  EXPECT_EQ(fresh.maxHeight, 160.0);
  EXPECT_EQ(fresh.zIndex, 3);
  EXPECT_EQ(fresh.dataAs<ClockCardData>()->timeArea, TimeArea::beijing);
}

TEST(CardTypes, StartUpRegistersTheClockCardWithItsToolboxFace) {
  initCCViews();
  const ccview::CCCardInfo* info = ccview::CCCardManager::shared().find(QStringLiteral("clock_card"));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->order, 9);
  QWidget parent;
  EXPECT_EQ(info->titleBuilder(&parent), QStringLiteral("小时钟"));
  QWidget* icon = info->iconBuilder(&parent);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->sizeHint(), QSize(40, 40));
  // Registering again keeps one entry in its place.
  const std::size_t count = ccview::CCCardManager::shared().infos().size();
  initCCViews();
  EXPECT_EQ(ccview::CCCardManager::shared().infos().size(), count);
}

class ClockCardOnCanvas : public testing::Test {
protected:
  void SetUp() override { ccview::CCCardManager::shared().register_(clockCardInfo(clock)); }
  void TearDown() override { ccview::CCCardManager::shared().register_(clockCardInfo()); }

  void make(std::vector<ccview::CCCardConfig> configs) {
    controller = std::make_shared<ccview::CCCardController>(std::move(configs), ccview::CCLayoutConfig{});
    canvas = new ccview::CCLayout(controller, QColor(Qt::gray), QColor(Qt::blue), f.page);
    canvas->setGeometry(f.page->rect());
    canvas->show();
    test::CardFixture::settle();
  }
  ClockCardViewModel& vm(const char* id) const {
    auto* frame = canvas->frameOf(QString::fromLatin1(id));
    return static_cast<ClockCard&>(frame->card()).viewModel();
  }

  clock::FakeClock fakeTime{QDateTime(QDate(2024, 6, 3), QTime(1, 30), Qt::UTC)};
  core::ClockManager clock{fakeTime};
  test::CardFixture f;
  std::shared_ptr<ccview::CCCardController> controller;
  ccview::CCLayout* canvas = nullptr;
};

TEST_F(ClockCardOnCanvas, ChoosingAZoneStoresItOnlyWhenItChangesAndShowsItAtOnce) {
  make({clockConfig(QStringLiteral("c1"), TimeArea::beijing)});
  int stores = 0;
  auto sub = controller->addConfigListener([&](const auto&, const auto&) { ++stores; });
  fakeTime.advance(1s + core::ClockManager::kPastTheTurn);
  EXPECT_EQ(vm("c1").shownTime().hour, "09");  // 01:30 UTC in Shanghai
  const int rebuilds = canvas->rebuildCount();
  vm("c1").onTimeAreaChanged(TimeArea::beijing);
  test::CardFixture::settle();
  EXPECT_EQ(stores, 0);
  EXPECT_EQ(canvas->rebuildCount(), rebuilds);

  vm("c1").onTimeAreaChanged(TimeArea::usEast);
  EXPECT_EQ(vm("c1").shownTime().hour, "21");  // at once, not at the next tick
  test::CardFixture::settle();
  EXPECT_EQ(stores, 1);
  EXPECT_EQ(canvas->rebuildCount(), rebuilds + 1);
  EXPECT_EQ(controller->find(QStringLiteral("c1"))->toJson()["data"], (Json{{"timeArea", 1}}));
}

TEST_F(ClockCardOnCanvas, TheTitleOffersTheThreeZonesAndNoRefresh) {
  make({clockConfig(QStringLiteral("c1"), TimeArea::usCentral)});
  QWidget* frame = canvas->frameOf(QStringLiteral("c1"));
  auto* title = frame->findChild<ClockTimeAreaWidget*>();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(frame->findChild<CCCardTitleBar*>()->refreshButton(), nullptr);
  const auto& items = title->menu()->items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].title, "北京 CN");
  EXPECT_EQ(items[1].title, "美东 US");
  EXPECT_EQ(items[2].title, "美中 US");
  EXPECT_FALSE(items[0].isSelect);
  EXPECT_TRUE(items[2].isSelect);
  items[1].onItemTap();
  EXPECT_EQ(vm("c1").timeArea(), TimeArea::usEast);
  title->refreshItems();
  EXPECT_TRUE(title->menu()->items()[1].isSelect);
}

TEST_F(ClockCardOnCanvas, ClosingOneClockKeepsTheOtherTicking) {
  make({clockConfig(QStringLiteral("ny"), TimeArea::usEast), clockConfig(QStringLiteral("chi"), TimeArea::usCentral,
                                                                         {300, 50, 184, 114})});
  EXPECT_EQ(clock.observerCount(), 2u);
  EXPECT_TRUE(controller->remove(QStringLiteral("ny")));
  test::CardFixture::settle();
  EXPECT_EQ(clock.observerCount(), 1u);
  EXPECT_TRUE(clock.isTicking());
  auto* body = canvas->frameOf(QStringLiteral("chi"))->findChild<ClockCardBody*>();
  ASSERT_NE(body, nullptr);
  fakeTime.advance(1s + core::ClockManager::kPastTheTurn);
  test::CardFixture::settle();
  EXPECT_EQ(vm("chi").shownTime().hour, "20");
  EXPECT_TRUE(controller->remove(QStringLiteral("chi")));
  test::CardFixture::settle();
  EXPECT_FALSE(clock.isTicking());
}

}  // namespace
}  // namespace qorvi::module::custom
