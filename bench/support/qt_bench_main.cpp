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

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
#ifndef QORVI_BENCH_CORE_APPLICATION
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
#endif
  BenchApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
