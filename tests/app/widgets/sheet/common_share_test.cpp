#include "app/core/controller/app_controller.h"
#include "app/widgets/loading/loading_controller.h"
#include "app/widgets/share/common_share.h"
#include "app/widgets/share/common_share_dialog.h"
#include "app/widgets/widget_events.h"

#include "async/completer.h"
#include "async/spawn.h"
#include "clock/fake_clock.h"
#include "navigator/navigator.h"
#include "share/share.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace qorvi::ui {
namespace {

using std::chrono::milliseconds;

// A share platform whose channel list arrives when the test says, and whose
// share answers as told.
class HeldPlatform final : public share::SharePlatform {
public:
  async::Completer<share::ChannelsResult> channels;
  std::optional<host::ChannelError> refusal;
  std::vector<share::ShareRequest> shared;

  QCoro::Task<share::ChannelsResult> supportShareChannel() override {
    const auto answer = channels.future();
    co_return co_await answer;
  }
  QCoro::Task<share::ShareResult> shareUrl(share::ShareRequest request) override {
    shared.push_back(request);
    if (refusal) co_return *refusal;
    co_return Json(true);
  }
};

class CommonShareTest : public testing::Test {
protected:
  clock::FakeClock time;
  clock::ScopedDefaultClock useTime{time};
  LoadingController loading{time};
  navigator::NavigatorKey key;
  navigator::Navigator nav{&key};

  void SetUp() override {
    controller::AppController::init({}, {}, nullptr, std::make_shared<controller::Modules>(), key);
    nav.resize(800, 600);
    (void)nav.push(navigator::Route::page({QStringLiteral("/")}, [](QWidget* parent, const auto&) {
      return new QWidget(parent);
    }, navigator::TransitionType::none));
    nav.show();
  }
  void TearDown() override {
    controller::AppController::resetInstance();
    share::SharePlatform::setInstance(nullptr);
  }

  CommonShareDialog* openDialog() {
    async::spawn(CommonShare::shareUrl(&nav, QStringLiteral("https://broker.example/news/1"),
                                       QStringLiteral("给您分享了最新的内容, 快来看吧！"), QStringLiteral("新闻")));
    QCoreApplication::processEvents();
    for (int i = 0; i < 30; ++i) time.advance(milliseconds(16));
    return nav.findChild<CommonShareDialog*>();
  }
  static void clickAt(QWidget* w, QPointF local) {
    test::sendPress(w, local);
    test::sendRelease(w, local);
  }
  // Clicks the channel's cell, or the cancel row.
  static void tapChannel(CommonShareDialog* dialog, int index) {
    QWidget* panel = dialog->sharePanel();
    const QPointF cell(panel->width() * (index + 0.5) / dialog->channels().size(), 40);
    clickAt(panel, cell);
  }
  static void tapCancel(CommonShareDialog* dialog) {
    QWidget* panel = dialog->sharePanel();
    clickAt(panel, QPointF(panel->width() / 2.0, panel->height() - 10));
  }
  [[nodiscard]] std::size_t depth() const { return nav.routes().size(); }
};

TEST_F(CommonShareTest, ThePanelIsEmptyUntilTheChannelsArriveAndTheBarrierDoesNotClose) {
  auto held = std::make_shared<HeldPlatform>();
  share::SharePlatform::setInstance(held);
  CommonShareDialog* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->channels().isEmpty());
  const int emptyHeight = dialog->sharePanel()->height();
  EXPECT_GT(emptyHeight, 0);  // the channel panel, the strip and the cancel row

  held->channels.complete(QList<share::ChannelInfo>{share::ChannelInfo{QStringLiteral("twitter")},
                                                    share::ChannelInfo{QStringLiteral("system")},
                                                    share::ChannelInfo{QStringLiteral("wx_session")}});
  QCoreApplication::processEvents();
  // In the dialog's order; twitter is not offered.
  ASSERT_EQ(dialog->channels().size(), 2);
  EXPECT_EQ(dialog->channels().at(0).channelId, QStringLiteral("wx_session"));
  EXPECT_EQ(dialog->sharePanel()->height(), emptyHeight);

  // Above the panel: the barrier's, which keeps the dialog.
  QWidget* barrier = dialog->parentWidget();
  QTest::mouseClick(barrier, Qt::LeftButton, Qt::NoModifier, QPoint(400, 50));
  EXPECT_EQ(depth(), 2u);
  tapCancel(dialog);
  EXPECT_EQ(depth(), 1u);
  EXPECT_TRUE(held->shared.empty());
}

TEST_F(CommonShareTest, TheSystemChannelCopiesTheAddressAndSaysSo) {
  CommonShareDialog* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  QCoreApplication::processEvents();
  ASSERT_EQ(dialog->channels().size(), 1);
  QGuiApplication::clipboard()->clear();
  tapChannel(dialog, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(depth(), 1u);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("https://broker.example/news/1"));
  ASSERT_TRUE(loading.content().has_value());
  EXPECT_EQ(loading.content()->status, QStringLiteral("复制成功!"));
}

TEST_F(CommonShareTest, AMissingApplicationIsShownAndOtherRefusalsAreNot) {
  auto held = std::make_shared<HeldPlatform>();
  held->channels.complete(QList<share::ChannelInfo>{share::ChannelInfo{QStringLiteral("wx_session")}});
  held->refusal = host::ChannelError{QStringLiteral("-200"), QStringLiteral("not installed")};
  share::SharePlatform::setInstance(held);
  CommonShareDialog* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  QCoreApplication::processEvents();
  tapChannel(dialog, 0);
  QCoreApplication::processEvents();
  ASSERT_EQ(held->shared.size(), 1u);
  const share::ShareRequest& sent = held->shared.front();
  EXPECT_EQ(sent.channelId, QStringLiteral("wx_session"));
  EXPECT_EQ(sent.title, QStringLiteral("新闻"));
  EXPECT_FALSE(sent.thumbData.isEmpty());  // the house thumbnail
  ASSERT_TRUE(loading.content().has_value());
  EXPECT_EQ(loading.content()->status, QStringLiteral("应用未安装！"));

  loading.dismiss();
  held->refusal = host::ChannelError{QStringLiteral("-1"), QStringLiteral("cancelled")};
  async::spawn(CommonShare::shareTo(QStringLiteral("wx_session"), QStringLiteral("u"), {}, {}));
  QCoreApplication::processEvents();
  EXPECT_EQ(held->shared.size(), 2u);
  EXPECT_FALSE(loading.content().has_value());
}

}  // namespace
}  // namespace qorvi::ui
