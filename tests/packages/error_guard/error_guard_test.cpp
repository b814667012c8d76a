#include "error_guard/error_guard.h"
#include "error_guard/traced_error.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QThread>
#include <stdexcept>

using qorvi::ErrorGuard;
using qorvi::ErrorReport;

namespace {

struct CustomFailure {};

[[gnu::noinline]] void throwTracedFromHere() { throw qorvi::TracedError("traced failure"); }
[[gnu::noinline]] void throwPlainFromHere() { throw std::logic_error("plain failure"); }

TEST(ErrorGuard, RunReportsTypeMessageWindowAndStack) {
  ErrorGuard guard;
  guard.setWindowFlag("main");
  std::vector<ErrorReport> reports;
  guard.setReporter([&](const ErrorReport& r) { reports.push_back(r); });
  guard.run([] { throw std::out_of_range("index 7"); });
  guard.run([] { throw CustomFailure{}; });
  guard.run([] {});  // nothing to say
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].typeName(), QStringLiteral("std::out_of_range"));
  EXPECT_EQ(reports[0].message(), QStringLiteral("index 7"));
  EXPECT_EQ(reports[0].windowFlag(), QStringLiteral("main"));
  EXPECT_TRUE(reports[0].hasStackTrace());
  EXPECT_TRUE(reports[0].time().isValid());
  EXPECT_TRUE(reports[0].format().contains(QStringLiteral("std::out_of_range: index 7")));
  EXPECT_TRUE(reports[1].typeName().contains(QStringLiteral("CustomFailure")));
}

TEST(ErrorGuard, TracedErrorCarriesTheThrowSiteStack) {
  ErrorGuard guard;
  std::vector<ErrorReport> reports;
  guard.setReporter([&](const ErrorReport& r) { reports.push_back(r); });
  guard.run([] { throwTracedFromHere(); });
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].message(), QStringLiteral("traced failure"));
  EXPECT_TRUE(reports[0].stackTrace().contains(QStringLiteral("throwTracedFromHere"))) << reports[0].stackTrace().toStdString();
}

TEST(ErrorGuard, PlainExceptionsCarryTheThrowSiteStackToo) {
  ErrorGuard guard;
  std::vector<ErrorReport> reports;
  guard.setReporter([&](const ErrorReport& r) { reports.push_back(r); });
  std::exception_ptr stored;
  try {
    throwPlainFromHere();
  } catch (...) {
    stored = std::current_exception();  // as a coroutine keeps it
  }
  guard.report(stored);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].stackTrace().contains(QStringLiteral("throwPlainFromHere"))) << reports[0].stackTrace().toStdString();
}

TEST(ErrorGuard, BuffersUntilAReporterComesThenFlushesInOrder) {
  ErrorGuard guard;
  guard.run([] { throw std::runtime_error("one"); });
  guard.reportMessage("qFatal", "two");
  EXPECT_EQ(guard.bufferedCount(), 2u);
  std::vector<QString> seen;
  guard.setReporter([&](const ErrorReport& r) { seen.push_back(r.message()); });
  guard.run([] { throw std::runtime_error("three"); });
  EXPECT_EQ(seen, (std::vector<QString>{"one", "two", "three"}));
  EXPECT_EQ(guard.bufferedCount(), 0u);
}

TEST(ErrorGuard, BufferIsBoundedAndSaysHowManyWereDropped) {
  ErrorGuard guard;
  for (std::size_t i = 0; i < ErrorGuard::kMaxBuffered + 5; ++i) {
    guard.reportMessage("Flood", QString::number(i));
  }
  EXPECT_EQ(guard.bufferedCount(), ErrorGuard::kMaxBuffered);
  std::vector<ErrorReport> seen;
  guard.setReporter([&](const ErrorReport& r) { seen.push_back(r); });
  ASSERT_EQ(seen.size(), ErrorGuard::kMaxBuffered + 1);
  EXPECT_EQ(seen.front().message(), QStringLiteral("0"));
  EXPECT_TRUE(seen.back().message().startsWith(QStringLiteral("5 further errors")));
}

TEST(ErrorGuard, ReporterThatFailsOrReportsDoesNotRecurse) {
  ErrorGuard guard;
  std::vector<QString> seen;
  guard.setReporter([&](const ErrorReport& r) {
    seen.push_back(r.message());
    if (r.message() == QStringLiteral("outer")) {
      guard.reportMessage("Nested", "inner");
      EXPECT_EQ(seen.size(), 1u);  // queued, not delivered inside this call
      throw std::runtime_error("reporter broke");
    }
  });
  guard.reportMessage("Outer", "outer");
  EXPECT_EQ(seen, (std::vector<QString>{"outer", "inner"}));
}

TEST(ErrorGuard, WindowFlagIsSetOnce) {
  ErrorGuard guard;
  EXPECT_FALSE(guard.inMainWindow());
  std::vector<ErrorReport> reports;
  guard.setReporter([&](const ErrorReport& r) { reports.push_back(r); });
  guard.setWindowFlag("trade");
  guard.setWindowFlag("trade");  // same value: fine
  guard.setWindowFlag("main");   // refused
  EXPECT_EQ(guard.windowFlag(), QStringLiteral("trade"));
  EXPECT_FALSE(guard.inMainWindow());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].typeName(), QStringLiteral("WindowFlagError"));
}

TEST(ErrorGuard, GuardedCallablePassesArgumentsAndSwallowsFailures) {
  ErrorGuard guard;
  int sum = 0;
  std::vector<QString> seen;
  guard.setReporter([&](const ErrorReport& r) { seen.push_back(r.message()); });
  auto handler = guard.guarded([&](int a, int b) {
    if (a < 0) {
      throw std::invalid_argument("negative");
    }
    sum += a + b;
  });
  handler(1, 2);
  handler(-1, 0);
  EXPECT_EQ(sum, 3);

  // Also as a slot: a throwing handler must not unwind through Qt's signal code.
  QObject sender;
  QObject::connect(&sender, &QObject::objectNameChanged, guard.guarded([](const QString& name) {
    throw std::runtime_error(name.toStdString());
  }));
  sender.setObjectName("from a signal");
  EXPECT_EQ(seen, (std::vector<QString>{"negative", "from a signal"}));
}

TEST(ErrorGuard, ReportsFromOtherThreadsReachTheReporterOnItsThread) {
  ErrorGuard guard;
  QThread* reporterThread = nullptr;
  QString message;
  guard.setReporter([&](const ErrorReport& r) {
    reporterThread = QThread::currentThread();
    message = r.message();
  });
  std::unique_ptr<QThread> worker(QThread::create([&] { guard.run([] { throw std::runtime_error("from worker"); }); }));
  worker->start();
  ASSERT_TRUE(worker->wait(5000));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !message.isEmpty(); }, 5000));
  EXPECT_EQ(message, QStringLiteral("from worker"));
  EXPECT_EQ(reporterThread, QThread::currentThread());
}

TEST(ErrorGuard, ReportUncaughtUsesTheProcessGuard) {
  std::vector<QString> seen;
  ErrorGuard::instance().setReporter([&](const ErrorReport& r) { seen.push_back(r.message()); });
  qorvi::reportUncaught(std::make_exception_ptr(std::runtime_error("from notify")));
  qorvi::reportUncaught(nullptr);
  ErrorGuard::instance().clearReporter();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], QStringLiteral("from notify"));
}

TEST(ErrorGuardDeathTest, TerminateReportsThenAborts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        ErrorGuard& guard = ErrorGuard::instance();
        guard.setWindowFlag("main");
        guard.installTerminateHandler();
        try {
          throw std::runtime_error("fatal in handler");
        } catch (...) {
          std::terminate();
        }
      },
      "std::runtime_error: fatal in handler");
}

}  // namespace
