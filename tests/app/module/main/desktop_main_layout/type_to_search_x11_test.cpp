// Type-to-search in a real window under Xvfb against the simulated broker
// over TLS: with the focus on a plain control inside the main layout, keys
// typed fast through xdotool all land in the global search box, in order,
// the box takes the focus, and one search goes out for the whole text.
#include "../../utils/broker_sim_x11_fixture.h"
#include "app/module/main/search/type_to_search_scope.h"
#include "app/module/utils/search/search_model.h"
#include "async/blocking_wait.h"
#include "simulator/search_book.h"
#include "support/test_support.h"
#include "support/x11_tools.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

class Screen final : public view_model::BaseState {
protected:
  void rebuild() override {}
};

class TypeToSearchX11Test : public module::test::BrokerSimX11Fixture {};

TEST_F(TypeToSearchX11Test, AFastBurstLandsWholeInTheGlobalBox) {
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  auto* box = new QLineEdit;
  auto* root = new QWidget;
  auto* button = new QPushButton(QStringLiteral("行情"), root);
  (new QVBoxLayout(root))->addWidget(button);
  column->addWidget(box);
  column->addWidget(root);
  new TypeToSearchScope(root);
  Screen screen;
  search::SearchModel model;
  model.initSetState(screen);
  model.isGlobalSearch = true;
  model.attachField(box);
  async::blockingWait(model.initModelState(std::nullopt));
  window.resize(360, 200);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  clickOn(button, button->rect().center());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return button->hasFocus(); }));
  ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("0"),
                                    QStringLiteral("00700")}));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return box->text().size() == 5; }, 5000)) << box->text().toStdString();
  EXPECT_EQ(box->text(), QStringLiteral("00700"));
  EXPECT_TRUE(box->hasFocus());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(QString::fromLatin1(sim::kSearchPath)) >= 1; }, 5000));
  qorvi::test::waitUntil([] { return false; }, 600);
  const auto searches = sim->requests(QString::fromLatin1(sim::kSearchPath));
  ASSERT_EQ(searches.size(), 1);
  EXPECT_EQ(json::qstr(searches.front().json().value_or(Json::object())["keyword"]), QStringLiteral("00700"));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return model.state().showContent.value(); }, 5000));
  EXPECT_EQ(model.stockList().front().assetId, QStringLiteral("00700.hk"));
}

}  // namespace
}  // namespace qorvi::module::main
