#include "app/core/base/has_loadable_children_mixin.h"
#include "app/core/base/loadable_proxy_mixin.h"

#include "async/blocking_wait.h"
#include "async/completer.h"
#include "support/test_support.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace qorvi::base {
namespace {

// A part whose load answers when the test says so.
class Part final : public QWidget, public LoadableMixin {
public:
  explicit Part(QWidget* parent = nullptr) : QWidget(parent) {}
  async::Completer<bool> answer;
  int loads = 0;
  QCoro::Task<bool> loadData() override {
    ++loads;
    co_return co_await answer.future();
  }
};

class Page final : public QWidget, public HasLoadableChildrenMixin {
public:
  LoadableKey quote, ticks, missing;
  std::vector<QCoro::Task<bool>> extras;
  [[nodiscard]] std::vector<LoadableKey> loadableKeys() const override { return {quote, ticks, missing}; }
  std::vector<QCoro::Task<bool>> extraLoadables() override { return std::move(extras); }
};

QCoro::Task<bool> answer(bool value) { co_return value; }

struct PageFixture {
  std::unique_ptr<Page> page = std::make_unique<Page>();
  Part* quote = new Part(page.get());
  Part* ticks = new Part(page.get());
  PageFixture() {
    page->quote.attach(quote);
    page->ticks.attach(ticks);
  }
};

TEST(HasLoadableChildren, AnswersWhetherNoPartAndNoExtraLoadFailed) {
  struct Case {
    std::optional<bool> quote, ticks;  // nullopt: the part has gone
    std::vector<bool> extra;
    bool expected;
  };
  const std::vector<Case> cases = {
      {true, true, {}, true},
      {true, false, {}, false},
      {std::nullopt, true, {true}, true},
      {true, true, {true, false}, false},
      {std::nullopt, std::nullopt, {}, true},  // nothing to load
  };
  for (const auto& c : cases) {
    PageFixture f;
    if (!c.quote) delete f.quote;
    if (!c.ticks) delete f.ticks;
    for (bool e : c.extra) f.page->extras.push_back(answer(e));
    auto result = f.page->loadData();
    if (c.quote) f.quote->answer.complete(*c.quote);
    if (c.ticks) f.ticks->answer.complete(*c.ticks);
    EXPECT_EQ(async::blockingWait(std::move(result)), c.expected);
  }
}

TEST(HasLoadableChildren, LoadsPartsSideBySideAndAFailureWaitsForTheOthers) {
  PageFixture f;
  bool finished = false;
  std::exception_ptr error;
  auto run = [&]() -> QCoro::Task<void> {
    try {
      co_await f.page->loadData();
    } catch (...) {
      error = std::current_exception();
    }
    finished = true;
  };
  auto task = run();
  EXPECT_EQ(f.quote->loads, 1);  // both started at once
  EXPECT_EQ(f.ticks->loads, 1);
  f.quote->answer.completeError(std::make_exception_ptr(std::runtime_error("quote failed")));
  EXPECT_FALSE(finished);  // ticks still loading
  f.ticks->answer.complete(true);
  ASSERT_TRUE(finished);
  ASSERT_TRUE(error);
  EXPECT_THROW(std::rethrow_exception(error), std::runtime_error);
}

TEST(HasLoadableChildren, LoadsByKeysOnlyThoseAndSurvivesThePageClosing) {
  PageFixture f;
  auto result = f.page->loadDataByKeys({f.page->ticks});
  EXPECT_EQ(f.quote->loads, 0);
  Part* ticks = f.ticks;
  ticks->setParent(nullptr);  // the part outlives the page
  f.page.reset();
  ticks->answer.complete(true);
  EXPECT_TRUE(async::blockingWait(std::move(result)));
  delete ticks;
}

class Proxy final : public QWidget, public LoadableProxyMixin {
public:
  std::optional<LoadableKey> key;
  [[nodiscard]] std::optional<LoadableKey> proxiedKey() const override { return key; }
};

TEST(LoadableProxy, NoKeyFailsAKeyWithoutAPartPassesOtherwiseThePartAnswers) {
  Proxy proxy;
  EXPECT_FALSE(async::blockingWait(proxy.loadData()));
  proxy.key = LoadableKey();
  EXPECT_TRUE(async::blockingWait(proxy.loadData()));
  Part part;
  proxy.key->attach(&part);
  auto result = proxy.loadData();
  part.answer.complete(false);
  EXPECT_FALSE(async::blockingWait(std::move(result)));
  proxy.key->detach();
  EXPECT_EQ(proxy.key->currentState(), nullptr);
}

}  // namespace
}  // namespace qorvi::base
