// The workspace store and its template files: one drag move in the store on
// a workspace of 10 tabs × 24 cards, and a 10-second drag at 60 Hz counting
// the writes and shares it makes; loading a document of 20 tabs × 24 cards
// and 20 templates; a received share; refusing a 16 MiB file and reading a
// 1 MiB file of 5 templates up to the question, with the longest stall of
// the window's thread meanwhile; exporting a 24-card tab from its canvas
// (capture at 0.3, PNG, encryption, the file) with the window thread's own
// share of it; the template gallery with 50 user templates and their
// pictures, first and after store changes; a rename in the largest
// workspace, its text made on the pool and on the window thread.
#include "app/core/cache/user_cache.h"
#include "app/core/storage/app_storage.h"
#include "app/config/deployment_settings.h"
#include "app/core/utils/app_utils.h"
#include "app/module/custom/init_cc_views.h"
#include "app/module/custom/pages/custom_content_page.h"
#include "app/module/custom/pages/custom_view_model.h"
#include "app/module/custom/pages/tab_manage_view_model.h"
#include "app/module/custom/pages/tab_manage_page.h"
#include "app/module/custom/template/custom_export_config.h"
#include "app/module/custom/template/custom_template_util.h"
#include "app/module/custom/template/data_process_util.h"
#include "app/providers/custom_manager/custom_manager.h"
#include "async/blocking_wait.h"
#include "async/spawn.h"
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
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <vector>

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

// A share from a card window reaching a shown 24-card tab: the document is
// taken, the tab's canvas reloads its cards (one moved) and repaints.
void BM_ReceiveShare(benchmark::State& state) {
  (void)session();
  auto& store = CustomManager::shared();
  (void)async::blockingWait(cache::UserCache::current().setString(CustomManager::kCacheKey, json::toQString(documentOf(1, 0, 24))));
  async::blockingWait(store.init());
  const qint64 tab = store.data().tabList().front().id();
  QWidget window;
  window.resize(1380, 756);
  auto* content = new module::custom::CustomContentContainer(tab, std::nullopt, &window);
  content->setGeometry(window.rect());
  window.show();
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  Json document = *json::parse(store.sharedData()["data"].get<std::string>());
  Json shares[2];
  for (int k = 0; k < 2; ++k) {
    document["tabList"][0]["tabConfigs"][0]["x"] = 40.0 * (k + 1);
    shares[k] = Json{{"data", document.dump()}, {"showGridBg", false}};
  }
  int k = 0;
  double reloadMs = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    store.applySharedData(shares[k ^= 1]);
    QCoreApplication::sendPostedEvents();
    reloadMs += t.nsecsElapsed() / 1e6;
    window.repaint();
  }
  if (store.getPageController(tab)->exportConfigs().front().x != 40.0 * (k + 1)) state.SkipWithError("not reloaded");
  // The document taken and the canvas's cards laid out again, without the paint of the next frame.
  state.counters["reload_ms"] = reloadMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReceiveShare)->Unit(benchmark::kMillisecond);

QString fileWith(const QByteArray& bytes) {
  const QString path = session().dir.filePath(QStringLiteral("bench_%1.ctl").arg(QRandomGenerator::global()->generate()));
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  return path;
}

// CPU time of the calling thread (the window's), in ms.
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The longest the window's thread went without running a 1 ms timer: its
// longest busy stretch while it is watched.
class StallWatch {
public:
  StallWatch() {
    _tick.setTimerType(Qt::PreciseTimer);
    _tick.setInterval(1);
    QObject::connect(&_tick, &QTimer::timeout, [this] {
      _longest = std::max(_longest, _since.nsecsElapsed() / 1e6);
      _since.restart();
    });
    _since.start();
    _tick.start();
  }
  [[nodiscard]] double longestMs() const { return std::max(_longest, _since.nsecsElapsed() / 1e6); }

private:
  QTimer _tick;
  QElapsedTimer _since;
  double _longest = 0;
};

// The gallery's import from the pick of `path` to its question (declined):
// the ms to the question and the window thread's longest stall.
std::pair<double, double> importToQuestion(const QString& path) {
  AppUtilsHost host;
  host.openFilePath = [path](QString, QStringList) -> QCoro::Task<std::optional<QString>> { co_return path; };
  AppUtils::setHost(host);
  QElapsedTimer timer;
  double asked = -1;
  module::custom::TabManageViewModel::setAskForTesting([&](QWidget*, const QString&, bool) -> QCoro::Task<bool> {
    asked = timer.nsecsElapsed() / 1e6;
    co_return false;
  });
  module::custom::TabManageViewModel model;
  StallWatch watch;
  timer.start();
  async::blockingWait(model.importTemplate(nullptr));
  const double stall = watch.longestMs();
  module::custom::TabManageViewModel::setAskForTesting({});
  AppUtils::setHost({});
  return {asked, stall};
}

// The slowest of several imports to their question, as counters.
struct WorstImport {
  double question = 0;
  double stall = 0;
  void add(benchmark::State& state, const QString& path) {
    const auto [asked, longest] = importToQuestion(path);
    if (asked < 0) state.SkipWithError("never asked");
    question = std::max(question, asked);
    stall = std::max(stall, longest);
  }
  void report(benchmark::State& state) const {
    state.counters["question_ms"] = question;
    state.counters["max_stall_ms"] = stall;
  }
};

void BM_ImportRefuse16MiB(benchmark::State& state) {
  (void)session();
  const QString path = fileWith(QByteArray());
  QFile(path).resize(module::custom::CustomTemplateUtil::kMaxFileBytes + 1);
  WorstImport worst;
  for (auto _ : state) worst.add(state, path);
  worst.report(state);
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
  // Through the gallery, to its question: the same file with a key this
  // version does not know on every card, so that the gallery asks.
  Json content = CustomData({}, pages).toJson();
  for (Json& t : content["templateList"]) {
    for (Json& c : t["tabConfigs"]) c["color"] = "red";
  }
  const auto envelope = module::custom::CustomExportConfig::of(module::custom::ccCurrentVersion(), json::toQString(content));
  const QString asking = fileWith(*module::custom::DataProcessUtil::encodeDataWithAes(json::toQString(envelope.toJson())));
  WorstImport worst;
  for (int i = 0; i < 5; ++i) worst.add(state, asking);
  worst.report(state);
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

// From the tab menu's "导出至本地" to the written file: the canvas of a
// 24-card tab captured at 0.3 as PNG, the envelope encrypted off the
// window's thread, the file written. Counters: the whole, and the window
// thread's CPU time in it (medians, and the largest).
void BM_ExportTabFromItsCanvas(benchmark::State& state) {
  (void)session();
  auto& store = CustomManager::shared();
  (void)async::blockingWait(cache::UserCache::current().setString(CustomManager::kCacheKey, json::toQString(documentOf(1, 0, 24))));
  async::blockingWait(store.init());
  const qint64 tab = store.data().tabList().front().id();
  const QString target = session().dir.filePath(QStringLiteral("export.ctl"));
  AppUtilsHost host;
  host.savePath = [target](QString, QString) -> QCoro::Task<std::optional<QString>> { co_return target; };
  AppUtils::setHost(host);
  module::custom::CustomViewModel vm;
  QWidget window;
  window.resize(1380, 756);
  auto* content = new module::custom::CustomContentContainer(tab, vm.captureKeyOf(tab), &window);
  content->setGeometry(window.rect());
  window.show();
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  std::vector<double> windowMs;
  std::vector<double> wallMs;
  for (auto _ : state) {
    QFile::remove(target);
    const double cpu = threadCpuMs();
    QElapsedTimer wall;
    wall.start();
    async::blockingWait(vm.exportTemplate(&window, tab, true));
    wallMs.push_back(wall.nsecsElapsed() / 1e6);
    windowMs.push_back(threadCpuMs() - cpu);
    if (!QFile::exists(target)) state.SkipWithError("no file written");
  }
  std::sort(wallMs.begin(), wallMs.end());
  std::sort(windowMs.begin(), windowMs.end());
  state.counters["wall_ms"] = wallMs[wallMs.size() / 2];
  state.counters["wall_max_ms"] = wallMs.back();
  // The window thread's CPU while the export runs; the largest also holds
  // what else ran meanwhile (the clock cards' repaint each second).
  state.counters["window_thread_ms"] = windowMs[windowMs.size() / 2];
  state.counters["window_thread_max_ms"] = windowMs.back();
  AppUtils::setHost({});
}
BENCHMARK(BM_ExportTabFromItsCanvas)->Iterations(10)->Unit(benchmark::kMillisecond);

// 50 user templates, each with a preview picture file as saving makes them.
Json galleryDocument() {
  static const Json document = [] {
    Json d = documentOf(0, 50, 4);
    QImage picture(414, 227, QImage::Format_RGB32);
    int k = 0;
    for (Json& page : d["templateList"]) {
      picture.fill(QColor::fromHsv((k * 7) % 360, 120, 200));
      const QString path = session().dir.filePath(QStringLiteral("preview_%1.png").arg(k++));
      picture.save(path, "PNG");
      page["tabInfo"]["thumbNail"] = path.toStdString();
    }
    return d;
  }();
  return document;
}

void BM_GalleryFirstBuild(benchmark::State& state) {
  (void)session();
  // The gallery reads the engine's store.
  (void)async::blockingWait(cache::UserCache::current().setString(CustomManager::kCacheKey, json::toQString(galleryDocument())));
  async::blockingWait(CustomManager::shared().init());
  // The first build decodes the 50 pictures; later ones find them decoded.
  double coldMs = -1;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    module::custom::TabManageContainer container({});
    container.resize(1440, 800);
    container.show();
    QCoreApplication::processEvents();
    if (coldMs < 0) coldMs = t.nsecsElapsed() / 1e6;
  }
  state.counters["cold_ms"] = coldMs;
}
BENCHMARK(BM_GalleryFirstBuild)->Unit(benchmark::kMillisecond);

// A store change that leaves the shown templates as they are (the grid
// switched), and one that renames a template, so that the cards are made
// again (their pictures are not decoded again).
void galleryAfter(benchmark::State& state, bool rename) {
  (void)session();
  (void)async::blockingWait(cache::UserCache::current().setString(CustomManager::kCacheKey, json::toQString(galleryDocument())));
  async::blockingWait(CustomManager::shared().init());
  // Heard before the gallery: the store's own work ends here.
  QElapsedTimer timer;
  double notified = 0;
  QObject anchor;
  CustomManager::shared().listen(&anchor, [&] { notified = timer.nsecsElapsed() / 1e6; });
  module::custom::TabManageContainer container({});
  container.resize(1440, 800);
  container.show();
  QCoreApplication::processEvents();
  const qint64 id = CustomManager::shared().data().templateList().front().id();
  const int decoded = module::custom::CustomTemplateItem::decodedPictures();
  int n = 0;
  double storeMs = 0;
  double galleryMs = 0;
  for (auto _ : state) {
    timer.start();
    if (rename) {
      CustomManager::shared().modifyTemplateName(id, QStringLiteral("renamed %1").arg(++n));
    } else {
      CustomManager::shared().toggleGridBg();
    }
    QCoreApplication::processEvents();
    const double all = timer.nsecsElapsed() / 1e6;
    storeMs += notified;
    galleryMs += all - notified;
  }
  state.counters["pictures_decoded"] = module::custom::CustomTemplateItem::decodedPictures() - decoded;
  // The gallery's part: from the store's notification to the repainted page.
  state.counters["gallery_ms"] = galleryMs / static_cast<double>(state.iterations());
  state.counters["store_ms"] = storeMs / static_cast<double>(state.iterations());
}
void BM_GalleryAfterStoreChange(benchmark::State& state) { galleryAfter(state, false); }
BENCHMARK(BM_GalleryAfterStoreChange)->Unit(benchmark::kMillisecond);
void BM_GalleryRebuildAfterRename(benchmark::State& state) { galleryAfter(state, true); }
BENCHMARK(BM_GalleryRebuildAfterRename)->Unit(benchmark::kMillisecond);

// A line of /proc/self/status in KiB ("VmHWM:", "VmRSS:").
double statusKiB(const char* key) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (line.startsWith(key)) return line.mid(int(qstrlen(key))).trimmed().split(' ').front().toDouble();
  }
  return -1;
}

// The resident size now, the peak starting over from it.
double residentKiBWithPeakReset() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly)) f.write("5");
  return statusKiB("VmRSS:");
}

// A picture small on disk that declares 8192 × 8192 (one bit a pixel).
const QByteArray& hugeDeclaredPng() {
  static const QByteArray png = [] {
    QImage image(8192, 8192, QImage::Format_Mono);
    image.fill(0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
  }();
  return png;
}

// A template file of 40 templates, each with such a picture: the read to its
// result, the peak memory it adds against the bound of 8 × the file + 64 MiB.
void BM_ImportFortyPicturesDeclaredHuge(benchmark::State& state) {
  (void)session();
  std::vector<CustomPageInfo> pages;
  for (int i = 0; i < 40; ++i) {
    CustomPageInfo page = pageOf(300 + i, 24);
    page.tabInfo.thumbNail = QString::fromLatin1(hugeDeclaredPng().toBase64());
    pages.push_back(page);
  }
  const QString path = fileWith(*module::custom::CustomTemplateUtil::encodeTemplateFile(pages));
  const double fileBytes = static_cast<double>(QFile(path).size());
  double worstMs = 0;
  double peakMiB = 0;
  std::size_t read = 0;
  for (auto _ : state) {
    const double base = residentKiBWithPeakReset();
    QElapsedTimer t;
    t.start();
    const auto result = async::blockingWait(module::custom::CustomTemplateUtil::readTemplateFileAsync(path));
    worstMs = std::max(worstMs, t.nsecsElapsed() / 1e6);
    peakMiB = std::max(peakMiB, (statusKiB("VmHWM:") - base) / 1024.0);
    read = result.importTemplateList.size();
  }
  state.counters["file_mib"] = fileBytes / 1048576.0;
  state.counters["read_ms"] = worstMs;
  state.counters["peak_added_mib"] = peakMiB;
  state.counters["bound_mib"] = 8 * fileBytes / 1048576.0 + 64;
  state.counters["templates_read"] = static_cast<double>(read);
}
BENCHMARK(BM_ImportFortyPicturesDeclaredHuge)->Iterations(3)->Unit(benchmark::kMillisecond);

// The gallery over 40 user templates whose preview files are such pictures:
// its first build and show, the peak memory it adds and the window thread's
// longest stall meanwhile.
void BM_GalleryOfFortyPicturesDeclaredHuge(benchmark::State& state) {
  (void)session();
  Json d = documentOf(0, 40, 4);
  int k = 0;
  for (Json& page : d["templateList"]) {
    const QString picture = session().dir.filePath(QStringLiteral("huge_%1.png").arg(k++));
    QFile f(picture);
    f.open(QIODevice::WriteOnly);
    f.write(hugeDeclaredPng());
    page["tabInfo"]["thumbNail"] = picture.toStdString();
  }
  (void)async::blockingWait(cache::UserCache::current().setString(CustomManager::kCacheKey, json::toQString(d)));
  async::blockingWait(CustomManager::shared().init());
  double peakMiB = 0;
  double stallMs = 0;
  for (auto _ : state) {
    const double base = residentKiBWithPeakReset();
    StallWatch watch;
    {
      module::custom::TabManageContainer container({});
      container.resize(1440, 800);
      container.show();
      for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
      peakMiB = std::max(peakMiB, (statusKiB("VmHWM:") - base) / 1024.0);
    }
    stallMs = std::max(stallMs, watch.longestMs());
  }
  state.counters["peak_added_mib"] = peakMiB;
  state.counters["max_stall_ms"] = stallMs;
}
BENCHMARK(BM_GalleryOfFortyPicturesDeclaredHuge)->Iterations(3)->Unit(benchmark::kMillisecond);

// A tab renamed in the largest workspace the store takes (200 pages, 20,000
// cards): the window thread's CPU time from the rename until its write is
// given and its share sent, and its longest stall meanwhile, with the text made on the pool as
// changes are written, against the baseline of the text made on the window
// thread (a flush at once, as sign-out and quit write).
void renameInLargestWorkspace(benchmark::State& state, bool onPool) {
  auto manager = storeOf(documentOf(1, 199, 100));
  const qint64 tab = manager->data().tabList().front().id();
  int k = 0;
  double cpuMs = 0;
  double stallMs = 0;
  for (auto _ : state) {
    StallWatch watch;
    const double before = threadCpuMs();
    manager->renameTab(tab, QStringLiteral("tab %1").arg(++k));
    if (!onPool) manager->flush();
    bool written = false;
    QEventLoop loop;
    manager->whenWritten([&] {
      written = true;
      loop.quit();
    });
    if (!written) loop.exec();
    // The share goes out too before the rename is over.
    bool shared = false;
    QEventLoop shareLoop;
    async::spawn(manager->onShareCompleted([&] {
      shared = true;
      shareLoop.quit();
    }));
    if (!shared) shareLoop.exec();
    cpuMs += threadCpuMs() - before;
    stallMs = std::max(stallMs, watch.longestMs());
  }
  state.counters["window_cpu_ms"] = cpuMs / static_cast<double>(state.iterations());
  state.counters["longest_stall_ms"] = stallMs;
  state.counters["document_mb"] = static_cast<double>(manager->sharedData()["data"].get<std::string>().size()) / 1e6;
}
void BM_RenameInLargestWorkspace(benchmark::State& state) { renameInLargestWorkspace(state, true); }
BENCHMARK(BM_RenameInLargestWorkspace)->Iterations(10)->Unit(benchmark::kMillisecond);
void BM_RenameInLargestWorkspaceOnWindowThread(benchmark::State& state) { renameInLargestWorkspace(state, false); }
BENCHMARK(BM_RenameInLargestWorkspaceOnWindowThread)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
