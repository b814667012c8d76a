#include "app/widgets/button/qorv_button.h"
#include "app/widgets/indicator/loading_indicator.h"
#include "app/widgets/status/empty_data.h"
#include "app/widgets/status/error_data.h"
#include "app/widgets/status/nomore_tips.h"
#include "app/widgets/status/skeleton.h"
#include "app/widgets/status/status_container.h"
#include "app/widgets/status/status_placeholder.h"
#include "app/widgets/status/status_views.h"
#include "app/widgets/status/themed_picture.h"
#include "app/widgets/status/widget_status_controller.h"
#include "app/widgets/text/text_common.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "async/completer.h"
#include "support/test_support.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <deque>

using namespace qorvi::ui;
using qorvi::async::Completer;

namespace {

// Page data carried to the content builder.
struct Rows final : StatusExtData {
  explicit Rows(int n) : count(n) {}
  int count;
};

// A load function whose answers the test gives one by one.
struct ScriptedLoad {
  std::deque<Completer<WidgetStatusData>> pending;
  int calls = 0;

  StatusContainer::OnLoad fn() {
    return [this](QWidget*) -> QCoro::Task<WidgetStatusData> {
      ++calls;
      pending.emplace_back();
      return pending.back().future().task();
    };
  }
  void answer(WidgetStatusData data) {
    auto c = std::move(pending.front());
    pending.pop_front();
    c.complete(std::move(data));
  }
  void fail() {
    auto c = std::move(pending.front());
    pending.pop_front();
    c.completeError(std::make_exception_ptr(std::runtime_error("boom")));
  }
};

class StatusContainerTest : public ::testing::Test {
protected:
  ScriptedLoad load;
  std::shared_ptr<WidgetStatusController> controller = std::make_shared<WidgetStatusController>();
  std::unique_ptr<StatusContainer> container;

  void make() {
    container = std::make_unique<StatusContainer>(StatusContainer::Options{
        .onLoad = load.fn(),
        .builder = [](QWidget* parent, const StatusExtDataPtr& ext) -> QWidget* {
          auto* label = new QLabel(parent);
          label->setObjectName(QStringLiteral("content"));
          if (auto rows = std::dynamic_pointer_cast<const Rows>(ext)) label->setText(QString::number(rows->count));
          return label;
        },
        .controller = controller});
    container->resize(400, 300);
    container->show();
  }

  [[nodiscard]] QString viewName() const { return container->view() ? container->view()->objectName() : QString(); }
};

TEST_F(StatusContainerTest, LoadsAfterTheFirstFrameAndShowsTheContent) {
  make();
  EXPECT_EQ(container->status(), WidgetStatus::initial);
  EXPECT_EQ(viewName(), QStringLiteral("statusLoadingView"));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return load.calls == 1; }));
  // The first load does not switch to the loading view again: it is showing.
  load.answer({WidgetStatus::content, std::make_shared<Rows>(3)});
  EXPECT_EQ(container->status(), WidgetStatus::content);
  ASSERT_EQ(viewName(), QStringLiteral("content"));
  EXPECT_EQ(static_cast<QLabel*>(container->view())->text(), QStringLiteral("3"));
}

TEST_F(StatusContainerTest, BusyBeforeAnyContentShowsNothingAndBusyAfterKeepsTheContent) {
  make();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return load.calls == 1; }));
  load.answer({WidgetStatus::loading, nullptr});
  EXPECT_EQ(container->view(), nullptr);

  container->setStatus({WidgetStatus::content, std::make_shared<Rows>(1)});
  QWidget* shown = container->view();
  container->setStatus({WidgetStatus::loading, nullptr});
  EXPECT_EQ(container->view(), shown);  // the same widget, state kept
  EXPECT_EQ(container->status(), WidgetStatus::loading);
}

TEST_F(StatusContainerTest, AThrowingLoadShowsTheErrorViewAndItsRetryLoadsAgain) {
  make();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return load.calls == 1; }));
  load.fail();
  ASSERT_EQ(container->status(), WidgetStatus::error);
  auto error = std::dynamic_pointer_cast<const ErrorStatusData>(container->statusData().extData);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message(), QStringLiteral("boom"));
  auto* view = qobject_cast<StatusErrorView*>(container->view());
  ASSERT_NE(view, nullptr);

  QTest::mouseClick(view->retryLink(), Qt::LeftButton);
  EXPECT_EQ(viewName(), QStringLiteral("statusLoadingView"));
  ASSERT_EQ(load.calls, 2);
  load.answer({WidgetStatus::empty, nullptr});
  EXPECT_EQ(viewName(), QStringLiteral("statusEmptyView"));
}

TEST_F(StatusContainerTest, ANewerLoadSupersedesOneStillRunning) {
  make();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return load.calls == 1; }));
  container->load();
  load.answer({WidgetStatus::content, std::make_shared<Rows>(1)});  // the stale first answer
  EXPECT_EQ(viewName(), QStringLiteral("statusLoadingView"));
  load.answer({WidgetStatus::content, std::make_shared<Rows>(2)});
  EXPECT_EQ(static_cast<QLabel*>(container->view())->text(), QStringLiteral("2"));
}

TEST_F(StatusContainerTest, TheControllerSwitchesTheBoundContainerAndNothingAfterItWent) {
  make();
  EXPECT_EQ(controller->container(), container.get());
  controller->empty();
  EXPECT_EQ(viewName(), QStringLiteral("statusEmptyView"));
  controller->error();
  EXPECT_EQ(viewName(), QStringLiteral("statusErrorView"));
  controller->content();
  EXPECT_EQ(viewName(), QStringLiteral("content"));
  controller->initial();
  EXPECT_EQ(viewName(), QStringLiteral("statusLoadingView"));
  container.reset();
  EXPECT_EQ(controller->container(), nullptr);
  controller->content();  // no container: nothing happens
  // An answer arriving for the gone container is dropped.
  if (!load.pending.empty()) load.answer({WidgetStatus::content, nullptr});
}

TEST(StatusPlaceholdersTest, EmptyDataPicksPictureAndTextByWhetherATextIsGiven) {
  EmptyData plain;
  EXPECT_EQ(plain.shownText(), QStringLiteral("没有更多数据"));
  EXPECT_EQ(plain.picturePath(), QStringLiteral("assets/images/[theme]/empty_no_position.png"));
  EmptyData withText({.text = QStringLiteral("暂无持仓")});
  EXPECT_EQ(withText.shownText(), QStringLiteral("暂无持仓"));
  EXPECT_EQ(withText.picturePath(), QStringLiteral("assets/images/[theme]/empty.png"));
  EXPECT_EQ(withText.backgroundNow(), qorvi::theme::AppTheme::of(&withText).color().contentBackground);
}

TEST(StatusPlaceholdersTest, PicturesFollowTheThemeAndExist) {
  qorvi::theme::AppTheme theme({.applyToApplication = false});
  ThemedPicture picture(QStringLiteral("assets/images/[theme]/error_box.png"), ThemedPicture::Fit::width, 150);
  for (const qorvi::theme::ThemeType* type : {&qorvi::theme::pcLightTheme(), &qorvi::theme::pcDarkTheme()}) {
    theme.setThemeType(*type);
    const QString folder = type->isLight() ? QStringLiteral("white") : QStringLiteral("dark");
    EXPECT_EQ(picture.resolvedPath(), QStringLiteral(":/assets/images/%1/error_box.png").arg(folder));
    EXPECT_FALSE(QPixmap(picture.resolvedPath()).isNull());
    EXPECT_EQ(picture.sizeHint().width(), 150);
  }
  for (const char* name : {"empty", "empty_no_position", "coming_soon", "load_image_fail"}) {
    EXPECT_FALSE(QPixmap(QStringLiteral(":/assets/images/dark/%1.png").arg(QLatin1String(name))).isNull()) << name;
  }
}

TEST(StatusPlaceholdersTest, ErrorDataRetries) {
  int retries = 0;
  ErrorData error([&] { ++retries; });
  error.resize(300, 300);
  error.show();
  QTest::mouseClick(error.retryButton(), Qt::LeftButton);
  EXPECT_EQ(retries, 1);
  EXPECT_EQ(error.retryButton()->options().text, QStringLiteral("刷新一下"));
}

TEST(StatusPlaceholdersTest, PlaceholderTexts) {
  const auto texts = [](QWidget& w) {
    QStringList out;
    for (auto* t : w.findChildren<TextCommon*>()) out << t->text();
    return out;
  };
  StatusPlaceholder noData(StatusPlaceholderType::noData);
  EXPECT_EQ(texts(noData), QStringList{QStringLiteral("暂无内容")});
  StatusPlaceholder soon(StatusPlaceholderType::comingSoon);
  EXPECT_EQ(texts(soon), QStringList{QStringLiteral("敬请期待")});
}

TEST(StatusLoadingViewTest, SpinnerShowsOnThePageBackground) {
  StatusLoadingView view;
  const auto* spinner = view.findChild<LoadingIndicator*>();
  ASSERT_NE(spinner, nullptr);
  const auto& color = qorvi::theme::AppTheme::of(&view).color();
  EXPECT_EQ(spinner->colorNow(), color.tertiaryText);
  EXPECT_NE(spinner->colorNow(), color.contentBackground);
}

TEST(SkeletonTest, BarWidthsAndBlock) {
  Skeleton narrow(1, true, 100);
  EXPECT_EQ(narrow.barWidth(), 0);
  const auto shapes = narrow.shapes();
  ASSERT_EQ(shapes.size(), 4u);
  EXPECT_EQ(shapes[3].size(), QSizeF(120, 80));

  Skeleton rows(2, false, 332);
  EXPECT_EQ(rows.barWidth(), 300);
  const auto bars = rows.shapes();
  ASSERT_EQ(bars.size(), 6u);
  EXPECT_EQ(bars[1].width(), 240);
  EXPECT_EQ(bars[2].width(), 180);
  EXPECT_EQ(bars[1].top() - bars[0].bottom(), 10);
  EXPECT_GT(bars[3].top(), bars[2].bottom());  // the second row below the first

  Skeleton none(0, true, 400);
  EXPECT_TRUE(none.shapes().empty());
  EXPECT_EQ(none.sizeHint().height(), 0);
}

TEST(NomoreTipsTest, SizeHoldsTextDividersAndPadding) {
  NomoreTips tips(QStringLiteral("没有更多了"), QMargins(0, 8, 0, 8));
  EXPECT_EQ(tips.sizeHint().height(), 11 + 16);          // the 11-px text and the padding
  EXPECT_GT(tips.sizeHint().width(), 2 * (10 + 2 * 5));  // two hairlines with their margins
}

}  // namespace
