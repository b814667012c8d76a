// The notice strip over the two banner providers on a fake clock: which
// notice shows and when (inside its display window only, the user's own over
// the group's), its close timer, the close box remembered on disk across a
// restart, its two forms and the marquee; painted in both themes.
#include "app/module/utils/tables/notice_bar/notice_bar.h"
#include "app/module/utils/tables/notice_bar/notice_bar_widget.h"

#include "app/core/storage/app_storage.h"
#include "app/providers/message_notification/notification_topic_providers.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/themes.h"
#include "clock/fake_clock.h"
#include "error_guard/error_guard.h"
#include "support/test_support.h"

#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace qorvi::module {
namespace {

using namespace std::chrono_literals;
using providers::GroupNotificationTopicProvider;
using providers::MsgModel;
using providers::NotificationTopicProvider;
using test::drainEvents;

class NoticeBarTest : public testing::Test {
protected:
  void SetUp() override {
    // The closed notices live in the main window's user-data file.
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    core::AppStorage::instance().setFolder(_dir->path());
    _window = std::make_unique<QWidget>();
    _window->resize(800, 40);
  }
  void TearDown() override { _window.reset(); }

  // Starts the strip in a shown window, as the title bar has it.
  NoticeBarWidget& start() {
    _strip = new NoticeBarWidget(&user, &group, _window.get(), clock);
    _strip->setGeometry(0, 8, 800, 24);
    _window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(_window.get()));
    drainEvents();
    return *_strip;
  }
  // A banner notice as the broker pushes it, shown from `start` to `end`
  // milliseconds from now (fake time).
  static std::string notice(const char* id, Json extras, const char* type = "system_notification",
                            const char* title = "维护通知") {
    Json m{{"time", 1700000000000}, {"id", id}, {"type", type}, {"title", title}, {"content", "周六系统维护"}};
    if (!extras.is_null()) m["extras"] = std::move(extras);
    return m.dump();
  }
  Json window(qint64 fromMs, qint64 toMs, Json showType = "1") const {
    const qint64 now = clock.msSinceEpoch();
    return Json{{"startDisplayTime", now + fromMs}, {"endDisplayTime", now + toMs}, {"showType", showType}};
  }
  static void push(providers::BannerTopicProvider& provider, const std::string& text) {
    provider.handleMessage(provider.prefix() + QStringLiteral("t"), QString::fromStdString(text));
    drainEvents();
  }
  [[nodiscard]] QString shownId() const {
    const auto n = _strip->shownNotice();
    return n ? n->id : QString();
  }
  void click(QPoint at) {
    QTest::mouseClick(_strip->bar(), Qt::LeftButton, {}, at);
    drainEvents();
  }

  std::unique_ptr<test::TempDir> _dir = std::make_unique<test::TempDir>();
  clock::FakeClock clock;
  NotificationTopicProvider user;
  GroupNotificationTopicProvider group;
  std::unique_ptr<QWidget> _window;
  NoticeBarWidget* _strip = nullptr;
};

TEST_F(NoticeBarTest, ShowsOnlyInsideItsDisplayWindowAndClosesAtItsEnd) {
  start();
  push(group, notice("g1", window(-1000, 5000)));
  EXPECT_EQ(shownId(), "g1");
  clock.advance(4999ms);
  drainEvents();
  EXPECT_EQ(shownId(), "g1");
  clock.advance(1ms);
  drainEvents();
  EXPECT_EQ(shownId(), "") << "its end closed it";
  ASSERT_TRUE(group.bannerNotification());
  EXPECT_FALSE(group.bannerNotification()->bannerVisible);

  // Not before its start: shown when the start comes.
  push(group, notice("g2", window(10000, 60000)));
  EXPECT_EQ(shownId(), "");
  clock.advance(9999ms);
  drainEvents();
  EXPECT_EQ(shownId(), "");
  clock.advance(1ms);
  drainEvents();
  EXPECT_EQ(shownId(), "g2");
}

TEST_F(NoticeBarTest, RefusesNoticesWithoutAUsableWindowOrOfAnotherKind) {
  start();
  const qint64 now = clock.msSinceEpoch();
  const struct {
    const char* name;
    Json extras;
  } refused[] = {
      {"no extras", nullptr},
      {"no end", Json{{"startDisplayTime", now - 1000}}},
      {"no start", Json{{"endDisplayTime", now + 60000}}},
      {"ended", Json{{"startDisplayTime", now - 5000}, {"endDisplayTime", now - 1}}},
      {"a real", Json{{"startDisplayTime", now - 1000}, {"endDisplayTime", double(now + 60000) + 0.5}}},
      {"a word", Json{{"startDisplayTime", now - 1000}, {"endDisplayTime", "tomorrow"}}},
  };
  for (const auto& c : refused) {
    push(group, notice(c.name, c.extras));
    EXPECT_EQ(shownId(), "") << c.name;
  }
  // Times as texts of whole milliseconds are read.
  push(group, notice("texts", Json{{"startDisplayTime", std::to_string(now - 1000)},
                                   {"endDisplayTime", std::to_string(now + 60000)}}));
  EXPECT_EQ(shownId(), "texts");
  // An account notice never becomes the banner.
  push(group, notice("account", window(-1000, 60000), "NOTIFICATION"));
  EXPECT_EQ(shownId(), "texts");
}

TEST_F(NoticeBarTest, TheUsersOwnNoticeHidesTheGroupsUntilItEnds) {
  start();
  push(group, notice("g1", window(-1000, 60000)));
  push(user, notice("u1", window(-1000, 3000)));
  EXPECT_EQ(shownId(), "u1");
  // Its own end closes the user's notice, not the group's.
  clock.advance(3000ms);
  drainEvents();
  ASSERT_TRUE(user.bannerNotification());
  EXPECT_FALSE(user.bannerNotification()->bannerVisible);
  EXPECT_EQ(shownId(), "g1");
}

TEST_F(NoticeBarTest, ShowTypeTextTwoScrollsAnythingElseIsPlain) {
  start();
  push(group, notice("a", window(-1000, 60000, "2")));
  EXPECT_EQ(_strip->bar()->form(), NoticeBar::Form::scrolling);
  push(group, notice("b", window(-1000, 60000, 2)));
  EXPECT_EQ(_strip->bar()->form(), NoticeBar::Form::plain) << "the number 2";
  push(group, notice("c", Json{{"startDisplayTime", clock.msSinceEpoch() - 1000},
                               {"endDisplayTime", clock.msSinceEpoch() + 60000}}));
  EXPECT_EQ(_strip->bar()->form(), NoticeBar::Form::plain) << "absent";
}

TEST_F(NoticeBarTest, AClosedNoticeStaysClosedAfterARestart) {
  start();
  push(group, notice("g1", window(-1000, 60000)));
  ASSERT_EQ(shownId(), "g1");
  click(_strip->bar()->closeBox().center());
  EXPECT_EQ(shownId(), "");
  EXPECT_TRUE(NoticeBar::idIsInLocal(*group.bannerNotification()));
  NoticeBar::saveNoticeIdToLocal(*group.bannerNotification());  // kept once

  // A new start over the same data folder; the broker pushes it again.
  delete _strip;
  core::AppStorage::instance().setFolder(_dir->path());
  GroupNotificationTopicProvider again;
  _strip = new NoticeBarWidget(&user, &again, _window.get(), clock);
  _strip->show();
  push(again, notice("g1", window(-1000, 60000)));
  EXPECT_EQ(shownId(), "");
  push(again, notice("g2", window(-1000, 60000)));
  EXPECT_EQ(shownId(), "g2");
}

TEST_F(NoticeBarTest, HiddenWhileTheWindowIsMinimised) {
  start();
  push(group, notice("g1", window(-1000, 60000)));
  ASSERT_EQ(shownId(), "g1");
  _window->showMinimized();
  drainEvents();
  EXPECT_EQ(shownId(), "");
  _window->showNormal();
  drainEvents();
  EXPECT_EQ(shownId(), "g1");
}

TEST_F(NoticeBarTest, ALongScrollingLineMovesFortyPixelsASecond) {
  // The window's frame clock runs on the fake clock.
  clock::ScopedDefaultClock scoped(clock);
  start();
  push(group, notice("s", window(-1000, 600000, "2"), "system_notification",
                     "港股假期安排：圣诞节及元旦期间交易时间调整，半日市与休市安排请留意"));
  NoticeBar& bar = *_strip->bar();
  ASSERT_EQ(bar.form(), NoticeBar::Form::scrolling);
  EXPECT_EQ(bar.scrollingLine(), QStringLiteral("【港股假期安排：圣诞节及元旦期间交易时间调整，半日市与休市安排请留意】 周六系统维护"));
  _strip->setGeometry(0, 8, 300, 24);
  drainEvents();
  ASSERT_TRUE(bar.isMarquee());
  clock.advance(16ms);
  drainEvents();
  const qreal first = bar.marqueeOffset();
  clock.advance(1000ms);
  drainEvents();
  EXPECT_NEAR(bar.marqueeOffset() - first, 40, 1.5);
  // Wide enough: it stands still.
  _strip->setGeometry(0, 8, 1600, 24);
  drainEvents();
  EXPECT_FALSE(bar.isMarquee());
  EXPECT_EQ(bar.marqueeOffset(), 0);
}

// Painted: the plain form's title and link, the scrolling form's band.
TEST_F(NoticeBarTest, BothFormsPaintInBothThemes) {
  start();
  auto ink = [](const QImage& image, const QRect& box, const QColor& colour) {
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
      for (int x = box.left(); x <= box.right(); ++x) {
        const QColor c = image.pixelColor(x, y);
        n += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                         std::abs(c.blue() - colour.blue()) < 60
                 ? 1
                 : 0;
      }
    }
    return n;
  };
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    theme::AppTheme::instance().setThemeType(*type);
    drainEvents();
    const theme::NoticeBarStyle& s = theme::AppTheme::instance().styles().noticeBar;
    const QString name = type == &theme::pcLightTheme() ? QStringLiteral("light") : QStringLiteral("dark");

    push(group, notice(qPrintable(QStringLiteral("plain-") + name), window(-1000, 60000)));
    NoticeBar& bar = *_strip->bar();
    ASSERT_EQ(bar.form(), NoticeBar::Form::plain);
    QImage image = bar.grab().toImage();
    const QRect content = bar.contentRect();
    const QRect close = bar.closeBox();
    EXPECT_GT(ink(image, QRect(0, 0, close.left() / 2, 24), s.titleFg), 10) << name.toStdString() << ": title";
    EXPECT_GT(ink(image, QRect(close.left() / 2, 0, close.left() / 2, 24), s.linkFg), 10) << name.toStdString() << ": link";
    EXPECT_GT(ink(image, close, s.closeFg), 3) << name.toStdString() << ": close";
    EXPECT_EQ(ink(image, QRect(content.right() + 4, 0, 100, 24), s.linkFg), 0) << "nothing past the notice";

    push(group, notice(qPrintable(QStringLiteral("band-") + name), window(-1000, 60000, "2")));
    ASSERT_EQ(bar.form(), NoticeBar::Form::scrolling);
    image = bar.grab().toImage();
    // The band: the orange at 8 % over the window's background.
    const QColor under = image.pixelColor(bar.width() - 8, 1);
    EXPECT_GT(under.red(), under.blue()) << name.toStdString() << ": an orange tint";
    EXPECT_GT(ink(image, QRect(12, 5, 14, 14), QColor(0xF1, 0x92, 0x2E)), 10) << name.toStdString() << ": notice icon";
    EXPECT_GT(ink(image, QRect(40, 0, 200, 24), s.bandFg), 10) << name.toStdString() << ": the line";
  }
  theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
}

TEST_F(NoticeBarTest, ClicksOutsideTheNoticeGoToTheTitleBar) {
  start();
  push(group, notice("g1", window(-1000, 60000)));
  NoticeBar& bar = *_strip->bar();
  const QPoint outside(bar.contentRect().right() + 20, 12);
  QMouseEvent press(QEvent::MouseButtonPress, outside, bar.mapToGlobal(outside), Qt::LeftButton, Qt::LeftButton, {});
  QCoreApplication::sendEvent(&bar, &press);
  EXPECT_FALSE(press.isAccepted());
  const QPoint inside(4, 12);
  QMouseEvent onIt(QEvent::MouseButtonPress, inside, bar.mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton, {});
  QCoreApplication::sendEvent(&bar, &onIt);
  EXPECT_TRUE(onIt.isAccepted());
}

}  // namespace
}  // namespace qorvi::module

namespace qorvi::module {
namespace {

TEST(NoticeBarSlot, InstallingTheStripLetsTheSlotTakeClicks) {
  QWidget slot;
  slot.setAttribute(Qt::WA_TransparentForMouseEvents);
  NoticeBarWidget* strip = NoticeBarWidget::install(&slot);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->parentWidget(), &slot);
  EXPECT_FALSE(slot.testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(slot.minimumSizeHint().width(), 0) << "the strip never widens the title bar";
}

}  // namespace
}  // namespace qorvi::module
