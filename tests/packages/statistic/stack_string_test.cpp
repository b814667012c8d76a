#include "statistic/stack_string.h"

#include "error_guard/error_guard.h"
#include "error_guard/traced_error.h"

#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::statistic;

namespace {

TEST(ParseStackString, ARealReportFoldsToFewerThanFiveFramesAndGivesNothing) {
  std::optional<ErrorReport> caught;
  ErrorGuard::instance().setReporter([&](const ErrorReport& r) { caught = r; });
  ErrorGuard::instance().run([] { throw TracedError("probe"); });
  ErrorGuard::instance().clearReporter();
  ASSERT_TRUE(caught);
  ASSERT_TRUE(caught->hasStackTrace());
  // The test's own frames, the test runner's and the C library's fold away.
  EXPECT_GE(caught->stackTrace().count(u'\n'), 5);
  EXPECT_EQ(parseStackString(*caught), QString());
}

TEST(ParseStackString, FoldsForeignRunsKeepsUnreadLinesAndShortensTheTreesPaths) {
  const QString root = applicationSourceRoot();
  ASSERT_FALSE(root.isEmpty());
  QStringList frames = {
      u"#0 a() at "_qs + root + u"app/x.cpp:1"_qs,
      u"#1 b() at /usr/include/c++/12/q.h:2"_qs,
      u"#2 0x7f00 in libQt6Core.so.6"_qs,  // no source: foreign too, the run's last
      u"#3 d() at "_qs + root + u"packages/y/y.cpp:3"_qs,
      u"not a frame"_qs,
      u"#5 e() at /lib/z.c:5"_qs,
      u"#6 f() at /lib/z.c:6"_qs,
      u"#7 g() at "_qs + root + u"tests/t.cpp:7"_qs,  // not the application's own
      u"#8 h() at "_qs + root + u"app/m.cpp:8"_qs,
  };
  for (int i = 9; i < 30; ++i) frames << QStringLiteral("#%1 k() at %2app/k.cpp:%1").arg(i).arg(root);
  const QStringList lines = parseStackString(frames.join(u'\n')).split(u'\n');
  // Folded: a, (b, 0x7f00) → 0x7f00, d, "not a frame", (e, f, g) → g, h, k...; the first four go.
  ASSERT_EQ(lines.size(), 10);
  EXPECT_EQ(lines[0], root + u"tests/t.cpp:7"_qs);
  EXPECT_EQ(lines[1], u"# app/m.cpp:8"_qs);
  EXPECT_EQ(lines[2], u"# app/k.cpp:9"_qs);
  EXPECT_EQ(lines[9], u"# app/k.cpp:16"_qs);

  const QString shortTrace = frames.mid(0, 5).join(u'\n');
  EXPECT_EQ(parseStackString(shortTrace), QString()) << "four folded lines leave nothing";
  EXPECT_EQ(parseStackString(QString()), QString());
}

}  // namespace
