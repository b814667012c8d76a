// The search page in a real window under Xvfb against the simulated broker
// over TLS, driven by real keys and clicks through xdotool: typed keys give
// one search 300 ms after the last of them, Return records the keyword, a
// history chip puts its keyword back into the field and searches it, and the
// cancel text records what is typed and closes the page.
#include "../broker_sim_x11_fixture.h"
#include "app/module/_main/pages/search/history.h"
#include "app/module/_main/pages/search/search_box.h"
#include "app/module/utils/search/search_model.h"
#include "simulator/search_book.h"
#include "support/test_support.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::search {
namespace {

class SearchX11Test : public test::BrokerSimX11Fixture {
protected:
  [[nodiscard]] QList<QString> keywordsSearched() const {
    QList<QString> out;
    for (const auto& r : sim->requests(QString::fromLatin1(sim::kSearchPath))) {
      out << json::qstr(r.json().value_or(Json::object())["keyword"]);
    }
    return out;
  }
};

TEST_F(SearchX11Test, TypeSubmitPickFromHistoryAndCancel) {
  main2::SearchBox page(std::nullopt);
  int pops = 0;
  page.pop = [&] { ++pops; };
  page.resize(375, 640);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  clickOn(page.field(), QPoint(10, page.field()->height() / 2));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return page.field()->hasFocus(); }));

  // Three keys, one search for the whole text once the typing paused.
  ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"),
                                    QStringLiteral("700")}));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !keywordsSearched().isEmpty(); }, 5000));
  qorvi::test::waitUntil([] { return false; }, 600);
  EXPECT_EQ(keywordsSearched(), QList<QString>{QStringLiteral("700")});
  EXPECT_FALSE(page.bodyShown());  // the page lists no results while a keyword is typed

  // Return searches again and records the keyword.
  ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
  ASSERT_TRUE(qorvi::test::waitUntil(
      [&] { return page.model().state().history.value().find(QStringLiteral("700")) != nullptr; }, 5000));

  // Emptied with the keyboard: the history shows again, its chip brings 700 back.
  ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("key"), QStringLiteral("BackSpace"), QStringLiteral("BackSpace"),
                                    QStringLiteral("BackSpace")}));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return page.bodyShown(); }));
  qorvi::test::drainEvents();
  const auto& chips = page.history()->chipLayout().chips;
  ASSERT_FALSE(chips.isEmpty());
  const int before = static_cast<int>(keywordsSearched().size());
  clickOn(page.history(), chips.front().rect.center());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return page.field()->text() == QStringLiteral("700"); }));
  EXPECT_EQ(page.field()->cursorPosition(), 3);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return keywordsSearched().size() == before + 1; }, 5000));

  // The cancel text records what is typed, empties the field and closes the page.
  clickOn(page.cancelButton(), page.cancelButton()->rect().center());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return pops == 1; }));
  EXPECT_EQ(page.field()->text(), QString());
}

}  // namespace
}  // namespace qorvi::module::search
