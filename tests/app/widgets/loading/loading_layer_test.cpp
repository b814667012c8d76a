#include "app/widgets/indicator/loading_indicator.h"
#include "app/widgets/loading/indicator_container.h"
#include "app/widgets/loading/loading_init.h"
#include "app/widgets/loading/loading_layer.h"
#include "app/widgets/loading/network_toast.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app/widgets/loading/toast_text.h"
#include "app/widgets/overlay/overlay_host.h"
#include "clock/fake_clock.h"
#include "support/test_support.h"

#include <QDebug>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace qorvi::ui;

namespace {

class LoadingLayerTest : public ::testing::Test {
protected:
  qorvi::clock::FakeClock clock;
  LoadingController controller{clock};
  qorvi::overlay::OverlayHost host;
  QPushButton* page = new QPushButton(QStringLiteral("page"));
  int pageClicks = 0;
  qorvi::overlay::OverlayEntryPtr entry;

  void SetUp() override {
    QObject::connect(page, &QPushButton::clicked, [this] { ++pageClicks; });
    host.setContent(page);
    host.resize(800, 600);
    host.show();
    entry = LoadingInit::install(host, controller);
  }

  [[nodiscard]] LoadingLayer* layer() const { return qobject_cast<LoadingLayer*>(entry->widget()); }
  // The widget a click at the window's centre lands on.
  [[nodiscard]] QWidget* hit(QPoint at = {400, 300}) const { return host.childAt(at); }
};

TEST_F(LoadingLayerTest, SitsInTheToastLayerAboveThePage) {
  ASSERT_NE(layer(), nullptr);
  EXPECT_EQ(host.entries(qorvi::overlay::OverlayLayer::toast).size(), 1u);
  EXPECT_EQ(layer()->geometry(), host.rect());
  // Nothing shows: the page takes the clicks.
  EXPECT_EQ(hit(), page);
}

TEST_F(LoadingLayerTest, LoadingBoxMasksThePageAndANewMessageReplacesIt) {
  QORVLoading::show();
  auto* box = qobject_cast<IndicatorContainer*>(layer()->box());
  ASSERT_NE(box, nullptr);
  EXPECT_NE(qobject_cast<LoadingIndicator*>(box->indicator()), nullptr);
  // The last punctuation mark is never shown.
  EXPECT_EQ(box->statusText()->text(), QStringLiteral("加载中.."));
  EXPECT_GE(box->width(), 122);
  EXPECT_EQ(box->geometry().center(), host.rect().center());
  // The mask takes the click; the page never sees it.
  EXPECT_NE(hit(), page);
  QTest::mouseClick(hit(), Qt::LeftButton);
  EXPECT_EQ(pageClicks, 0);
  EXPECT_TRUE(QORVLoading::isShow());  // no tap dismisses it

  QORVLoading::showError(QStringLiteral("失败！"));
  auto* error = qobject_cast<IndicatorContainer*>(layer()->box());
  ASSERT_NE(error, nullptr);
  EXPECT_NE(error, box);
  int shown = 0;
  for (auto* b : layer()->findChildren<IndicatorContainer*>(Qt::FindDirectChildrenOnly)) shown += b->isVisible();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(error->statusText()->text(), QStringLiteral("失败"));
  // An error toast has no mask: the page stays clickable under it.
  EXPECT_EQ(hit(), page);

  clock.advance(2s);
  EXPECT_EQ(layer()->box(), nullptr);
  EXPECT_FALSE(QORVLoading::isShow());
}

TEST_F(LoadingLayerTest, ToastPositions) {
  QORVLoading::showToast(QStringLiteral("顶部"), {.toastPosition = LoadingToastPosition::top});
  EXPECT_EQ(layer()->box()->y(), 24);
  QORVLoading::showToast(QStringLiteral("底部"), {.toastPosition = LoadingToastPosition::bottom});
  EXPECT_EQ(layer()->box()->geometry().bottom() + 1, host.height() - 24);
  EXPECT_EQ(layer()->box()->geometry().center().x(), host.rect().center().x());
  // Text only: 12 above and below, at least 120 wide.
  auto* box = qobject_cast<IndicatorContainer*>(layer()->box());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->indicator(), nullptr);
  EXPECT_GE(box->width(), 120);
  EXPECT_EQ(box->height(), box->statusText()->height() + 2 * 12);
}

TEST_F(LoadingLayerTest, LongStatusWrapsToThreeLinesWithinTheMaximumWidth) {
  QORVLoading::showToast(QString(400, QChar(0x6D4B)));  // 测 × 400
  auto* box = qobject_cast<IndicatorContainer*>(layer()->box());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->width(), 272);
  ASSERT_EQ(box->statusText()->lines().size(), IndicatorContainer::kMaxLines);
  EXPECT_TRUE(box->statusText()->lines().last().endsWith(QChar(0x2026)));
  // A status of one punctuation mark shows one empty line.
  QORVLoading::showToast(QStringLiteral("。"));
  auto* empty = qobject_cast<IndicatorContainer*>(layer()->box());
  EXPECT_EQ(empty->statusText()->lines(), QStringList{QString()});
}

TEST_F(LoadingLayerTest, NetworkToastShowsMessageCodeAndPathAsPlainText) {
  QORVLoading::showNetworkToast(QStringLiteral("<b>服务繁忙</b>。"), QStringLiteral("503"), QStringLiteral("/user/logoff"));
  auto* toast = qobject_cast<NetworkToast*>(layer()->box());
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->messageText()->lines(), QStringList{QStringLiteral("<b>服务繁忙</b>")});
  EXPECT_EQ(toast->detail()->text(), QStringLiteral("503 /user/logoff "));
  EXPECT_EQ(NetworkToast::detailText({QStringLiteral("m"), QStringLiteral("null"), QStringLiteral("/p")}),
            QStringLiteral("/p "));
  EXPECT_EQ(NetworkToast::detailText({QStringLiteral("m"), std::nullopt, QStringLiteral("/p")}), QStringLiteral("/p "));
  EXPECT_EQ(hit(), page);  // no mask
}

// An empty layer over the whole window would make every repaint under it a
// repaint of the whole widget stack there: it is on screen only with a box,
// and over the box alone unless it takes the clicks.
TEST_F(LoadingLayerTest, OnScreenOnlyWhereItsBoxIs) {
  EXPECT_FALSE(layer()->isVisible());
  QORVLoading::showToast(QStringLiteral("已复制"));
  EXPECT_TRUE(layer()->isVisible());
  EXPECT_EQ(layer()->mask(), QRegion(layer()->box()->geometry()));
  QORVLoading::show();
  EXPECT_TRUE(layer()->isVisible());
  EXPECT_TRUE(layer()->mask().isEmpty());  // the whole window takes the clicks
  EXPECT_NE(hit({5, 5}), page);
  QORVLoading::dismiss();
  QCoreApplication::processEvents();  // gone with nothing after it: off the screen on the next turn
  EXPECT_FALSE(layer()->isVisible());
  EXPECT_EQ(hit({5, 5}), page);
  // Hidden by its host, a new box does not bring it back.
  layer()->hide();
  QORVLoading::showToast(QStringLiteral("已复制"));
  EXPECT_FALSE(layer()->isVisible());
  layer()->show();
  EXPECT_TRUE(layer()->isVisible());
  QORVLoading::dismiss();
}

// The page's repaints, in the host's coordinates.
class PaintLog final : public QObject {
public:
  explicit PaintLog(QWidget& watched) : _watched(watched) { watched.installEventFilter(this); }
  QRegion painted;

protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      painted += static_cast<QPaintEvent*>(e)->region().translated(_watched.mapTo(_watched.window(), QPoint()));
    }
    return false;
  }

private:
  QWidget& _watched;
};

// A message that takes the clicks replaced by the next one (the spinner by an
// order's answer) repaints the two boxes, not all of the window under them.
TEST_F(LoadingLayerTest, OneMaskedMessageReplacedByAnotherRepaintsOnlyTheirBoxes) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  const auto paintNow = [] {
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  };
  QORVLoading::show();
  paintNow();
  const QRect spinner = layer()->box()->geometry();
  PaintLog log(*page);
  QORVLoading::dismiss();
  QORVLoading::showSuccess(QStringLiteral("委托已提交"), {.maskType = LoadingMaskType::clear, .dismissOnTap = false});
  paintNow();
  const QRect success = layer()->box()->geometry();
  EXPECT_FALSE(log.painted.isEmpty());  // where the spinner was
  EXPECT_TRUE(log.painted.subtracted(QRegion(spinner).united(success)).isEmpty())
      << qPrintable(QDebug::toString(log.painted)) << " outside " << qPrintable(QDebug::toString(spinner)) << " "
      << qPrintable(QDebug::toString(success));
  QCoreApplication::processEvents();
  EXPECT_TRUE(layer()->isVisible());
  EXPECT_NE(hit({5, 5}), page);  // the clicks are still taken
  QTest::mouseClick(hit({5, 5}), Qt::LeftButton);
  EXPECT_EQ(pageClicks, 0);
  QORVLoading::dismiss();
  QCoreApplication::processEvents();
  EXPECT_FALSE(layer()->isVisible());
  EXPECT_EQ(hit({5, 5}), page);
}

TEST_F(LoadingLayerTest, RemovedEntryStopsShowing) {
  entry->remove();
  QORVLoading::show();  // nothing to draw it, nothing breaks
  EXPECT_TRUE(QORVLoading::isShow());
  QORVLoading::dismiss();
}

}  // namespace
