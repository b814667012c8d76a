// The workspace store and its template files: one drag move in the store on
// a workspace of 10 tabs × 24 cards, and a 10-second drag at 60 Hz counting
// the writes and shares it makes; loading a document of 20 tabs × 24 cards
// and 20 templates; a received share; refusing a 16 MiB file and reading a
// 1 MiB file of 5 templates up to the question; writing a 24-card tab's
// file; the template gallery with 50 user templates, first and after a
// store change.
#include "app/core/cache/user_cache.h"
#include "app/core/storage/app_storage.h"
#include "app/config/deployment_settings.h"
#include "app/module/custom/init_cc_views.h"
#include "app/module/custom/pages/tab_manage_page.h"
#include "app/module/custom/template/custom_template_util.h"
#include "app/providers/custom_manager/custom_manager.h"
#include "async/blocking_wait.h"
#include "ccview/cc_card_manager.h"
#include "error_guard/error_guard.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using providers::custom::CustomData;
using providers::custom::CustomManager;
using providers::custom::CustomPageInfo;
using providers::custom::CustomTabInfo;

const QByteArray kKey = QByteArrayLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUV");

struct Session {
  QTemporaryDir dir;
  Session() {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    core::AppStorage::instance().setFolder(dir.path());
    module::custom::initCCViews();
    (void)async::blockingWait(cache::UserCache::current().setupWithUserID(QStringLiteral("bench")));
    auto loaded = config::DeploymentSettings::fromJsonText(
        QByteArrayLiteral(R"({"secrets":{"templateKey":")") + kKey + QByteArrayLiteral(R"("}})"), QString(), QStringLiteral("bench"));
    config::DeploymentSettings::setShared(loaded.settings);
  }
};

Session& session() {
  static Session s;
  return s;
}

std::vector<ccview::CCCardConfig> cards(int n) {
  (void)session();  // the card types
  std::vector<ccview::CCCardConfig> out;
  for (int i = 0; i < n; ++i) {
    auto c = ccview::CCCardManager::shared().findDefaultConfig(QStringLiteral("clock_card"))(i * 20, i * 20, i);
    c.id = QStringLiteral("clock_card_%1").arg(i);
    out.push_back(std::move(c));
  }
  return out;
}

CustomPageInfo pageOf(qint64 id, int n) {
  CustomTabInfo tab(id, QStringLiteral("tab %1").arg(id), QString(), QString());
  tab.isSystem = false;
  return CustomPageInfo(tab, cards(n));
}

Json documentOf(int tabs, int templates, int n) {
  std::vector<CustomPageInfo> t;
  std::vector<CustomPageInfo> u;
  for (int i = 0; i < tabs; ++i) t.push_back(pageOf(1000 + i, n));
  for (int i = 0; i < templates; ++i) u.push_back(pageOf(5000 + i, n));
  return CustomData(std::move(t), std::move(u)).toJson();
}

// A manager holding `document`, with a canvas for its first tab.
std::unique_ptr<CustomManager> storeOf(const Json& document) {
  (void)session();
  (void)async::blockingWait(cache::UserCache::current().setString(CustomManager::kCacheKey, json::toQString(document)));
  auto m = std::make_unique<CustomManager>();
  QCoreApplication::processEvents();
  return m;
}

void BM_StoreDragMove(benchmark::State& state) {
  auto manager = storeOf(documentOf(10, 0, 24));
  const qint64 tab = manager->data().tabList().front().id();
  auto configs = manager->data().tabList().front().cardsInfo;
  const auto layout = manager->data().tabList().front().tabInfo.ccLayoutConfig;
  double x = 0;
  for (auto _ : state) {
    configs.front().x = ++x;
    manager->updateTabConfigs(tab, configs, layout);
  }
  manager->flush();
}
BENCHMARK(BM_StoreDragMove)->Unit(benchmark::kMicrosecond);

// 600 moves, one every 16.7 ms, as a 10 s drag at 60 Hz delivers them.
void BM_StoreDragTenSeconds(benchmark::State& state) {
  for (auto _ : state) {
    auto manager = storeOf(documentOf(10, 0, 24));
    const qint64 tab = manager->data().tabList().front().id();
    auto configs = manager->data().tabList().front().cardsInfo;
    const auto layout = manager->data().tabList().front().tabInfo.ccLayoutConfig;
    const int writes = manager->writesMade();
    const int shares = manager->sharesMade();
    qint64 busyNs = 0;
    int moves = 0;
    QEventLoop loop;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(16);
    QObject::connect(&tick, &QTimer::timeout, [&] {
      QElapsedTimer t;
      t.start();
      configs.front().x = ++moves;
      manager->updateTabConfigs(tab, configs, layout);
      busyNs += t.nsecsElapsed();
      if (moves == 600) {
        tick.stop();
        manager->flush();  // the gesture ends
        loop.quit();
      }
    });
    tick.start();
    loop.exec();
    state.counters["writes"] = manager->writesMade() - writes;
    state.counters["shares"] = manager->sharesMade() - shares;
    state.counters["us_per_move"] = busyNs / 1000.0 / moves;
  }
}
BENCHMARK(BM_StoreDragTenSeconds)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LoadDocument(benchmark::State& state) {
  (void)session();
  const Json document = documentOf(20, 20, 24);
  const std::string text = document.dump();
  for (auto _ : state) {
    auto parsed = json::parse(text);
    benchmark::DoNotOptimize(CustomData::fromJson(*parsed));
  }
}
BENCHMARK(BM_LoadDocument)->Unit(benchmark::kMillisecond);

void BM_ReceiveShare(benchmark::State& state) {
  auto manager = storeOf(documentOf(1, 0, 24));
  const Json share = manager->sharedData();
  const qint64 tab = manager->data().tabList().front().id();
  const auto page = manager->data().tabList().front();
  ccview::CCCardController controller(page.cardsInfo, page.tabInfo.ccLayoutConfig);
  for (auto _ : state) {
    manager->applySharedData(share);
    const auto reloaded = manager->getCustomInfoByTabId(tab);
    controller.updateConfigs(reloaded->cardsInfo, reloaded->tabInfo.ccLayoutConfig);
  }
}
BENCHMARK(BM_ReceiveShare)->Unit(benchmark::kMillisecond);

QString fileWith(const QByteArray& bytes) {
  const QString path = session().dir.filePath(QStringLiteral("bench_%1.ctl").arg(QRandomGenerator::global()->generate()));
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  return path;
}

void BM_ImportRefuse16MiB(benchmark::State& state) {
  (void)session();
  const QString path = fileWith(QByteArray());
  QFile(path).resize(module::custom::CustomTemplateUtil::kMaxFileBytes + 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(async::blockingWait(module::custom::CustomTemplateUtil::readTemplateFileAsync(path)));
  }
}
BENCHMARK(BM_ImportRefuse16MiB)->Unit(benchmark::kMillisecond);

void BM_ImportOneMiBOfFiveTemplates(benchmark::State& state) {
  (void)session();
  // Noise pictures, so that five of them make about a megabyte.
  QImage noise(300, 200, QImage::Format_RGB32);
  for (int y = 0; y < noise.height(); ++y) {
    for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, QRandomGenerator::global()->generate());
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  noise.save(&buffer, "PNG");
  std::vector<CustomPageInfo> pages;
  for (int i = 0; i < 5; ++i) {
    CustomPageInfo page = pageOf(100 + i, 24);
    page.tabInfo.thumbNail = QString::fromLatin1(png.toBase64());
    pages.push_back(page);
  }
  const QString path = fileWith(*module::custom::CustomTemplateUtil::encodeTemplateFile(pages));
  state.counters["file_bytes"] = static_cast<double>(QFile(path).size());
  for (auto _ : state) {
    const auto result = async::blockingWait(module::custom::CustomTemplateUtil::readTemplateFileAsync(path));
    if (result.importTemplateList.size() != 5) state.SkipWithError("not read");
  }
}
BENCHMARK(BM_ImportOneMiBOfFiveTemplates)->Unit(benchmark::kMillisecond);

void BM_ExportTab(benchmark::State& state) {
  (void)session();
  CustomPageInfo page = pageOf(7, 24);
  for (auto _ : state) {
    benchmark::DoNotOptimize(module::custom::CustomTemplateUtil::encodeTemplateFile({page}));
  }
}
BENCHMARK(BM_ExportTab)->Unit(benchmark::kMillisecond);

void BM_GalleryFirstBuild(benchmark::State& state) {
  auto manager = storeOf(documentOf(0, 50, 4));
  // The gallery reads the engine's store.
  (void)async::blockingWait(cache::UserCache::current().setString(CustomManager::kCacheKey,
                                                                 json::toQString(documentOf(0, 50, 4))));
  async::blockingWait(CustomManager::shared().init());
  for (auto _ : state) {
    module::custom::TabManageContainer container({});
    container.resize(1440, 800);
    container.show();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_GalleryFirstBuild)->Unit(benchmark::kMillisecond);

void BM_GalleryAfterStoreChange(benchmark::State& state) {
  (void)async::blockingWait(cache::UserCache::current().setString(CustomManager::kCacheKey,
                                                                 json::toQString(documentOf(0, 50, 4))));
  async::blockingWait(CustomManager::shared().init());
  module::custom::TabManageContainer container({});
  container.resize(1440, 800);
  container.show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    CustomManager::shared().toggleGridBg();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_GalleryAfterStoreChange)->Unit(benchmark::kMillisecond);

}  // namespace
