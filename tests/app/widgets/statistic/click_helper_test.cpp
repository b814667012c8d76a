// Click helpers on real controls: the control's own handler, then one click
// record; a tap area without a handler of its own still reports.
#include "app/widgets/statistic/click_helper.h"

#include "app_core/log/qorv_log.h"
#include "clock/fake_clock.h"
#include "statistic/basic_info.h"
#include "statistic/statistics_manager.h"
#include "app/widgets/widget_events.h"

#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::ui {
namespace {

using statistic::ClickEventMessage;
using statistic::StatisticsManager;

class ClickHelperTest : public testing::Test {
protected:
  void SetUp() override {
    app_core::Logger& logger = app_core::QORVLog::logger();
    logger.setFilter([](app_core::LogLevel) { return true; });
    logger.setOutput([this](app_core::LogLevel, const QString& line) { console << line; });
    statistic::RecordContext::shared().setFacts(
        statistic::DeviceFacts{u"p"_qs, u"1"_qs, u"1.0"_qs, u"desk"_qs, u"X1"_qs, u"12"_qs, {}});
    // Console-only: each record is one line.
    StatisticsManager::init(false, QString(), QString());
  }
  void TearDown() override {
    StatisticsManager::shutdown();
    app_core::QORVLog::logger().reset();
  }

  // The click records written so far.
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
  // The handler of a control: notes the records already written when it runs.
  std::function<void()> own() {
    return [this] { recordsWhenOwnRan.push_back(clicks().size()); };
  }
  template <class W>
  W* add(W* w) {
    column->addWidget(w);
    return w;
  }

  clock::FakeClock time;
  clock::ScopedDefaultClock useTime{time};
  QStringList console;
  std::vector<std::size_t> recordsWhenOwnRan;
  QWidget window;
  QVBoxLayout* column = new QVBoxLayout(&window);
};

TEST_F(ClickHelperTest, TheOwnHandlerRunsThenOneClickIsRecorded) {
  const ClickEventMessage message(u"page"_qs, u"element"_qs, u"key"_qs, u"desc"_qs);
  std::vector<QWidget*> controls = {
      add(new MouseTapCursorContainer(
          new QLabel(u"a"_qs), ClickHelper::reportTap(message, MouseTapCursorContainer::Options{.onTap = own()}))),
      add(new QuickTapContainer(new QLabel(u"b"_qs),
                                ClickHelper::reportTap(message, QuickTapContainer::Options{.onTap = own()}))),
      add(new MouseForegroundContainer(
          new QLabel(u"c"_qs),
          ClickHelper::reportTap(message,
                                 MouseForegroundContainer::Options{.width = 40, .height = 20, .onTap = own()}))),
      add(new PrimaryButton(PrimaryButtonClickHelper::reportTap(message, {.onPressed = own(), .text = u"d"_qs}))),
  };
  window.resize(300, 300);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  for (std::size_t i = 0; i < controls.size(); ++i) {
    SCOPED_TRACE(i);
    test::sendClick(controls[i], controls[i]->rect().center());
    ASSERT_EQ(recordsWhenOwnRan.size(), i + 1);
    EXPECT_EQ(recordsWhenOwnRan[i], i) << "the handler runs before the report";
    const auto records = clicks();
    ASSERT_EQ(records.size(), i + 1);
    EXPECT_EQ(records.back()["detail"], message.toMap());
    EXPECT_EQ(records.back()["level"], "info");
  }
}

TEST_F(ClickHelperTest, AnAreaWithoutAHandlerStillReportsAndAButtonKeepsItsLook) {
  const ClickEventMessage message(u"p"_qs, u"e"_qs, u"k"_qs);
  auto* bare = add(new MouseTapCursorContainer(new QLabel(u"a"_qs),
                                               ClickHelper::reportTap(message, MouseTapCursorContainer::Options{})));
  auto* quick =
      add(new QuickTapContainer(new QLabel(u"b"_qs), ClickHelper::reportTap(message, QuickTapContainer::Options{})));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  test::sendClick(bare, bare->rect().center());
  test::sendClick(quick, quick->rect().center());
  EXPECT_EQ(clicks().size(), 2u);

  const PrimaryButton::Options kept = PrimaryButtonClickHelper::reportTap(
      message, {.disabled = true, .text = u"登录"_qs, .padding = QMargins(1, 2, 3, 4)});
  EXPECT_TRUE(kept.disabled);
  EXPECT_EQ(kept.text, u"登录"_qs);
  EXPECT_EQ(kept.padding, QMargins(1, 2, 3, 4));
  // A disabled button does not act, so nothing is counted.
  auto* off = add(new PrimaryButton(kept));
  test::sendClick(off, off->rect().center());
  EXPECT_EQ(clicks().size(), 2u);
}

}  // namespace
}  // namespace qorvi::ui
