#include "app_core/view_model/view_model_builder.h"

#include "app_core/view_model/filter.h"
#include "app_core/view_model/view_model_notifier.h"
#include "async/completer.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "support/test_support.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace qorvi::view_model {
namespace {

class QuoteViewModel final : public ViewModelNotifier {
public:
  ValueState<int> price = state(0);
  ValueState<QString> name = state(QString());

  // The house pattern for loads: check the view model is still there after
  // every suspension.
  QCoro::Task<void> load(async::SharedFuture<int> answer, bool* applied) {
    const auto alive = async::guard(this);
    const int value = co_await answer;
    if (!alive) co_return;
    price = value;
    *applied = true;
  }
};

struct Probe {
  int creates = 0;
  int builds = 0;
  std::vector<std::string> order;
  std::shared_ptr<QuoteViewModel> model;  // the test's own reference
};

ViewModelBuilder<QuoteViewModel>::Config config(Probe& p, bool reactive) {
  return {
      .create =
          [&p] {
            ++p.creates;
            p.order.push_back("create");
            p.model = std::make_shared<QuoteViewModel>();
            return p.model;
          },
      .builder =
          [&p](QWidget&, QuoteViewModel& m) {
            ++p.builds;
            p.order.push_back("build");
            return new QLabel(QString::number(m.price.value()));
          },
      .onModelReady = [&p](QWidget&, QuoteViewModel&) { p.order.push_back("ready"); },
      .afterFirstFrame = [&p](QWidget&, QuoteViewModel&) { p.order.push_back("firstFrame"); },
      .reactive = reactive,
  };
}

QString labelText(const BuilderHost& host) { return static_cast<QLabel*>(host.child())->text(); }

TEST(ViewModelBuilder, ReactiveRebuildsOncePerTurnAndDisposesItsModelWhenRemoved) {
  Probe p;
  auto* builder = new ViewModelBuilder<QuoteViewModel>(config(p, true));
  EXPECT_EQ(p.order, (std::vector<std::string>{"create", "ready", "build"}));
  EXPECT_EQ(&state::read<QuoteViewModel>(builder), p.model.get());  // offered by type
  EXPECT_EQ(labelText(*builder), "0");

  for (int i = 1; i <= 1000; ++i) p.model->price = i;
  EXPECT_EQ(p.builds, 1);  // nothing synchronously
  ASSERT_TRUE(test::waitUntil([&] { return p.builds == 2; }));
  test::drainEvents();
  EXPECT_EQ(p.builds, 2);  // a thousand writes, one rebuild
  EXPECT_EQ(labelText(*builder), "1000");

  delete builder;
  EXPECT_TRUE(p.model->isDisposed());
  EXPECT_EQ(p.creates, 1);
}

TEST(ViewModelBuilder, NonReactiveBuildsOncePerOwnBuildAndLeavesTheModelUndisposed) {
  Probe p;
  auto* builder = new ViewModelBuilder<QuoteViewModel>(config(p, false));
  // Descendants that depend on the model still follow it.
  int filtered = 0;
  auto* part = filter<QuoteViewModel>(
      builder->child(), [](QuoteViewModel& m) { return m.price.value(); },
      [&](int v) {
        ++filtered;
        return new QLabel(QString::number(v));
      });
  p.model->price = 5;
  ASSERT_TRUE(test::waitUntil([&] { return filtered == 2; }));
  test::drainEvents();
  EXPECT_EQ(p.builds, 1);
  EXPECT_EQ(static_cast<QLabel*>(static_cast<BuilderHost*>(part)->child())->text(), "5");

  // The parent rebuilds it with a new builder: same model, create not called again.
  builder->setBuilder([&](QWidget&, QuoteViewModel& m) {
    ++p.builds;
    return new QLabel("again " + QString::number(m.price.value()));
  });
  EXPECT_EQ(p.builds, 2);
  EXPECT_EQ(labelText(*builder), "again 5");
  EXPECT_EQ(p.creates, 1);

  delete builder;
  EXPECT_FALSE(p.model->isDisposed());
}

TEST(ViewModelBuilder, ALentModelIsNeverDisposed) {
  QuoteViewModel shared;
  int builds = 0;
  auto* builder = new ViewModelBuilder<QuoteViewModel>({
      .model = &shared,
      .builder = [&](QWidget&, QuoteViewModel&) -> QWidget* {
        ++builds;
        return nullptr;
      },
  });
  EXPECT_FALSE(builder->ownsModel());
  shared.price = 1;
  ASSERT_TRUE(test::waitUntil([&] { return builds == 2; }));
  delete builder;
  EXPECT_FALSE(shared.isDisposed());
}

TEST(ViewModelBuilder, AfterFirstFrameRunsOnceAfterTheFirstShownFrame) {
  Probe p;
  auto window = std::make_unique<QWidget>();
  auto* builder = new ViewModelBuilder<QuoteViewModel>(config(p, true), window.get());
  test::drainEvents();
  EXPECT_EQ(p.order.back(), "build");  // never shown: no frame

  window->resize(120, 60);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  ASSERT_TRUE(test::waitUntil([&] { return p.order.back() == "firstFrame"; }));
  p.model->price = 2;
  ASSERT_TRUE(test::waitUntil([&] { return p.builds == 2; }));
  builder->repaint();
  test::drainEvents();
  EXPECT_EQ(std::count(p.order.begin(), p.order.end(), "firstFrame"), 1);
}

TEST(ViewModelBuilder, ALoadThatEndsAfterTheScreenWentTouchesNothing) {
  // The model goes with the builder: the continuation finds it gone.
  {
    async::Completer<int> answer;
    bool applied = false;
    QPointer<QuoteViewModel> watched;
    auto* builder = new ViewModelBuilder<QuoteViewModel>({
        .create = [] { return std::make_shared<QuoteViewModel>(); },
        .builder = [](QWidget&, QuoteViewModel&) { return new QLabel; },
        .onModelReady = [&](QWidget&, QuoteViewModel& m) {
          watched = &m;
          async::spawn(m.load(answer.future(), &applied));
        },
    });
    delete builder;
    EXPECT_TRUE(watched.isNull());
    answer.complete(42);
    test::drainEvents();
    EXPECT_FALSE(applied);
  }
  // Someone else still holds the model: the write lands, but no rebuild of a gone screen.
  {
    async::Completer<int> answer;
    bool applied = false;
    Probe p;
    auto* builder = new ViewModelBuilder<QuoteViewModel>(config(p, true));
    async::spawn(p.model->load(answer.future(), &applied));
    delete builder;
    answer.complete(42);
    test::drainEvents();
    EXPECT_TRUE(applied);
    EXPECT_EQ(p.model->price.value(), 42);
    EXPECT_EQ(p.builds, 1);
  }
}

// A page built once; rebuilds refresh it in place.
class QuotePage final : public QLabel {
public:
  explicit QuotePage(QuoteViewModel& m) { rebuild(m); }
  void rebuild(QuoteViewModel& m) {
    ++refreshes;
    setText(m.name.value());
  }
  int refreshes = 0;
};

TEST(ViewModelBuilder, APageBuilderKeepsThePageAndRefreshesIt) {
  auto* builder = new ViewModelBuilder<QuoteViewModel>({
      .create = [] { return std::make_shared<QuoteViewModel>(); },
      .builder = pageBuilder<QuotePage>(),
  });
  auto* page = static_cast<QuotePage*>(builder->child());
  page->setFocusPolicy(Qt::StrongFocus);
  builder->model().name = "HSBC";
  ASSERT_TRUE(test::waitUntil([&] { return page->refreshes == 2; }));
  EXPECT_EQ(builder->child(), page);
  EXPECT_EQ(page->text(), "HSBC");
  delete builder;
}

}  // namespace
}  // namespace qorvi::view_model
