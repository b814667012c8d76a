// The splash page over a test manager on a fake clock: the countdown and its
// label, the ways out (count-down, skip, tap) each completing the pop-up's
// signal once, the link of a tap, and the painted page.
#include "app/module/splash_screen/splash_container.h"
#include "app/module/splash_screen/splash_page.h"
#include "app/module/splash_screen/splash_page_view_model.h"
#include "app/providers/splash/splash_screen_manager.h"
#include "clock/fake_clock.h"
#include "state/provider_scope.h"

#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace qorvi::module::splash_screen {
namespace {

class TestManager final : public splash::SplashScreenManager {
public:
  std::optional<splash::SplashModel> model;
  QByteArray bytes;
  QImage picture;
  int clears = 0;
  [[nodiscard]] const std::optional<splash::SplashModel>& displayModel() const override { return model; }
  [[nodiscard]] bool showSplash() const override { return model && model->displayTime > 0; }
  [[nodiscard]] const QByteArray& imageBytes() const override { return bytes; }
  [[nodiscard]] const QImage& image() const override { return picture; }
  void clearImageBytes() override {
    ++clears;
    bytes.clear();
    picture = QImage();
  }
};

splash::SplashModel record(int seconds, const QString& route = {}) {
  splash::SplashModel m;
  m.displayTime = seconds;
  m.route = route;
  m.operateTime = 1;
  return m;
}

class SplashPageTest : public ::testing::Test {
protected:
  SplashPageViewModelImp& make(SplashPageViewModelImp::LinkOpener opener = {}) {
    if (!opener) opener = [this](const QString& route) { links << route; };
    vm = std::make_unique<SplashPageViewModelImp>(manager, done, &clock, opener);
    return *vm;
  }
  clock::FakeClock clock;
  TestManager manager;
  async::Completer<void> done;
  std::unique_ptr<SplashPageViewModelImp> vm;
  QStringList links;
};

TEST_F(SplashPageTest, CountsDownFromTheDisplayTimeAndEndsAfterIt) {
  manager.model = record(5);
  SplashPageViewModelImp& model = make();
  SplashPage page(model, manager);
  QStringList labels{page.skipButton()->text()};
  model.startTimer();
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(done.isCompleted()) << i;
    clock.advance(std::chrono::seconds(1));
    labels << page.skipButton()->text();
  }
  EXPECT_EQ(labels, (QStringList{"跳过 5S", "跳过 4S", "跳过 3S", "跳过 2S", "跳过 1S", "跳过 0S"}));
  EXPECT_TRUE(done.isCompleted());
  EXPECT_EQ(manager.clears, 1);
  EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST_F(SplashPageTest, WithoutARecordTheCountStartsAtThree) {
  SplashPageViewModelImp& model = make();
  EXPECT_EQ(model.skipTime(), 3);
  EXPECT_FALSE(model.splashModel());
  manager.model = record(0);  // kept, never shown
  EXPECT_EQ(make().skipTime(), 3);
  EXPECT_EQ(SplashPage::skipLabel(3), "跳过 3S");
}

TEST_F(SplashPageTest, SkipThenTapInOneFrameSkipsOnceAndOpensNothing) {
  manager.model = record(5, QStringLiteral("qorvi://main/home"));
  manager.picture = QImage(8, 8, QImage::Format_RGB32);
  SplashPageViewModelImp& model = make();
  SplashPage page(model, manager);
  page.resize(400, 300);
  model.startTimer();
  QTest::mouseClick(page.skipButton(), Qt::LeftButton);
  QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(100, 200));
  EXPECT_TRUE(done.isCompleted());
  EXPECT_TRUE(links.isEmpty());
  EXPECT_EQ(manager.clears, 1);
  EXPECT_EQ(clock.pendingTimers(), 0u);
  model.skipSplash();
  EXPECT_EQ(manager.clears, 1);
}

TEST_F(SplashPageTest, TapOpensTheRouteThenSkipsAndARefusedLinkOnlySkips) {
  struct Case {
    QString route;
    bool refuse;
    QStringList opened;
  };
  const Case cases[] = {
      {QStringLiteral("https://broker.example/promo"), false, {QStringLiteral("https://broker.example/promo")}},
      {QString(), false, {}},
      {QStringLiteral("javascript:alert(1)"), true, {}},
  };
  for (const Case& c : cases) {
    done = async::Completer<void>();
    links.clear();
    manager.model = record(3, c.route);
    SplashPageViewModelImp& model = make([&](const QString& route) {
      if (c.refuse) throw std::runtime_error("refused");
      links << route;
    });
    SplashPage page(model, manager);
    page.resize(400, 300);
    QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(200, 150));
    EXPECT_EQ(links, c.opened) << c.route.toStdString();
    EXPECT_TRUE(done.isCompleted()) << c.route.toStdString();
  }
}

TEST_F(SplashPageTest, PaintsTheImageCoveringThePageWithTheSkipButtonTopRight) {
  manager.model = record(3);
  // A wide picture: left and right thirds cut off on a square page.
  QImage picture(300, 100, QImage::Format_RGB32);
  picture.fill(Qt::red);
  for (int x = 100; x < 200; ++x) {
    for (int y = 0; y < 100; ++y) picture.setPixel(x, y, qRgb(0, 0, 255));
  }
  manager.picture = picture;
  manager.bytes = "png";
  SplashPageViewModelImp& model = make();
  SplashPage page(model, manager);
  EXPECT_EQ(page.objectName(), "splash_page_key");
  EXPECT_EQ(page.skipButton()->objectName(), "splash_skip");
  page.resize(200, 200);
  const QImage shot = page.grab().toImage();
  EXPECT_EQ(shot.pixel(5, 100), qRgb(0, 0, 255));
  EXPECT_EQ(shot.pixel(195, 195), qRgb(0, 0, 255));
  const QRect skip = page.skipButton()->geometry();
  EXPECT_GT(skip.left(), 100);
  EXPECT_LT(skip.top(), 50);
  EXPECT_GT(skip.width(), 0);
}

TEST_F(SplashPageTest, ContainerUsesTheManagerAtTheRootAndStartsCounting) {
  manager.model = record(2);
  QWidget root;
  state::ProviderScope::of(&root).provide<splash::SplashScreenManager>(&manager);
  auto* container = new SplashContainer(done, &root, &clock);
  EXPECT_EQ(container->viewModel().skipTime(), 2);
  clock.advance(std::chrono::seconds(2));
  EXPECT_TRUE(done.isCompleted());
}

}  // namespace
}  // namespace qorvi::module::splash_screen
