#include "app/core/utils/logPanel/console_printer.h"
#include "app/core/utils/logPanel/debug_logger.h"
#include "app/core/utils/logPanel/global_log.h"
#include "app_core/log/qorv_log.h"
#include "clock/fake_clock.h"

#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::core;
using std::chrono::milliseconds;

namespace {

struct Printed {
  QStringList lines;
  ConsolePrinter::Sink sink() {
    return [this](const QString& line) { lines << line; };
  }
};

QString line(QChar c, int length) { return QString(length, c); }

TEST(ConsolePrinter, ShortOutputGoesOutAtOnceOneLinePerLine) {
  clock::FakeClock clock;
  Printed out;
  ConsolePrinter printer(out.sink(), &clock);
  printer.print(QStringLiteral("[DEBUG] first"));
  printer.print(QStringLiteral("two\nlines"));
  EXPECT_EQ(out.lines, (QStringList{u"[DEBUG] first"_qs, u"two"_qs, u"lines"_qs}));
  EXPECT_EQ(printer.pendingLines(), 0u);
  EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST(ConsolePrinter, LongOutputIsThrottledAndKeepsItsOrder) {
  clock::FakeClock clock;
  Printed out;
  ConsolePrinter printer(out.sink(), &clock);
  QStringList sent;
  for (int i = 0; i < 30; ++i) sent << QString::number(i).rightJustified(4, u'0') + line(u'x', 996);
  printer.print(sent.join(u'\n'));

  // 1000 characters a line: the burst stops once 12 KiB have gone out.
  EXPECT_EQ(out.lines.size(), 13);
  EXPECT_EQ(printer.pendingLines(), 17u);
  clock.advance(milliseconds(999));
  EXPECT_EQ(out.lines.size(), 13);
  clock.advance(milliseconds(1));
  EXPECT_EQ(out.lines.size(), 26);
  // Lines printed meanwhile queue behind the waiting ones.
  printer.print(QStringLiteral("late"));
  EXPECT_EQ(out.lines.size(), 26);
  clock.advance(ConsolePrinter::kPause);
  sent << QStringLiteral("late");
  EXPECT_EQ(out.lines, sent);
  EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST(ConsolePrinter, BudgetRefillsOnlyAfterAQuietPause) {
  clock::FakeClock clock;
  Printed out;
  ConsolePrinter printer(out.sink(), &clock);
  printer.print(line(u'a', int(ConsolePrinter::kCapacity)));
  EXPECT_EQ(out.lines.size(), 1);
  // Straight after a full burst the next line waits its turn.
  printer.print(QStringLiteral("b"));
  EXPECT_EQ(out.lines.size(), 1);
  clock.advance(ConsolePrinter::kPause);
  EXPECT_EQ(out.lines.size(), 2);

  // After a quiet pause a full burst is allowed again.
  clock.advance(ConsolePrinter::kPause + milliseconds(1));
  printer.print(line(u'c', int(ConsolePrinter::kCapacity) - 1));
  printer.print(QStringLiteral("d"));
  EXPECT_EQ(out.lines.size(), 4);
}

TEST(ConsolePrinter, FlushAndDestructionWriteWhatIsQueued) {
  clock::FakeClock clock;
  Printed out;
  {
    ConsolePrinter printer(out.sink(), &clock);
    printer.print(line(u'a', int(ConsolePrinter::kCapacity)) + u'\n' + u"b"_qs);
    EXPECT_EQ(out.lines.size(), 1);
    printer.flush();
    EXPECT_EQ(out.lines.size(), 2);
    EXPECT_EQ(clock.pendingTimers(), 0u);
    printer.print(line(u'c', int(ConsolePrinter::kCapacity)));
    printer.print(QStringLiteral("d"));
    EXPECT_EQ(out.lines.size(), 3);
    EXPECT_EQ(printer.pendingLines(), 1u);
  }
  EXPECT_EQ(out.lines.size(), 4);
  EXPECT_EQ(out.lines.back(), u"d"_qs);
}

TEST(GlobalLog, DebugFillsTheLogAndPrintsTheTaggedLine) {
  clock::FakeClock clock;
  DebugLogger logger(&clock);
  Printed out;
  ConsolePrinter printer(out.sink(), &clock);
  GlobalLog log(logger, printer);

  log.debug(QStringLiteral("[Revoke] notice 12 withdrawn"));
  ASSERT_EQ(logger.size(), 1);
  EXPECT_EQ(logger.logs().front().message, u"[Revoke] notice 12 withdrawn"_qs);
  EXPECT_EQ(logger.logs().front().tag, u"DEBUG"_qs);
  EXPECT_EQ(out.lines, QStringList{u"[DEBUG] [Revoke] notice 12 withdrawn"_qs});
}

TEST(GlobalLog, StillWritesWhereTheReleaseFilterSilencesQORVLog) {
  using app_core::QORVLog;
  QStringList facadeLines;
  QORVLog::logger().setFilter(app_core::Logger::developmentFilter(false));
  QORVLog::logger().setOutput([&](app_core::LogLevel, const QString& l) { facadeLines << l; });

  clock::FakeClock clock;
  DebugLogger logger(&clock);
  Printed out;
  ConsolePrinter printer(out.sink(), &clock);
  GlobalLog log(logger, printer);
  QORVLog::error(QStringLiteral("[Revoke] failed"));
  log.debug(QStringLiteral("[Revoke] failed"));
  QORVLog::logger().reset();

  EXPECT_TRUE(facadeLines.isEmpty());
  EXPECT_EQ(logger.size(), 1);
  EXPECT_EQ(out.lines, QStringList{u"[DEBUG] [Revoke] failed"_qs});
}

TEST(GlobalLog, EngineInstanceIsBoundToTheEngineLog) {
  EXPECT_EQ(&GlobalLog::instance(), &GlobalLog::instance());
  EXPECT_EQ(&GlobalLog::instance().logger(), &DebugLogger::instance());
}

}  // namespace
