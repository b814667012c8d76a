// Warm start of the main window against the simulator: a real `qorvi` runs
// the whole start-up with every landed step and quits at its first frame.
// Reported: entry to first frame (target < 400 ms), and the awaited
// configuration steps read at start-up (15, 16, 18, 19, 25, 26: together
// <= 30 ms), each step's time beside them. The first run warms the caches
// and is not counted. A start with a remembered login is timed to the
// signed-in shell's first frame, over a private keyring.
#include "simulator/simulator.h"
#include "simulator/user_book.h"
#include "support/built_file.h"
#include "support/private_keyring.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "json/json.h"
#include "process_figures.h"

namespace {

using namespace qorvi;
using bench_startup::monotonicMs;
using bench_startup::pssKb;

QString builtFile(const char* name) { return bench_support::builtFile(QString::fromLatin1(name)); }

struct Peer {
  std::unique_ptr<sim::Simulator> simulator;
  std::unique_ptr<QTemporaryDir> home;
  QString settings;
  bool ok = false;
};

Peer& peer() {
  static Peer p = [] {
    Peer made;
    made.simulator = std::make_unique<sim::Simulator>();
    if (!made.simulator->start()) return made;
    made.home = std::make_unique<QTemporaryDir>();
    made.settings = made.home->filePath(QStringLiteral("qorvi-settings.json"));
    made.ok = made.simulator->writeLocalSettings(made.settings);
    return made;
  }();
  return p;
}

QProcessEnvironment benchEnvironment(const QTemporaryDir& home) {
  Peer& p = peer();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), home.path());
  env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
  env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
  const QString runtime = home.filePath(QStringLiteral("runtime"));
  QDir().mkpath(runtime);
  QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
  env.insert(QStringLiteral("QORVI_SETTINGS"), p.settings);
  env.insert(QStringLiteral("QORVI_APP_LIBRARY"), builtFile(QORVI_STARTUP_PROBE_LIBRARY));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/qorvi-bench-bus"));
  env.insert(QStringLiteral("QORVI_SECURE_NO_SERVICE"), QStringLiteral("1"));
  return env;
}

QProcessEnvironment benchEnvironment() { return benchEnvironment(*peer().home); }

// The probe's report with "execToFirstFrameMs" added: from just before the
// process is started to its first frame.
std::optional<Json> startOnce(QString* error) {
  QProcess child;
  child.setProcessEnvironment(benchEnvironment());
  const double startedAt = monotonicMs();
  child.start(builtFile(QORVI_BINARY), {});
  if (!child.waitForStarted(10000) || !child.waitForFinished(60000)) {
    child.kill();
    child.waitForFinished(5000);
    *error = QStringLiteral("qorvi did not reach its first frame");
    return std::nullopt;
  }
  for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
    if (line.startsWith('{')) {
      if (auto parsed = json::parse(line)) {
        (*parsed)["execToFirstFrameMs"] = parsed->value("firstFrameAtMs", startedAt) - startedAt;
        return parsed;
      }
    }
  }
  *error = QStringLiteral("no report; stderr: ") + QString::fromUtf8(child.readAllStandardError().right(2000));
  return std::nullopt;
}

void BM_WarmMainWindowStart(benchmark::State& state) {
  if (!peer().ok) {
    state.SkipWithError("simulator did not start");
    return;
  }
  QString error;
  if (!startOnce(&error)) {  // warms the file caches
    state.SkipWithError(error.toStdString().c_str());
    return;
  }
  std::map<std::string, double> stepSums;
  double frameSum = 0;
  double execSum = 0;
  double configSum = 0;
  int runs = 0;
  for (auto _ : state) {
    const std::optional<Json> report = startOnce(&error);
    if (!report) {
      state.SkipWithError(error.toStdString().c_str());
      return;
    }
    const double frameMs = report->value("firstFrameMs", 0.0);
    state.SetIterationTime(frameMs / 1000.0);
    frameSum += frameMs;
    execSum += report->value("execToFirstFrameMs", 0.0);
    for (const auto& [number, ms] : (*report)["steps"].items()) {
      stepSums[number] += ms.get<double>();
      if (number == "15" || number == "16" || number == "18" || number == "19" || number == "25" || number == "26") {
        configSum += ms.get<double>();
      }
    }
    ++runs;
  }
  if (runs == 0) return;
  state.counters["first_frame_ms"] = frameSum / runs;
  state.counters["exec_to_first_frame_ms"] = execSum / runs;
  state.counters["config_steps_ms"] = configSum / runs;
  for (const auto& [number, sum] : stepSums) state.counters["step_" + number + "_ms"] = sum / runs;
  std::printf("first frame %.1f ms from App's entry, %.1f ms from exec (target < 400 ms); configuration steps %.2f ms "
              "(target <= 30 ms)\n",
              frameSum / runs, execSum / runs, configSum / runs);
}
BENCHMARK(BM_WarmMainWindowStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A home of its own whose keyring holds a remembered login of a simulator
// user, made by one signing-in run of a real `qorvi`.
struct SessionPeer {
  qorvi::test::PrivateKeyring keyring;
  std::unique_ptr<sim::UserBook> users;
  std::unique_ptr<QTemporaryDir> home;
  QString error;
  bool ok = false;
};

const QString kBenchMobile = QStringLiteral("86-13800000042");

QProcessEnvironment sessionEnvironment(SessionPeer& p) {
  QProcessEnvironment env = benchEnvironment(*p.home);
  env.remove(QStringLiteral("QORVI_SECURE_NO_SERVICE"));
  env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), p.keyring.address());
  return env;
}

// The JSON lines of one run of `qorvi` in `env`, merged into one object.
std::optional<Json> runOnce(const QProcessEnvironment& env, QString* error) {
  QProcess child;
  child.setProcessEnvironment(env);
  child.start(builtFile(QORVI_BINARY), {});
  // The simulator answers on this thread: its loop runs while the child does.
  QElapsedTimer running;
  running.start();
  const bool started = child.waitForStarted(10000);
  while (started && child.state() != QProcess::NotRunning && running.elapsed() < 60000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  }
  if (!started || child.state() != QProcess::NotRunning) {
    child.kill();
    child.waitForFinished(5000);
    *error = QStringLiteral("qorvi did not finish its run; stderr: ") +
             QString::fromUtf8(child.readAllStandardError().right(2000));
    return std::nullopt;
  }
  Json merged = Json::object();
  for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
    if (!line.startsWith('{')) continue;
    if (const std::optional<Json> parsed = json::parse(line); parsed && parsed->is_object()) merged.update(*parsed);
  }
  if (merged.empty()) *error = QStringLiteral("no report; stderr: ") + QString::fromUtf8(child.readAllStandardError().right(2000));
  return merged.empty() ? std::nullopt : std::optional<Json>(merged);
}

SessionPeer& sessionPeer() {
  static SessionPeer p;
  static const bool made = [] {
    if (!peer().ok) {
      p.error = QStringLiteral("simulator did not start");
      return false;
    }
    if (!p.keyring.start()) {
      p.error = QStringLiteral("the private keyring did not start (dbus-daemon, gnome-keyring-daemon)");
      return false;
    }
    p.users = std::make_unique<sim::UserBook>(*peer().simulator);
    p.users->addUser(kBenchMobile, QStringLiteral("u42"), 42, {});
    p.home = std::make_unique<QTemporaryDir>();
    QProcessEnvironment env = sessionEnvironment(p);
    env.insert(QStringLiteral("QORVI_BENCH_SIGN_IN"), kBenchMobile);
    const std::optional<Json> report = runOnce(env, &p.error);
    if (!report || !report->value("signedIn", false)) {
      if (p.error.isEmpty()) {
        p.error = QStringLiteral("the signing-in run did not store a login: ") +
                  QString::fromStdString(report ? json::dump(*report) : std::string());
      }
      return false;
    }
    p.ok = true;
    return true;
  }();
  (void)made;
  return p;
}

// From App's entry to the signed-in shell's first frame when a remembered
// login is restored (target < 1 s), with the parts: the signing-in page's
// first frame, the page giving way to the shell, and the shell's build to
// its first frame.
void BM_StoredSessionToShell(benchmark::State& state) {
  SessionPeer& p = sessionPeer();
  if (!p.ok) {
    state.SkipWithError(p.error.toStdString().c_str());
    return;
  }
  QProcessEnvironment env = sessionEnvironment(p);
  env.insert(QStringLiteral("QORVI_BENCH_SHELL"), QStringLiteral("1"));
  QString error;
  std::vector<double> shell;
  double pageSum = 0;
  double signedInSum = 0;
  double buildSum = 0;
  if (!runOnce(env, &error)) {  // warms the file caches
    state.SkipWithError(error.toStdString().c_str());
    return;
  }
  for (auto _ : state) {
    const std::optional<Json> report = runOnce(env, &error);
    if (!report || !report->contains("shellFrameMs")) {
      state.SkipWithError(report ? "the shell never painted" : error.toStdString().c_str());
      return;
    }
    const double shellMs = report->value("shellFrameMs", 0.0);
    state.SetIterationTime(shellMs / 1000.0);
    shell.push_back(shellMs);
    pageSum += report->value("firstFrameMs", 0.0);
    signedInSum += report->value("signedInMs", 0.0);
    buildSum += shellMs - report->value("signedInMs", 0.0);
  }
  std::sort(shell.begin(), shell.end());
  const double runs = static_cast<double>(shell.size());
  state.counters["min_ms"] = shell.front();
  state.counters["median_ms"] = shell[shell.size() / 2];
  state.counters["page_frame_ms"] = pageSum / runs;
  state.counters["signed_in_ms"] = signedInSum / runs;
  state.counters["shell_build_ms"] = buildSum / runs;
  // The signing-in page stays at least 2 s however fast the broker answers;
  // what the start-up itself adds is the rest.
  state.counters["beyond_floor_ms"] = shell[shell.size() / 2] - 2000.0;
  std::printf("remembered login to the signed-in shell: min %.1f ms, median %.1f ms from App's entry (target < 1 s); "
              "signing-in page's first frame %.1f ms, page gives way at %.1f ms, shell build to its frame %.1f ms\n",
              shell.front(), shell[shell.size() / 2], pageSum / runs, signedInSum / runs, buildSum / runs);
}
BENCHMARK(BM_StoredSessionToShell)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// From the settings window being asked for (as its side-bar entry asks) to
// its first frame shown, in a main window that has been up for a while:
// with the spare sub-window process (argument 1) and without (0, the
// same-run baseline). Target: < 250 ms.
constexpr int kOpenAfterMs = 7000;

// The live children of `parent`: their command names and sizes.
std::vector<std::pair<QByteArray, qint64>> childrenOf(qint64 parent) {
  std::vector<std::pair<QByteArray, qint64>> found;
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    bool isPid = false;
    const qint64 pid = entry.toLongLong(&isPid);
    if (!isPid) continue;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) continue;
    const QByteArray text = stat.readAll();
    const qsizetype open = text.indexOf('(');
    const qsizetype close = text.lastIndexOf(')');
    if (open < 0 || close < open) continue;
    const QList<QByteArray> rest = text.mid(close + 2).split(' ');
    if (rest.size() > 1 && rest[0] != "Z" && rest[1].toLongLong() == parent) {
      found.emplace_back(text.mid(open + 1, close - open - 1), pssKb(QString::number(pid)));
    }
  }
  return found;
}

struct SubWindowRun {
  double openMs = 0;
  double mainPssMb = 0;
  double sparePssMb = 0;  // 0 without a spare
  double subPssMb = 0;
  int browserProcesses = 0;  // browser runtime children of the main window before any page
};

std::optional<SubWindowRun> openSubWindowOnce(bool spare, QString* error) {
  QProcess child;
  QProcessEnvironment env = benchEnvironment();
  env.insert(QStringLiteral("QORVI_BENCH_OPEN_WINDOW"), QString::number(kOpenAfterMs));
  if (!spare) env.insert(QStringLiteral("QORVI_NO_SPARE_WINDOW"), QStringLiteral("1"));
  child.setProcessEnvironment(env);
  child.start(builtFile(QORVI_BINARY), {});
  std::optional<double> opened;
  std::optional<double> shown;
  std::optional<double> subPss;
  SubWindowRun run;
  QByteArray pending;
  QElapsedTimer waited;
  waited.start();
  while (!(opened && shown && subPss) && waited.elapsed() < kOpenAfterMs + 30000 &&
         child.state() != QProcess::NotRunning) {
    child.waitForReadyRead(200);
    pending += child.readAllStandardOutput();
    qsizetype end;
    while ((end = pending.indexOf('\n')) >= 0) {
      const QByteArray line = pending.left(end);
      pending.remove(0, end + 1);
      if (!line.startsWith('{')) continue;
      const std::optional<Json> parsed = json::parse(line);
      if (!parsed || !parsed->is_object()) continue;
      if (parsed->contains("mainPssKb")) {
        run.mainPssMb = (*parsed)["mainPssKb"].get<double>() / 1024.0;
        for (const auto& [name, kb] : childrenOf(child.processId())) {
          if (name.startsWith("QtWebEngine")) {
            ++run.browserProcesses;
          } else {
            run.sparePssMb += static_cast<double>(kb) / 1024.0;
          }
        }
      }
      if (parsed->contains("openedAtMs")) opened = (*parsed)["openedAtMs"].get<double>();
      if (parsed->contains("subWindowFrameAtMs") && opened) shown = (*parsed)["subWindowFrameAtMs"].get<double>();
      if (parsed->contains("subWindowPssKb") && shown) subPss = (*parsed)["subWindowPssKb"].get<double>() / 1024.0;
    }
  }
  child.terminate();
  if (!child.waitForFinished(5000)) {
    child.kill();
    child.waitForFinished(5000);
  }
  if (!opened || !shown || !subPss) {
    *error = QStringLiteral("the settings window never showed; stderr: ") +
             QString::fromUtf8(child.readAllStandardError().right(2000));
    return std::nullopt;
  }
  run.openMs = *shown - *opened;
  run.subPssMb = *subPss;
  return run;
}

void BM_SubWindowOpen(benchmark::State& state) {
  if (!peer().ok) {
    state.SkipWithError("simulator did not start");
    return;
  }
  const bool spare = state.range(0) != 0;
  QString error;
  std::vector<double> samples;
  SubWindowRun last;
  int browserProcesses = 0;
  for (auto _ : state) {
    const std::optional<SubWindowRun> run = openSubWindowOnce(spare, &error);
    if (!run) {
      state.SkipWithError(error.toStdString().c_str());
      return;
    }
    state.SetIterationTime(run->openMs / 1000.0);
    samples.push_back(run->openMs);
    browserProcesses = std::max(browserProcesses, run->browserProcesses);
    last = *run;
  }
  std::sort(samples.begin(), samples.end());
  state.counters["min_ms"] = samples.front();
  state.counters["median_ms"] = samples[samples.size() / 2];
  state.counters["main_pss_mb"] = last.mainPssMb;
  state.counters["spare_pss_mb"] = last.sparePssMb;
  state.counters["sub_window_pss_mb"] = last.subPssMb;
  state.counters["browser_processes"] = browserProcesses;
  std::printf("settings window %s the spare: min %.1f ms, median %.1f ms (target < 250 ms); PSS main %.1f MB "
              "(signed out), spare %.1f MB, settings window %.1f MB; browser processes before any page: %d\n",
              spare ? "with" : "without", samples.front(), samples[samples.size() / 2], last.mainPssMb,
              last.sparePssMb, last.subPssMb, browserProcesses);
}
BENCHMARK(BM_SubWindowOpen)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
