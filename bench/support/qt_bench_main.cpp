// Google Benchmark entry shared by the benchmarks: the application object
// first (built as a QCoreApplication for the benchmarks without widgets),
// then the benchmark's own flags taken from what is left of the arguments.
#ifdef QORVI_BENCH_CORE_APPLICATION
#include <QCoreApplication>
using BenchApplication = QCoreApplication;
#else
#include <QApplication>
using BenchApplication = QApplication;
#endif

#include <QString>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// The report the flags ask for, noting whether a benchmark ended in an error.
template <class Reporter>
class FailureWatch final : public Reporter {
public:
  bool failed = false;
  void ReportRuns(const std::vector<benchmark::BenchmarkReporter::Run>& runs) override {
    for (const auto& run : runs) failed = failed || run.error_occurred;
    Reporter::ReportRuns(runs);
  }
};

template <class Reporter>
bool runBenchmarks() {
  FailureWatch<Reporter> display;
  benchmark::RunSpecifiedBenchmarks(&display);
  return !display.failed;
}

}  // namespace

int main(int argc, char** argv) {
#ifndef QORVI_BENCH_CORE_APPLICATION
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
#endif
  BenchApplication app(argc, argv);
  // What --benchmark_format chose (Initialize takes the flag away).
  QString format = QStringLiteral("console");
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    if (arg.startsWith(QLatin1String("--benchmark_format="))) format = arg.section(u'=', 1);
  }
  benchmark::Initialize(&argc, argv);
  bool ok = true;
  if (format == QLatin1String("json")) {
    ok = runBenchmarks<benchmark::JSONReporter>();
  } else if (format == QLatin1String("csv")) {
    ok = runBenchmarks<benchmark::CSVReporter>();
  } else {
    ok = runBenchmarks<benchmark::ConsoleReporter>();
  }
  benchmark::Shutdown();
  // A benchmark that ended in an error measured nothing: the run fails.
  return ok ? 0 : 1;
}
