// A real `qorvi` main window dragging a workspace card without end (the probe
// library of workspace_drag_probe_app.cpp) is killed (SIGKILL) at 50 random
// moments. After each kill "custom" holds one whole document that was
// written: the card at one of the places the probe gave the store, every
// other card where the template put it; and the next start reads it back as
// it was.
#include "app/core/storage/app_storage.h"
#include "error_guard/error_guard.h"
#include "json/json.h"
#include "storage/store.h"
#include "support/real_qorvi.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <cmath>
#include <gtest/gtest.h>

namespace qorvi::providers::custom {
namespace {

// The stored document in the child's user box, read apart from the child.
std::optional<Json> storedDocument(const QString& box, QString* raw) {
  auto store = core::AppStorage::instance().userStore();
  if (!store.ok()) return std::nullopt;
  auto opened = (*store)->box(box);
  if (!opened.ok()) return std::nullopt;
  const auto value = opened->get<QString>(storage::Key(QStringLiteral("custom")));
  if (!value.ok()) return std::nullopt;
  *raw = value.value() ? *value.value() : QString();
  if (raw->isEmpty()) return Json();
  return json::parse(raw->toUtf8());
}

TEST(CustomCrash, AKillAtAnyMomentLeavesAWholeWrittenDocumentThatTheNextStartReads) {
  qorvi::test::RealQorviHome home;
  ASSERT_EQ(home.start(), QString());
  const QString data = home.data;
  const QProcessEnvironment env = home.environment(qorvi::test::builtFile(QStringLiteral(QORVI_DRAG_PROBE_LIBRARY)));
  // This process reads the children's user data as their main window does.
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  core::AppStorage::instance().setFolder(data + QStringLiteral("/qorvi/qorvi"));

  std::optional<double> lastStored;
  int written = 0;
  for (int round = 0; round < 50; ++round) {
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(qorvi::test::builtFile(QStringLiteral(QORVI_BINARY)), {});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray out;
    Json ready;
    ASSERT_TRUE(qorvi::test::waitUntil([&] {
      child.waitForReadyRead(20);
      out += child.readAllStandardOutput();
      for (const QByteArray& l : out.split('\n')) {
        if (l.startsWith("{\"ready\"")) ready = json::parse(l).value_or(Json());
      }
      return !ready.is_null() || child.state() != QProcess::Running;
    }, 60000)) << "round " << round;
    ASSERT_TRUE(ready.is_object()) << "round " << round << ": " << out.toStdString() << "\n"
                                   << child.readAllStandardError().toStdString();
    ASSERT_EQ(ready.value("ready", false), true) << out.toStdString();
    // The start read what the last kill left (the template's place before any write).
    EXPECT_EQ(ready.value("loaded", -1.0), lastStored.value_or(0.0)) << "round " << round;
    QThread::msleep(QRandomGenerator::global()->bounded(1, 1500));
    child.kill();  // SIGKILL
    ASSERT_TRUE(child.waitForFinished(10000));
    out += child.readAllStandardOutput();
    // Every x the child gave its store.
    std::vector<double> given;
    for (const QByteArray& l : out.split('\n')) {
      if (l.startsWith("x ")) given.push_back(l.mid(2).toDouble());
    }

    QString raw;
    const std::optional<Json> document = storedDocument(QString::fromStdString(ready.value("box", std::string())), &raw);
    ASSERT_TRUE(document.has_value()) << "round " << round << ": a torn document: " << raw.toStdString();
    if (document->is_null()) {  // killed before the first write
      ASSERT_FALSE(lastStored.has_value()) << "round " << round << ": a written document went";
      continue;
    }
    ASSERT_TRUE(document->is_object());
    ASSERT_EQ((*document)["tabList"].size(), 1u) << raw.toStdString();
    const Json& cards = (*document)["tabList"][0]["tabConfigs"];
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(cards[1]["x"].get<double>(), 690);
    EXPECT_EQ(cards[2]["y"].get<double>(), 378);
    const double x = cards[0]["x"].get<double>();
    const bool wasGiven = std::find(given.begin(), given.end(), x) != given.end();
    EXPECT_TRUE(wasGiven || x == lastStored.value_or(0.0)) << "round " << round << ": x " << x << " was never given";
    if (lastStored) EXPECT_GE(x, *lastStored) << "round " << round << ": an older document came back";
    if (!lastStored || x != *lastStored) ++written;
    lastStored = x;
  }
  EXPECT_GT(written, 10) << "most kills should fall after a write";
}

}  // namespace
}  // namespace qorvi::providers::custom
