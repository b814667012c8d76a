// The avatar's preparation of a 12-megapixel photo (4000 × 3000 JPEG): the
// worker's body (target ≤ 500 ms), against a full-size decode then scale in
// the same run; and the longest gap of the UI thread's event loop while the
// worker prepares it (target: no stall above 16 ms).
#include "app/widgets/utils/image_utils.h"
#include "async/blocking_wait.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;

// A camera-like photo: smooth gradients under fine noise, so the codec has work.
struct Photo {
  QTemporaryDir dir;
  QString path;
  Photo() {
    QImage image(4000, 3000, QImage::Format_RGB32);
    QRandomGenerator noise(7);
    for (int y = 0; y < image.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        const int n = int(noise.bounded(24));
        line[x] = qRgb((x * 255 / 4000 + n) & 0xFF, (y * 255 / 3000 + n) & 0xFF, (128 + n) & 0xFF);
      }
    }
    path = dir.filePath(QStringLiteral("photo.jpg"));
    QImageWriter writer(path, "jpeg");
    writer.setQuality(90);
    writer.write(image);
  }
};

Photo& photo() {
  static Photo p;
  return p;
}

void BM_AvatarPrepare12MpOnTheWorker(benchmark::State& state) {
  const QString path = photo().path;
  qsizetype bytes = 0;
  for (auto _ : state) {
    const auto prepared = ui::ImageUtils::compressToJpegNow(path, {});
    bytes = prepared.ok() ? prepared.value().size() : -1;
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["jpeg_bytes"] = double(bytes);
}
BENCHMARK(BM_AvatarPrepare12MpOnTheWorker)->Unit(benchmark::kMillisecond)->Iterations(10);

// Baseline: the whole photo decoded, then scaled and written the same way.
void BM_Baseline_FullDecodeThenScale(benchmark::State& state) {
  const QString path = photo().path;
  for (auto _ : state) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(ui::ImageUtils::kAllocationLimitMb);
    const QImage full = reader.read();
    const QImage small = full.scaled(683, 512, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(30);
    writer.write(small);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_Baseline_FullDecodeThenScale)->Unit(benchmark::kMillisecond)->Iterations(5);

// The UI thread keeps its loop running while the pool prepares the photo.
void BM_UiThreadLongestGapWhilePreparing(benchmark::State& state) {
  const QString path = photo().path;
  qint64 worst = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      longest = std::max(longest, clock.elapsed() - last);
      last = clock.elapsed();
    });
    clock.start();
    ticker.start(1);
    const auto prepared = async::blockingWait(ui::ImageUtils::compressToJpeg(path));
    benchmark::DoNotOptimize(prepared.ok());
    longest = std::max(longest, clock.elapsed() - last);
    worst = std::max(worst, longest);
  }
  state.counters["longest_ui_gap_ms"] = double(worst);
}
BENCHMARK(BM_UiThreadLongestGapWhilePreparing)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
