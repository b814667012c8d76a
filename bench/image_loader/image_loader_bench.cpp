// The image loader's cache path: the key of an address plus the existence
// check every icon makes (target < 20 µs per icon), and a grid of 60 cached
// 48 × 48 network icons: the first paint (target < 30 ms) and a repaint that
// decodes nothing (target < 1 ms).
#include "app/widgets/image_loader/image_downloader.h"
#include "app/widgets/image_loader/image_loader.h"
#include "app/widgets/image_loader/path_util.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QPixmapCache>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using namespace qorvi::image;

constexpr int kIcons = 60;

QString address(int i) { return QStringLiteral("https://cdn.example.com/function/icon_%1.png?v=3").arg(i); }

// A cache folder holding the 60 icons already downloaded.
struct WarmCache {
  QTemporaryDir dir;
  WarmCache() {
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(QColor(46, 134, 222));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    for (int i = 0; i < kIcons; ++i) {
      QFile f(QDir(dir.path()).filePath(PathUtil::getImgFileCacheKey(address(i))));
      f.open(QIODevice::WriteOnly);
      f.write(png);
    }
    ImageDownloader::shared().configure({.cacheDir = dir.path()});
  }
};

QWidget* grid() {
  auto* root = new QWidget;
  auto* layout = new QGridLayout(root);
  for (int i = 0; i < kIcons; ++i) layout->addWidget(ImageLoader::load(ImgType::png, address(i), 48, 48), i / 10, i % 10);
  root->resize(600, 400);
  return root;
}

void BM_CacheKeyAndExistence(benchmark::State& state) {
  WarmCache cache;
  const QString dir = cache.dir.path();
  int i = 0;
  for (auto _ : state) {
    const QString path = QDir(dir).filePath(PathUtil::getImgFileCacheKey(address(i++ % kIcons)));
    benchmark::DoNotOptimize(QFileInfo::exists(path));
  }
}
BENCHMARK(BM_CacheKeyAndExistence)->Unit(benchmark::kMicrosecond);

void BM_GridFirstPaint(benchmark::State& state) {
  WarmCache cache;
  for (auto _ : state) {
    QPixmapCache::clear();
    std::unique_ptr<QWidget> root(grid());
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(root->grab());
  }
}
BENCHMARK(BM_GridFirstPaint)->Unit(benchmark::kMillisecond);

void BM_GridRepaint(benchmark::State& state) {
  WarmCache cache;
  std::unique_ptr<QWidget> root(grid());
  QCoreApplication::processEvents();
  QPixmap target(root->size());
  (void)root->grab();
  for (auto _ : state) {
    root->render(&target);
    benchmark::DoNotOptimize(target);
  }
}
BENCHMARK(BM_GridRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
