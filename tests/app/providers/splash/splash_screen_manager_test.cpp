// The splash record, box and manager: the variant choice, what an update
// writes, the image download's safety against the simulated web service, and
// the pre-decoding at start-up.
#include "app/core/utils/app_utils.h"
#include "app/core/utils/request/broker_request.h"
#include "app/providers/splash/splash_box.h"
#include "app/providers/splash/splash_screen_manager.h"
#include "app/providers/user_manager.h"
#include "app/root/requests/header_step_binding.h"
#include "app/widgets/utils/image_utils.h"
#include "async/blocking_wait.h"
#include "clock/fake_clock.h"
#include "request/request_test_support.h"
#include "request/simulated_broker.h"
#include "simulator/simulator_fixture.h"
#include "simulator/splash_book.h"
#include "storage/store.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace qorvi::splash {
namespace {

using sim::RecordedRequest;
using sim::Service;

SplashModel variant(double width, qint64 operateTime, const QString& img = {}) {
  SplashModel m;
  m.width = width;
  m.operateTime = operateTime;
  m.img = img;
  return m;
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

TEST(SplashModelTest, ReadsLenientlyAndWritesEveryKey) {
  const SplashModel m = SplashModel::fromJson(Json::parse(
      R"({"img":"https://x/a.png","route":null,"displayTime":"5","width":"1920.5","operateTime":"1700000000000"})"));
  EXPECT_EQ(m.img, "https://x/a.png");
  EXPECT_EQ(m.route, "");
  EXPECT_EQ(m.displayTime, 5);
  EXPECT_DOUBLE_EQ(m.width, 1920.5);
  EXPECT_DOUBLE_EQ(m.length, 0);
  EXPECT_EQ(m.operateTime, 1700000000000);

  const SplashModel empty = SplashModel::fromJson(Json::object());
  EXPECT_EQ(empty.displayTime, 3);
  EXPECT_EQ(SplashModel::fromJson(Json::parse(R"({"displayTime":null})")).displayTime, 3);

  const Json written = m.toJson();
  QStringList keys;
  for (const auto& [key, value] : written.items()) keys << QString::fromStdString(key);
  EXPECT_EQ(keys, (QStringList{"img", "route", "localPath", "displayTime", "operateTime", "width", "length"}));
  EXPECT_EQ(SplashModel::fromJson(written).img, m.img);

  EXPECT_EQ(variant(1280, 7).toString(), "[SplashModel: operationTime: 7, width: 1280.0]");
  EXPECT_EQ(variant(1280, 7), variant(640, 7)) << "identified by operateTime alone";
  EXPECT_NE(variant(1280, 7), variant(1280, 8));
  EXPECT_EQ(qHash(variant(1280, 7)), qHash(variant(1, 7)));
}

TEST(SplashClosestTest, PicksTheNearestWidthStrictlyBelowTheWindowWidth) {
  struct Case {
    double window;
    std::vector<double> widths;
    int chosen;
  };
  const Case cases[] = {
      {1440, {1280, 1920, 2560}, 0},
      {1440, {2880, 3000}, 0},   // every distance at least the window width
      {1440, {1340, 1540}, 0},   // a tie keeps the earlier
      {1440, {1540, 1340}, 0},
      {2560, {1280, 1920, 2560}, 2},
      {1900, {1280, 1920, 2560}, 1},
      {0, {1280, 1920}, 0},
  };
  for (const Case& c : cases) {
    std::vector<SplashModel> list;
    for (std::size_t i = 0; i < c.widths.size(); ++i) list.push_back(variant(c.widths[i], qint64(i)));
    EXPECT_EQ(SplashScreenManagerImp::closestTo(c.window, list).operateTime, c.chosen)
        << c.window << " over " << c.widths.size() << " variants";
  }
}

class SplashManagerTest : public sim::SimulatorFixture {
protected:
  void SetUp() override {
    SimulatorFixture::SetUp();
    core::rtest::useSimulatedBroker(*sim);
    bindRequestHeaderHost();
    core::BrokerRequestHooks hooks;
    headerStep.into(hooks);
    core::BrokerRequestHooks::install(hooks);
    auto& users = providers::UserManager::shared();
    users.setUser(providers::User{.uid = QStringLiteral("u-1001"), .username = QStringLiteral("amy"), .userId = 1001});
    users.updateSession(QStringLiteral("user-session-1"), QStringLiteral("open-1"), sim->secrets().userSigningKey);
    AppUtilsHost host;
    host.documentsDirectory = [this] { return docs.path(); };
    AppUtils::setHost(host);
    auto store = storage::Store::open(data.file(QStringLiteral("cache.db")));
    ASSERT_TRUE(store.ok());
    _store = store.value();
    ASSERT_TRUE(SplashBox::instance().open(_store));
    SplashScreenManagerImp::Hooks h;
    h.decodeImage = [](QString file) { return ui::ImageUtils::decodeImage(std::move(file)); };
    h.windowWidthPx = [this] { return windowWidth; };
    h.clock = &clock;
    SplashScreenManagerImp::setHooks(h);
    SplashScreenManagerImp::resetInstance();
  }
  void TearDown() override {
    SplashScreenManagerImp::resetInstance();
    SplashScreenManagerImp::setHooks({});
    SplashBox::instance().close();
    AppUtils::setHost({});
    providers::UserManager::shared().cleanSession();
    core::rtest::leaveSimulatedBroker();
    SimulatorFixture::TearDown();
  }

  QString url(Service service, const QString& name) const {
    QUrl u = sim->baseUrl(service);
    u.setPath(QStringLiteral("/splash/") + name);
    return u.toString();
  }
  QString download(const QString& address) {
    return async::blockingWait(SplashScreenManagerImp::instance().downloadImage(address), std::chrono::seconds(30));
  }
  QString storedFile(const QString& address) const {
    return docs.path() + QStringLiteral("/splash/") + SplashScreenManagerImp::fileNameFor(address);
  }
  QStringList splashFolder() const {
    return QDir(docs.path() + QStringLiteral("/splash")).entryList(QDir::Files | QDir::Hidden);
  }
  int hitsOf(const QString& name) const {
    int n = 0;
    for (const RecordedRequest& r : sim->requests()) n += r.path == QStringLiteral("/splash/") + name;
    return n;
  }
  void update(std::vector<SplashModel> list) {
    async::blockingWait(SplashScreenManagerImp::instance().updateConfig(std::move(list)), std::chrono::seconds(30));
  }

  core::rtest::ScriptedHeaderStep headerStep;
  test::TempDir docs;
  test::TempDir data;
  std::shared_ptr<storage::Store> _store;
  clock::FakeClock clock;
  double windowWidth = 1440;
};

TEST_F(SplashManagerTest, UpdateStoresTheClosestVariantForTheNextStartOnly) {
  update({variant(1280, 11, url(Service::web, "w1280.png")), variant(1920, 12, url(Service::web, "w1920.png")),
          variant(2560, 13, url(Service::web, "w2560.png"))});
  EXPECT_EQ(hitsOf("w1280.png"), 1);
  EXPECT_EQ(hitsOf("w1920.png") + hitsOf("w2560.png"), 0);
  const std::optional<SplashModel> stored = SplashBox::instance().splashModel();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->operateTime, 11);
  EXPECT_EQ(stored->localPath, "/splash/" + SplashScreenManagerImp::fileNameFor(url(Service::web, "w1280.png")));
  QImage image(docs.path() + stored->localPath);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.pixel(0, 0), sim::splashColor(1280));
  // What this run shows does not change.
  EXPECT_FALSE(SplashScreenManagerImp::instance().displayModel());
  EXPECT_FALSE(SplashScreenManagerImp::instance().rememberedModel());

  // The next start reads it.
  SplashScreenManagerImp::resetInstance();
  EXPECT_EQ(SplashScreenManagerImp::instance().displayModel()->operateTime, 11);
  EXPECT_TRUE(SplashScreenManagerImp::instance().showSplash());
}

TEST_F(SplashManagerTest, SameOperateTimeNeitherDownloadsNorWrites) {
  SplashModel remembered = variant(1280, 21, url(Service::web, "w1280.png"));
  remembered.localPath = QStringLiteral("/splash/kept.png");
  ASSERT_TRUE(SplashBox::instance().setSplashModel(remembered));
  SplashScreenManagerImp::resetInstance();

  int downloads = 0;
  const auto downloader = [&](QString) -> QCoro::Task<QString> {
    ++downloads;
    co_return QStringLiteral("/splash/new.png");
  };
  SplashModel same = variant(1300, 21, url(Service::web, "w1920.png"));
  async::blockingWait(SplashScreenManagerImp::instance().updateConfigWithDownloader({same}, downloader));
  EXPECT_EQ(downloads, 0);
  EXPECT_EQ(SplashBox::instance().splashModel()->localPath, "/splash/kept.png");
  EXPECT_DOUBLE_EQ(SplashBox::instance().splashModel()->width, 1280);
  // Through the real downloader too: the image host is not asked.
  update({same, variant(2560, 22, url(Service::web, "w2560.png"))});
  EXPECT_EQ(hitsOf("w1920.png") + hitsOf("w2560.png"), 0);
  EXPECT_EQ(SplashBox::instance().splashModel()->localPath, "/splash/kept.png");

  // A failed download leaves the box as it was.
  const auto failing = [&](QString) -> QCoro::Task<QString> {
    ++downloads;
    co_return QString();
  };
  async::blockingWait(SplashScreenManagerImp::instance().updateConfigWithDownloader({variant(1280, 22, "x")}, failing));
  EXPECT_EQ(downloads, 1);
  EXPECT_EQ(SplashBox::instance().splashModel()->operateTime, 21);
  // An empty image address downloads nothing.
  async::blockingWait(SplashScreenManagerImp::instance().updateConfigWithDownloader({variant(1280, 23)}, failing));
  EXPECT_EQ(downloads, 1);

  // An empty list deletes the entry: no splash at the next start.
  update({});
  EXPECT_FALSE(SplashBox::instance().splashModel());
  EXPECT_FALSE(SplashScreenManagerImp::instance().rememberedModel());
  SplashScreenManagerImp::resetInstance();
  EXPECT_FALSE(SplashScreenManagerImp::instance().showSplash());
}

TEST_F(SplashManagerTest, UnsafeOrFailedImagesLeaveNothingBehind) {
  struct Case {
    const char* what;
    QString address;
  };
  const Case cases[] = {
      {"plain http", url(Service::plain, "w1280.png")},
      {"redirect to http", url(Service::web, "to-http.png")},
      {"404", url(Service::web, "missing.png")},
      {"error page with 200", url(Service::web, "not-image.png")},
      {"over 10 MiB announced", url(Service::web, "oversized.png")},
      {"over 10 MiB without a length", url(Service::web, "endless.png")},
      {"picture declaring 30000 x 30000", [&] {
         QUrl u = sim->baseUrl(Service::web);
         u.setPath(QStringLiteral("/icons/bomb.png"));
         return u.toString();
       }()},
      {"file address", QStringLiteral("file:///etc/passwd")},
      {"data address", QStringLiteral("data:image/png;base64,AAAA")},
      {"ftp", QStringLiteral("ftp://127.0.0.1/a.png")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(download(c.address), "") << c.what;
    EXPECT_TRUE(splashFolder().isEmpty()) << c.what << ": " << splashFolder().join(", ").toStdString();
  }
  EXPECT_EQ(sim->hits(Service::plain), 0);

  // The transfer itself is cut off at 10 MiB, whether announced or not.
  for (const char* name : {"oversized.png", "endless.png"}) {
    EXPECT_EQ(async::blockingWait(AppUtils::downloadFileToDocument(url(Service::web, name), QStringLiteral("big.png")),
                                  std::chrono::seconds(30)),
              "")
        << name;
  }
  EXPECT_TRUE(splashFolder().isEmpty());
}

TEST_F(SplashManagerTest, ChunkedImageIsKeptAndTheForeignHostGetsNoSession) {
  const QString address = url(Service::foreign, "chunked.png");
  EXPECT_EQ(download(address), "/splash/" + SplashScreenManagerImp::fileNameFor(address));
  EXPECT_EQ(splashFolder(), QStringList{SplashScreenManagerImp::fileNameFor(address)});
  ASSERT_EQ(sim->hits(Service::foreign), 1);
  for (const RecordedRequest& r : sim->requests()) {
    if (r.service != Service::foreign) continue;
    for (const char* name : {"X-User-Session", "User-Session", "X-Trade-Session", "X-Signature", "X-Sign"}) {
      EXPECT_FALSE(r.hasHeader(name)) << name;
    }
  }
}

TEST_F(SplashManagerTest, ExistingImageIsReusedAndACorruptOneFetchedAgain) {
  const QString address = url(Service::web, "w1920.png");
  writeFile(storedFile(address), sim::splashPng(1920));
  EXPECT_EQ(download(address), "/splash/" + SplashScreenManagerImp::fileNameFor(address));
  EXPECT_EQ(hitsOf("w1920.png"), 0);

  writeFile(storedFile(address), "<html>error</html>");
  EXPECT_EQ(download(address), "/splash/" + SplashScreenManagerImp::fileNameFor(address));
  EXPECT_EQ(hitsOf("w1920.png"), 1);
  EXPECT_FALSE(QImage(storedFile(address)).isNull());
}

TEST_F(SplashManagerTest, PrecacheDecodesTheDisplayImageOnceAtStart) {
  SplashModel m = variant(1280, 31, url(Service::web, "w1280.png"));
  m.localPath = QStringLiteral("/splash/shown.png");
  writeFile(docs.path() + m.localPath, sim::splashPng(1280));
  SplashBox::instance().setSplashModel(m);
  SplashScreenManagerImp::resetInstance();
  async::blockingWait(SplashScreenManagerImp::precacheSplashImage(), std::chrono::seconds(10));
  const SplashScreenManagerImp& manager = SplashScreenManagerImp::instance();
  ASSERT_TRUE(manager.hasImage());
  EXPECT_EQ(QImage::fromData(manager.imageBytes(), "PNG").pixel(0, 0), sim::splashColor(1280));
  SplashScreenManagerImp::instance().clearImageBytes();
  EXPECT_FALSE(manager.hasImage());

  // A stored path is only ever a name inside the splash folder.
  m.localPath = QStringLiteral("/../../shown.png");
  writeFile(docs.path() + QStringLiteral("/shown.png"), sim::splashPng(1920));
  SplashBox::instance().setSplashModel(m);
  SplashScreenManagerImp::resetInstance();
  async::blockingWait(SplashScreenManagerImp::precacheSplashImage(), std::chrono::seconds(10));
  EXPECT_EQ(QImage::fromData(SplashScreenManagerImp::instance().imageBytes(), "PNG").pixel(0, 0),
            sim::splashColor(1280));

  // A stored picture in another format is still handed on as PNG.
  QImage picture(64, 40, QImage::Format_RGB32);
  picture.fill(QColor(200, 40, 40));
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(picture.save(&buffer, "JPEG"));
  m.localPath = QStringLiteral("/splash/shown.jpg");
  writeFile(docs.path() + m.localPath, jpeg);
  SplashBox::instance().setSplashModel(m);
  SplashScreenManagerImp::resetInstance();
  async::blockingWait(SplashScreenManagerImp::precacheSplashImage(), std::chrono::seconds(10));
  const QByteArray& bytes = SplashScreenManagerImp::instance().imageBytes();
  EXPECT_TRUE(bytes.startsWith("\x89PNG"));
  EXPECT_EQ(QImage::fromData(bytes, "PNG").size(), QSize(64, 40));
}

TEST_F(SplashManagerTest, PrecacheFailuresLeaveNoImage) {
  SplashModel m = variant(1280, 41);
  m.localPath = QStringLiteral("/splash/broken.png");
  SplashBox::instance().setSplashModel(m);
  // Missing file.
  SplashScreenManagerImp::resetInstance();
  async::blockingWait(SplashScreenManagerImp::precacheSplashImage(), std::chrono::seconds(10));
  EXPECT_FALSE(SplashScreenManagerImp::instance().hasImage());
  // Not a picture.
  writeFile(docs.path() + m.localPath, "not a picture");
  SplashScreenManagerImp::resetInstance();
  async::blockingWait(SplashScreenManagerImp::precacheSplashImage(), std::chrono::seconds(10));
  EXPECT_FALSE(SplashScreenManagerImp::instance().hasImage());

  // A decoder that never answers is given up after 3 s.
  async::Completer<Expected<QImage, QString>> never;
  SplashScreenManagerImp::Hooks h = SplashScreenManagerImp::hooks();
  h.decodeImage = [never](QString) -> QCoro::Task<Expected<QImage, QString>> { co_return co_await never.future(); };
  SplashScreenManagerImp::setHooks(h);
  writeFile(docs.path() + m.localPath, sim::splashPng(1280));
  SplashScreenManagerImp::resetInstance();
  QCoro::Task<void> precaching = SplashScreenManagerImp::precacheSplashImage();
  clock.advance(std::chrono::milliseconds(2999));
  EXPECT_FALSE(precaching.isReady());
  clock.advance(std::chrono::milliseconds(1));
  async::blockingWait(std::move(precaching), std::chrono::seconds(1));
  EXPECT_FALSE(SplashScreenManagerImp::instance().hasImage());
  never.complete(Expected<QImage, QString>(QStringLiteral("late")));

  // displayTime 0: kept, never shown, not decoded.
  m.displayTime = 0;
  SplashBox::instance().setSplashModel(m);
  SplashScreenManagerImp::resetInstance();
  EXPECT_FALSE(SplashScreenManagerImp::instance().showSplash());
  EXPECT_TRUE(SplashScreenManagerImp::instance().displayModel());
}

}  // namespace
}  // namespace qorvi::splash
