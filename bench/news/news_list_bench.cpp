// The news list at 2,000 articles, two in five with a thumbnail already in
// the image cache (200 different pictures), in a 350 × 800 list.
//
// Target: scrolling by the wheel at 120 px a frame from the top to the end
// and back, the list's layout and paint per frame p95 < 4 ms. Between frames
// the loop runs once, as it does between two frames on screen.
#include "app/module/utils/news/news_thumbnails.h"
#include "app/module/utils/news/refresh_list_view.h"
#include "app/widgets/image_loader/image_downloader.h"
#include "app/widgets/sticky_list/sticky_list_view.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using namespace qorvi::module::news;

constexpr int kItems = 2000;
constexpr int kPictures = 200;
constexpr int kStep = 120;

QString pictureUrl(int n) { return QStringLiteral("https://img.qorvi.example/news/thumb/%1.png").arg(n); }

// The pictures as the downloader would have left them in its cache.
void fillCache(const QString& dir) {
  image::ImageDownloader::shared().configure({.cacheDir = dir});
  for (int n = 0; n < kPictures; ++n) {
    QImage picture(216, 144, QImage::Format_RGB32);
    QPainter p(&picture);
    p.fillRect(picture.rect(), QColor::fromHsv((n * 37) % 360, 120, 220));
    p.fillRect(QRect(20, 60, 176, 60), QColor::fromHsv((n * 53) % 360, 160, 120));
    p.end();
    picture.save(image::ImageDownloader::shared().cachePath(pictureUrl(n)), "PNG");
  }
}

std::vector<InfoItem> articles() {
  std::vector<InfoItem> out;
  const qint64 newest = QDateTime::currentDateTime().toMSecsSinceEpoch();
  static const QString kTitles[] = {
      QStringLiteral("港股收评：恒指高开高走收涨1.2%，科技股全线走强，腾讯控股涨3%"),
      QStringLiteral("美联储维持利率不变，鲍威尔称年内降息仍取决于通胀数据"),
      QStringLiteral("新股速递：两只新股今起招股，入场费均不足五千港元"),
      QStringLiteral("A股午评：沪指微涨，半导体板块午后拉升，成交额较昨日放大"),
  };
  for (int i = 0; i < kItems; ++i) {
    InfoItem item{.type = i % 14,
                  .id = QString::number(500000 + i),
                  .title = kTitles[i % 4] + QStringLiteral("（第%1篇）").arg(i),
                  .content = i % 3 == 2 ? QString()
                                        : QStringLiteral("午后大市成交额增至一千二百亿港元，南向资金净买入逾四十亿港元，"
                                                         "分析师认为短期仍有上行空间。"),
                  .source = QStringLiteral("财华社"),
                  .pubTime = newest - qint64(i) * 20 * 60 * 1000};
    if (i % 5 < 2) item.imageUrl = pictureUrl(i % kPictures);
    if (i % 4 == 0) item.assetIdList = {QStringLiteral("00700.hk"), QStringLiteral("03690.hk")};
    out.push_back(std::move(item));
  }
  return out;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, std::size_t(p * double(v.size())))];
}

void BM_NewsListWheelScroll(benchmark::State& state) {
  QTemporaryDir cache;
  fillCache(cache.path());
  QWidget window;
  window.resize(350, 800);
  auto* view = new RefreshListView({}, {}, &window);
  view->setGeometry(window.rect());
  window.show();
  view->setMeta(InfoMeta{.dataList = articles(), .status = core::ListLoadState::moreAvailable});
  ui::StickyListView* list = view->list();
  list->layoutIfNeeded();
  QApplication::processEvents();
  QImage target(list->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  std::vector<double> frames;
  for (auto _ : state) {
    frames.clear();
    const auto pass = [&](qreal from, qreal step) {
      for (qreal y = from; step > 0 ? y <= list->maxScrollOffset() + step : y >= -step; y += step) {
        QElapsedTimer timer;
        timer.start();
        list->jumpTo(y);
        target.fill(Qt::transparent);
        list->viewport()->render(&target);
        frames.push_back(double(timer.nsecsElapsed()) / 1e6);
        QCoreApplication::processEvents();
      }
    };
    pass(0, kStep);
    pass(list->maxScrollOffset(), -kStep);
  }
  int ready = 0;
  for (int n = 0; n < kPictures; ++n) ready += NewsThumbnails::shared().state(pictureUrl(n)) == NewsThumbnails::State::ready;
  state.counters["frames"] = double(frames.size());
  state.counters["p50_ms"] = percentile(frames, 0.5);
  state.counters["p95_ms"] = percentile(frames, 0.95);
  state.counters["max_ms"] = *std::max_element(frames.begin(), frames.end());
  state.counters["pictures_ready"] = ready;
  state.counters["item_paints"] = list->itemPaints();
}
BENCHMARK(BM_NewsListWheelScroll)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
