// The package download against the simulator's Range modes, the signature
// check and the hand-over: the file on disk is always the package, byte for
// byte, or nothing.
#include "app/module/main/upgrade/app_package_downloader.h"
#include "app/module/main/upgrade/package_installer.h"

#include "async/blocking_wait.h"
#include "simulator/download_routes.h"
#include "simulator/upgrade_routes.h"
#include "../../utils/broker_sim_fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::upgrade;
using Mode = sim::UpgradeBook::RangeMode;

namespace {

constexpr char kFile[] = "qorvi_1376.deb";

class PackageDownloadTest : public module::test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    ASSERT_TRUE(dir.isValid());
    AppPackageDownloader::setDownloadFolderForTesting(dir.path());
  }
  void TearDown() override {
    AppPackageDownloader::setDownloadFolderForTesting({});
    PackageInstaller::setOpenerForTesting({});
    BrokerSimFixture::TearDown();
  }

  QString url(const char* path = sim::kUpgradePackagePath) const {
    QUrl u = sim->baseUrl(sim::Service::web);
    u.setPath(QString::fromLatin1(path));
    return u.toString();
  }
  QString finalPath() const { return dir.filePath(QString::fromLatin1(kFile)); }
  QString partPath() const { return finalPath() + QStringLiteral(".part"); }
  QByteArray read(const QString& path) const {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void writePart(const QByteArray& bytes) const {
    QFile f(partPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }

  // Runs one download to its end: "done", "error" or "cancel".
  QString run(const QString& address, std::function<void(AppPackageDownloader&)> whileRunning = {}) {
    AppPackageDownloader downloader;
    QString outcome;
    progress.clear();
    downloader.download(
        address, QString::fromLatin1(kFile), [&] { outcome = QStringLiteral("cancel"); },
        [&](const QString&) { outcome = QStringLiteral("error"); }, [&](double p) { progress.push_back(p); },
        [&](const QString& path) {
          outcome = QStringLiteral("done");
          completedPath = path;
        });
    if (whileRunning) whileRunning(downloader);
    const bool ended = QTest::qWaitFor([&] { return !outcome.isEmpty(); }, 20000);
    EXPECT_TRUE(ended) << "download did not end";
    return outcome;
  }
  QList<QByteArray> ranges() const {
    QList<QByteArray> out;
    for (const auto& r : sim->requests(QString::fromLatin1(sim::kUpgradePackagePath))) out.append(r.header("Range"));
    return out;
  }

  QTemporaryDir dir;
  std::vector<double> progress;
  QString completedPath;
};

TEST_F(PackageDownloadTest, FullDownloadArrivesWhole) {
  ASSERT_EQ(run(url()), QStringLiteral("done"));
  EXPECT_EQ(completedPath, finalPath());
  EXPECT_EQ(QCryptographicHash::hash(read(finalPath()), QCryptographicHash::Sha256),
            QCryptographicHash::hash(sim->upgrade().package(), QCryptographicHash::Sha256));
  EXPECT_FALSE(QFile::exists(partPath()));
  ASSERT_FALSE(progress.empty());
  EXPECT_DOUBLE_EQ(progress.back(), 100.0);
  const auto sent = sim->requests(QString::fromLatin1(sim::kUpgradePackagePath));
  ASSERT_EQ(sent.size(), 1);
  EXPECT_FALSE(sent[0].hasHeader("X-User-Session")) << "no session header to a download";
  EXPECT_FALSE(sent[0].hasHeader("Range"));
}

TEST_F(PackageDownloadTest, DropThenResumeAppendsThe206) {
  const qint64 k = 100 * 1024;
  sim->upgrade().setRangeMode(Mode::dropAfter);
  sim->upgrade().setDropAfter(k);
  ASSERT_EQ(run(url()), QStringLiteral("error"));
  EXPECT_FALSE(QFile::exists(finalPath())) << "an incomplete package never takes the final name";
  EXPECT_EQ(QFileInfo(partPath()).size(), k) << "the error keeps the part";

  sim->upgrade().setRangeMode(Mode::honour);
  ASSERT_EQ(run(url()), QStringLiteral("done"));
  EXPECT_EQ(ranges().last(), "bytes=" + QByteArray::number(k) + '-');
  EXPECT_EQ(read(finalPath()), sim->upgrade().package());
}

TEST_F(PackageDownloadTest, WholeBodyAnswerToARangeRestartsTheFile) {
  writePart(sim->upgrade().package().left(5000));
  sim->upgrade().setRangeMode(Mode::ignore);
  ASSERT_EQ(run(url()), QStringLiteral("done"));
  EXPECT_EQ(ranges().last(), "bytes=5000-");
  EXPECT_EQ(read(finalPath()), sim->upgrade().package()) << "not 5000 + N bytes";
}

TEST_F(PackageDownloadTest, RangeNotSatisfiable) {
  const QByteArray package = sim->upgrade().package();
  writePart(package);  // complete part: straight on, no body
  ASSERT_EQ(run(url()), QStringLiteral("done"));
  EXPECT_EQ(sim->hits(QString::fromLatin1(sim::kUpgradePackagePath)), 1);
  EXPECT_EQ(read(finalPath()), package);

  QFile::remove(finalPath());
  sim->clearRequests();
  writePart(package + "extra bytes");  // longer than the package: deleted, restarted once
  ASSERT_EQ(run(url()), QStringLiteral("done"));
  EXPECT_EQ(ranges(), (QList<QByteArray>{"bytes=" + QByteArray::number(package.size() + 11) + '-', QByteArray()}));
  EXPECT_EQ(read(finalPath()), package);
}

TEST_F(PackageDownloadTest, APartialAnswerThatDoesNotContinueThePartIsAnError) {
  const QByteArray package = sim->upgrade().package();
  writePart(package.left(1000));
  // A 206 from byte 0 to a request from byte 1000: appending it would corrupt the file.
  sim->enqueue(QString::fromLatin1(sim::kUpgradePackagePath),
               sim::HttpReply::raw(206, package, "application/octet-stream")
                   .withHeader("Content-Range", "bytes 0-" + QByteArray::number(package.size() - 1) + '/' +
                                                    QByteArray::number(package.size())));
  ASSERT_EQ(run(url()), QStringLiteral("error"));
  EXPECT_EQ(read(partPath()), package.left(1000)) << "the part is kept as it was";
  EXPECT_FALSE(QFile::exists(finalPath()));

  ASSERT_EQ(run(url()), QStringLiteral("done"));  // the next attempt continues it
  EXPECT_EQ(read(finalPath()), package);
}

TEST_F(PackageDownloadTest, UnusableAddressesMakeNoRequest) {
  QUrl plain = sim->baseUrl(sim::Service::plain);
  plain.setPath(QString::fromLatin1(sim::kUpgradePackagePath));
  QUrl notDeb = sim->baseUrl(sim::Service::web);
  notDeb.setPath(QStringLiteral("/app-download/qorvi_1376.dmg"));
  for (const QString& address : {plain.toString(), QString(), QStringLiteral("https://"), QStringLiteral("not a url"),
                                 notDeb.toString(), QStringLiteral("file:///etc/passwd.deb")}) {
    EXPECT_EQ(run(address), QStringLiteral("error")) << address.toStdString();
  }
  EXPECT_EQ(sim->hits(sim::Service::web) + sim->hits(sim::Service::plain), 0);
}

TEST_F(PackageDownloadTest, CancelDeletesThePart) {
  sim->upgrade().setRangeMode(Mode::slow);
  sim->upgrade().setSlow(4096, 20);
  const QString outcome = run(url(), [&](AppPackageDownloader& d) {
    QTest::qWaitFor([&] { return QFileInfo(partPath()).size() > 0; }, 5000);
    d.cancel();
  });
  EXPECT_EQ(outcome, QStringLiteral("cancel"));
  EXPECT_FALSE(QFile::exists(partPath()));
  EXPECT_FALSE(QFile::exists(finalPath()));
}

TEST_F(PackageDownloadTest, WithoutATotalTheBarDoesNotMove) {
  sim->upgrade().setRangeMode(Mode::noLength);
  ASSERT_EQ(run(url()), QStringLiteral("done"));
  EXPECT_TRUE(progress.empty());
  EXPECT_EQ(read(finalPath()), sim->upgrade().package());

  QFile::remove(finalPath());
  sim->upgrade().setRangeMode(Mode::noLengthWithRange);  // the total comes from content-range
  ASSERT_EQ(run(url()), QStringLiteral("done"));
  ASSERT_FALSE(progress.empty());
  EXPECT_DOUBLE_EQ(progress.back(), 100.0);
}

// Many megabytes: blocks pile up in the reply and are read out in slices, the
// writer thread queues them; the file must still be the package in order.
TEST_F(PackageDownloadTest, ALargePackageArrivesInOrderWithCoalescedProgress) {
  const qint64 size = 24LL << 20;
  sim->upgrade().setGeneratedPackage(size);
  QElapsedTimer timer;
  timer.start();
  ASSERT_EQ(run(url()), QStringLiteral("done"));
  const double seconds = static_cast<double>(timer.elapsed()) / 1000.0;
  EXPECT_EQ(QCryptographicHash::hash(read(finalPath()), QCryptographicHash::Sha256),
            QCryptographicHash::hash(sim->upgrade().package(), QCryptographicHash::Sha256));
  ASSERT_FALSE(progress.empty());
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_DOUBLE_EQ(progress.back(), 100.0);
  // At most one a frame, plus the last one.
  EXPECT_LE(static_cast<double>(progress.size()), seconds * 60.0 + 2.0) << progress.size() << " in " << seconds << " s";
}

TEST_F(PackageDownloadTest, APartThatCannotBeWrittenIsAnErrorNeverAPackage) {
  ASSERT_TRUE(QDir().mkpath(partPath()));  // a folder where the part should go
  EXPECT_EQ(run(url()), QStringLiteral("error"));
  EXPECT_FALSE(QFile::exists(finalPath()));
}

TEST_F(PackageDownloadTest, ADownloaderGoingAwayMidwayKeepsThePart) {
  sim->upgrade().setRangeMode(Mode::slow);
  sim->upgrade().setSlow(4096, 10);
  {
    AppPackageDownloader downloader;
    bool ended = false;
    downloader.download(
        url(), QString::fromLatin1(kFile), [&] { ended = true; }, [&](const QString&) { ended = true; },
        [](double) {}, [&](const QString&) { ended = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(partPath()).size() > 0; }, 5000));
    EXPECT_FALSE(ended);
  }
  QTest::qWait(50);  // queued calls of the writer find no one
  EXPECT_GT(QFileInfo(partPath()).size(), 0) << "kept for the next attempt, like an error";
  EXPECT_FALSE(QFile::exists(finalPath()));
}

TEST_F(PackageDownloadTest, SignatureDecidesTheHandOver) {
  const QString key = PackageInstaller::publisherKey();
  ASSERT_FALSE(key.isEmpty()) << "the simulator's settings carry the publisher key";
  ASSERT_EQ(run(url()), QStringLiteral("done"));
  EXPECT_TRUE(async::blockingWait(PackageInstaller::verify(finalPath(), QUrl(url()), key)));
  EXPECT_TRUE(QFile::exists(finalPath()));

  QList<QUrl> opened;
  PackageInstaller::setOpenerForTesting([&](const QUrl& u) {
    opened.append(u);
    return true;
  });
  EXPECT_TRUE(PackageInstaller::handOver(finalPath()));
  EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(finalPath())});

  // No key is a failure, never a pass; the package goes.
  EXPECT_FALSE(async::blockingWait(PackageInstaller::verify(finalPath(), QUrl(url()), QString())));
  EXPECT_FALSE(QFile::exists(finalPath()));

  ASSERT_EQ(run(url(sim::kUpgradeBadPackagePath)), QStringLiteral("done"));
  EXPECT_FALSE(async::blockingWait(PackageInstaller::verify(finalPath(), QUrl(url(sim::kUpgradeBadPackagePath)), key)));
  EXPECT_FALSE(QFile::exists(finalPath()));
  EXPECT_FALSE(QFile::exists(partPath()));
}

}  // namespace
