#include "app/config/deployment_settings.h"
#include "app/root/shell/layer_binding.h"
#include "app/widgets/image_loader/image_downloader.h"
#include "app/widgets/image_loader/image_loader.h"
#include "app/widgets/image_loader/path_util.h"

#include "async/blocking_wait.h"
#include "simulator/icon_routes.h"
#include "simulator/simulator_fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace qorvi::image {
namespace {

using sim::Service;

class ImageLoaderTest : public sim::SimulatorFixture {
protected:
  QTemporaryDir tmp;
  QString cacheDir;
  QString dataDir;

  void SetUp() override {
    sim::SimulatorFixture::SetUp();
    const QString settingsPath = tmp.filePath(QStringLiteral("settings.json"));
    ASSERT_TRUE(sim->writeLocalSettings(settingsPath));
    const auto loaded = config::DeploymentSettings::fromFile(settingsPath);
    cacheDir = tmp.filePath(QStringLiteral("data/files"));
    dataDir = tmp.filePath(QStringLiteral("data"));
    QDir().mkpath(cacheDir);
    // The test CA is trusted through the deployment settings, as in the application.
    ImageDownloader::shared().configure(
        {.ssl = imageLoaderTls(loaded.settings), .cacheDir = cacheDir, .fileRoots = {dataDir}});
    sim->clearRequests();
  }

  QString url(const QString& name, Service service = Service::web) const {
    return sim->baseUrl(service).toString() + QStringLiteral("/icons/") + name;
  }

  int requests(Service service, const QString& name) const {
    int n = 0;
    for (const auto& r : sim->requests()) {
      if (r.service == service && r.path == QStringLiteral("/icons/") + name) ++n;
    }
    return n;
  }

  static bool settle(BaseIcon& icon) { return QTest::qWaitFor([&] { return icon.isSettled(); }, 10000); }

  std::unique_ptr<BaseIcon> loaded(ImgType type, const QString& source) {
    std::unique_ptr<BaseIcon> icon(ImageLoader::getIcon(type, source, 48, 48));
    EXPECT_TRUE(settle(*icon)) << source.toStdString();
    return icon;
  }

  QStringList cacheFiles() const { return QDir(cacheDir).entryList(QDir::Files | QDir::Hidden); }

  static QColor centre(BaseIcon& icon) {
    QImage picture(icon.size(), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    icon.render(&picture);
    return picture.pixelColor(picture.width() / 2, picture.height() / 2);
  }
};

TEST_F(ImageLoaderTest, AWebIconIsFetchedOnceIntoAFileNamedByTheSha256OfTheWholeAddress) {
  const QString address = url(QStringLiteral("logo.png"));
  auto first = loaded(ImgType::png, address);
  ASSERT_TRUE(first->isReady());
  EXPECT_EQ(first->sizeHint(), QSize(48, 48));
  const QString key =
      QString::fromLatin1(QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha256).toHex());
  EXPECT_EQ(first->shownFile(), QDir(cacheDir).filePath(key));
  EXPECT_EQ(cacheFiles(), QStringList{key});
  EXPECT_EQ(centre(*first), QColor::fromRgba(sim::kIconColor));

  auto second = loaded(ImgType::png, address);
  EXPECT_TRUE(second->isReady());
  EXPECT_EQ(requests(Service::web, QStringLiteral("logo.png")), 1);
  // No session header of the broker travels with an icon.
  for (const auto& r : sim->requests()) {
    EXPECT_FALSE(r.hasHeader("Authorization"));
    EXPECT_FALSE(r.hasHeader("Cookie"));
  }
}

TEST_F(ImageLoaderTest, TheTlsSetUpIsMadeAtTheFirstDownloadAndThenKept) {
  // Configured from the deployment settings in SetUp: the CA list is not read yet.
  EXPECT_FALSE(ImageDownloader::shared().isTlsMade());
  int made = 0;
  ImageDownloader::shared().configure({.ssl = std::function<QSslConfiguration()>([&] {
                                         ++made;
                                         return imageLoaderTls(config::DeploymentSettings::fromFile(
                                                                   tmp.filePath(QStringLiteral("settings.json")))
                                                                   .settings)();
                                       }),
                                       .cacheDir = cacheDir,
                                       .fileRoots = {dataDir}});
  EXPECT_EQ(made, 0);
  // Cached and local icons need no TLS.
  EXPECT_TRUE(loaded(ImgType::svg, QStringLiteral("assets://assets/images/sort.svg"))->isReady());
  EXPECT_EQ(made, 0);
  // The simulator's certificate is trusted only through the deployment's list.
  EXPECT_TRUE(loaded(ImgType::png, url(QStringLiteral("logo.png?tls=1")))->isReady());
  EXPECT_TRUE(loaded(ImgType::png, url(QStringLiteral("logo.png?tls=2")))->isReady());
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(ImageDownloader::shared().isTlsMade());
}

TEST_F(ImageLoaderTest, AddressesThatDifferInTheQueryHaveTheirOwnFilesAndOnlyTheFragmentIsShared) {
  auto v1 = loaded(ImgType::png, url(QStringLiteral("logo.png?v=1")));
  auto v2 = loaded(ImgType::png, url(QStringLiteral("logo.png?v=2")));
  EXPECT_TRUE(v1->isReady() && v2->isReady());
  EXPECT_NE(v1->shownFile(), v2->shownFile());
  EXPECT_EQ(requests(Service::web, QStringLiteral("logo.png")), 2);
  EXPECT_EQ(cacheFiles().size(), 2);
  EXPECT_EQ(PathUtil::getImgFileCacheKey(url(QStringLiteral("logo.png#a"))),
            PathUtil::getImgFileCacheKey(url(QStringLiteral("logo.png#b"))));
  EXPECT_NE(PathUtil::getImgFileCacheKey(QStringLiteral("https://a.example/logo.png")),
            PathUtil::getImgFileCacheKey(QStringLiteral("https://b.example/logo.png")));
}

TEST_F(ImageLoaderTest, FiveIconsAskingForOneAddressAtOnceShareOneDownload) {
  std::vector<std::unique_ptr<BaseIcon>> icons;
  for (int i = 0; i < 5; ++i) icons.emplace_back(ImageLoader::getIcon(ImgType::png, url(QStringLiteral("slow.png")), 48, 48));
  EXPECT_EQ(ImageDownloader::shared().downloadsInFlight(), 1);
  for (auto& icon : icons) {
    ASSERT_TRUE(settle(*icon));
    EXPECT_TRUE(icon->isReady());
  }
  EXPECT_EQ(requests(Service::web, QStringLiteral("slow.png")), 1);
}

TEST_F(ImageLoaderTest, FailedDownloadsShowTheEmptyBoxAndLeaveNoFileBehind) {
  for (const QString name : {QStringLiteral("missing.png"), QStringLiteral("dropped.png"), QStringLiteral("huge.png")}) {
    auto icon = loaded(ImgType::png, url(name));
    EXPECT_FALSE(icon->isReady()) << name.toStdString();
    EXPECT_EQ(icon->sizeHint(), QSize(0, 0));
    EXPECT_EQ(requests(Service::web, name), 1) << name.toStdString();
    EXPECT_TRUE(cacheFiles().isEmpty()) << name.toStdString() << cacheFiles().join(u' ').toStdString();
  }
  const DownloadResult notFound =
      async::blockingWait(ImageDownloader::shared().downSingleFile(url(QStringLiteral("missing.png"))));
  EXPECT_EQ(notFound.text, QStringLiteral("404"));
  EXPECT_FALSE(notFound.success);
}

TEST_F(ImageLoaderTest, AHugeDeclaredBitmapIsNotDecoded) {
  auto icon = loaded(ImgType::png, url(QStringLiteral("bomb.png")));
  EXPECT_FALSE(icon->isReady());
  EXPECT_EQ(icon->sizeHint(), QSize(0, 0));
  // The limit is on the declared size: a complete picture one pixel over it
  // is refused, one at it is shown.
  for (const auto& [width, shown] : {std::pair{4097, false}, {4096, true}}) {
    const QString path = QDir(dataDir).filePath(QStringLiteral("wide_%1.png").arg(width));
    QImage wide(width, 1, QImage::Format_RGB32);
    wide.fill(Qt::red);
    ASSERT_TRUE(wide.save(path));
    EXPECT_EQ(loaded(ImgType::png, QUrl::fromLocalFile(path).toString())->isReady(), shown) << width;
  }
}

TEST_F(ImageLoaderTest, PlainHttpAndARedirectToItAreNeverFetched) {
  auto plain = loaded(ImgType::png, url(QStringLiteral("logo.png"), Service::plain));
  auto redirected = loaded(ImgType::png, url(QStringLiteral("to-http.png")));
  EXPECT_FALSE(plain->isReady());
  EXPECT_FALSE(redirected->isReady());
  EXPECT_EQ(requests(Service::web, QStringLiteral("to-http.png")), 1);
  EXPECT_EQ(requests(Service::plain, QStringLiteral("logo.png")), 0);
  EXPECT_TRUE(cacheFiles().isEmpty());
}

TEST_F(ImageLoaderTest, EveryFormatOverTheNetwork) {
  for (const auto& [type, name] : {std::pair{ImgType::svg, QStringLiteral("logo.svg")},
                                   {ImgType::jpg, QStringLiteral("logo.jpg")},
                                   {ImgType::gif, QStringLiteral("logo.gif")}}) {
    auto icon = loaded(type, url(name));
    EXPECT_TRUE(icon->isReady()) << name.toStdString();
  }
  auto svg = loaded(ImgType::svg, url(QStringLiteral("logo.svg")));
  EXPECT_EQ(centre(*svg), QColor::fromRgba(sim::kIconColor));
  // No runtime for '.riv' is packaged: always the empty box.
  auto riv = loaded(ImgType::riv, url(QStringLiteral("logo.png")));
  EXPECT_FALSE(riv->isReady());
}

TEST_F(ImageLoaderTest, LocalFilesOnlyInsideTheApplicationsFolders) {
  const QString inside = QDir(dataDir).filePath(QStringLiteral("inside.png"));
  QDir().mkpath(tmp.filePath(QStringLiteral("other")));
  const QString outside = tmp.filePath(QStringLiteral("other/outside.png"));
  for (const QString& path : {inside, outside}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(sim::iconPng());
  }
  const QString link = QDir(dataDir).filePath(QStringLiteral("link.png"));
  ASSERT_TRUE(QFile::link(outside, link));
  EXPECT_TRUE(loaded(ImgType::png, QUrl::fromLocalFile(inside).toString())->isReady());
  EXPECT_FALSE(loaded(ImgType::png, QUrl::fromLocalFile(outside).toString())->isReady());
  EXPECT_FALSE(loaded(ImgType::png, QUrl::fromLocalFile(link).toString())->isReady());
  EXPECT_FALSE(loaded(ImgType::png, QUrl::fromLocalFile(dataDir + QStringLiteral("/../other/outside.png")).toString())
                   ->isReady());
}

TEST_F(ImageLoaderTest, SourcesTypesAndAssets) {
  struct Case {
    QString source;
    core::AssetType type;
    QString path;
  };
  for (const Case& c : {Case{QStringLiteral("assets://assets/icons/icon_tips.svg"), core::AssetType::asset,
                             QStringLiteral("assets/icons/icon_tips.svg")},
                        Case{QStringLiteral("https://h.example/a/b.png"), core::AssetType::network,
                             QStringLiteral("h.example/a/b.png")},
                        Case{QStringLiteral("http://h.example/a.png"), core::AssetType::network,
                             QStringLiteral("h.example/a.png")},
                        Case{QStringLiteral("file:///tmp/x.png"), core::AssetType::file, QStringLiteral("/tmp/x.png")},
                        Case{QStringLiteral("ftp://h.example/a.png"), core::AssetType::unknown,
                             QStringLiteral("h.example/a.png")}}) {
    EXPECT_EQ(BaseIcon::assetTypeOf(c.source), c.type) << c.source.toStdString();
    EXPECT_EQ(BaseIcon::assetPathOf(c.source), c.path) << c.source.toStdString();
  }
  EXPECT_EQ(imgTypeFromString(QStringLiteral("jpeg")), ImgType::jpg);
  EXPECT_EQ(imgTypeFromString(QStringLiteral("JPG")), ImgType::unknown);
  std::unique_ptr<BaseIcon> unknown(ImageLoader::getIcon(ImgType::unknown, url(QStringLiteral("logo.png")), 48, 48));
  EXPECT_NE(qobject_cast<CommonImageIcon*>(unknown.get()), nullptr);
  ASSERT_TRUE(settle(*unknown));
  EXPECT_TRUE(unknown->isReady());

  auto asset = loaded(ImgType::svg, QStringLiteral("assets://assets/images/sort.svg"));
  EXPECT_TRUE(asset->isReady());
  EXPECT_FALSE(loaded(ImgType::png, QStringLiteral("ftp://127.0.0.1/icons/logo.png"))->isReady());
  std::unique_ptr<QWidget> box(ImageLoader::load(ImgType::svg, QStringLiteral("ftp://x/y.svg"), 14, 14));
  EXPECT_EQ(box->size(), QSize(14, 14));
}

TEST_F(ImageLoaderTest, LeftoversAreSweptAndEvictionFetchesAgain) {
  const QString leftover = QDir(cacheDir).filePath(QStringLiteral("0123.png.aBcDeF"));
  QFile f(leftover);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  ImageDownloader::shared().configure(
      {.ssl = sim->clientSslConfiguration(), .cacheDir = cacheDir, .fileRoots = {dataDir}});
  EXPECT_FALSE(QFile::exists(leftover));

  const QString address = url(QStringLiteral("logo.png"));
  EXPECT_TRUE(loaded(ImgType::png, address)->isReady());
  EXPECT_TRUE(ImageDownloader::shared().evict(address));
  EXPECT_TRUE(loaded(ImgType::png, address)->isReady());
  EXPECT_EQ(requests(Service::web, QStringLiteral("logo.png")), 2);
}

}  // namespace
}  // namespace qorvi::image
