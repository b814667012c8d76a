// The ETF page in the real main window under Xvfb, signed in against the
// simulated broker over TLS, driven by real clicks through xdotool: the
// issuer drop-down opens at the height its issuer count asks for, and
// picking an issuer sends one list request and closes the drop-down.
#include "app/core/controller/app_controller.h"
#include "app/module/quotes/pages/etf/etf.h"
#include "app/widgets/big_table/big_table2.h"
#include "app/widgets/chips/button_group.h"
#include "app/widgets/overlay/overlay_popup.h"
#include "async/spawn.h"
#include "support/main_window_app.h"
#include "support/x11_tools.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <utility>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using module::quotes::etf_list::EtfContent;
using module::quotes::etf_list::FilterBar;
using test::MainWindowApp;
using test::waitUntil;

const QString kEtfList = QStringLiteral("/v3/etf/list");

class ETFX11Test : public testing::Test {
protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    started = MainWindowApp::startBuilt(QORVI_BINARY, QORVI_PROBE_LIBRARY);
    if (started) started = MainWindowApp::signIn();
  }
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
    ASSERT_TRUE(started);
  }

  static int lists() { return static_cast<int>(MainWindowApp::sim().requests(kEtfList).size()); }
  static Json lastList() { return MainWindowApp::sim().requests(kEtfList).last().json().value_or(Json()); }

  static void clickOn(const QWidget* widget, QPoint local) { ASSERT_TRUE(test::clickWidget(widget, local)); }

  static QWidget* visibleWidget(const QString& name) {
    for (QWidget* w : QApplication::allWidgets()) {
      if (w->objectName() == name && w->isVisible()) return w;
    }
    return nullptr;
  }

  static inline bool started = false;
};

TEST_F(ETFX11Test, PickAnIssuerFromItsDropdown) {
  async::spawn(controller::AppController::instance()->push(QStringLiteral("/quotes/quote-etf")));
  EtfContent* content = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    content = MainWindowApp::view().findChild<EtfContent*>();
    return content && content->isVisible() && content->table() && !content->table()->options().data.empty();
  }, 30000));
  module::quotes::ETFViewModel* vm = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    auto* page = MainWindowApp::view().findChild<module::quotes::etf_list::ETFPage*>();
    vm = page ? &page->viewModel() : nullptr;
    return vm && !vm->store().issuers->empty();
  }, 30000));
  const int issuers = static_cast<int>(vm->store().issuers->size());
  const int first = lists();
  EXPECT_GE(first, 1);

  overlay::OverlayPopup* trigger = content->filterBar()->dropdown(1);
  ASSERT_TRUE(trigger);
  // The page slides in: click once it stands still.
  QPoint was = trigger->mapToGlobal(QPoint());
  ASSERT_TRUE(waitUntil([&] {
    QTest::qWait(150);
    const QPoint now = trigger->mapToGlobal(QPoint());
    return std::exchange(was, now) == now;
  }));
  clickOn(trigger, trigger->rect().center());
  QWidget* panel = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    panel = visibleWidget(QStringLiteral("etfDropdownPanel1"));
    return panel && trigger->isOpen() && vm->store().filterActive.value()[1];
  })) << "panel " << (panel != nullptr) << " open " << trigger->isOpen() << " flag " << vm->store().filterActive.value()[1]
      << " trigger " << trigger->width() << "x" << trigger->height();
  EXPECT_EQ(panel->height(), FilterBar::issuerPanelHeight(issuers));
  auto* group = panel->findChild<ui::ButtonGroup*>(QStringLiteral("options"));
  ASSERT_TRUE(group);
  ASSERT_EQ(group->options().chips.size(), issuers + 1);
  const QString picked = group->options().chips[1].value;
  QTest::qWait(250);  // the popup's opening animation

  clickOn(group, group->labelRect(1).center().toPoint());
  ASSERT_TRUE(waitUntil([&] { return lists() == first + 1; }));
  EXPECT_EQ(lastList()["issuers"], Json::array({picked.toStdString()}));
  EXPECT_EQ(lastList()["pageNum"], 1);
  ASSERT_TRUE(waitUntil([&] { return !trigger->isOpen() && !vm->store().filterActive.value()[1]; }));
  ASSERT_TRUE(waitUntil([&] { return vm->store().issuer.value() == picked; }));
  QTest::qWait(200);
  EXPECT_EQ(lists(), first + 1);
}

}  // namespace
