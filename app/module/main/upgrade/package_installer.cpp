#include "app/module/main/upgrade/package_installer.h"

#include "app/config/deployment_settings.h"
#include "app/module/main/upgrade/app_package_downloader.h"
#include "app_core/log/qorv_log.h"
#include "app_core/request/network_engine.h"
#include "security/package_signature.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroSignal>
#include <QDesktopServices>
#include <QFile>
#include <QFuture>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>

namespace qorvi::upgrade {

namespace {

// A signature is a few hundred bytes; anything much larger is not one.
constexpr qint64 kMaxSignatureBytes = 16 * 1024;

PackageInstaller::Opener& opener() {
  static PackageInstaller::Opener installed;
  return installed;
}

QCoro::Task<QByteArray> fetchSignature(QUrl url) {
  QNetworkRequest request(url);
  request.setSslConfiguration(app_core::request::NetworkEngine::tlsConfiguration());
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setTransferTimeout(30000);
  QNetworkReply* reply = app_core::request::NetworkEngine::manager().get(request);
  QPointer<QNetworkReply> guarded(reply);
  if (!reply->isFinished()) co_await qCoro(reply, &QNetworkReply::finished);
  if (!guarded) co_return QByteArray();
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  QByteArray bytes;
  if (reply->error() == QNetworkReply::NoError && status == 200) bytes = reply->read(kMaxSignatureBytes + 1);
  reply->deleteLater();
  if (bytes.size() > kMaxSignatureBytes) bytes.clear();
  co_return bytes;
}

void discard(const QString& packagePath) {
  QFile::remove(packagePath);
  QFile::remove(packagePath + QStringLiteral(".part"));
}

}  // namespace

QString PackageInstaller::publisherKey() {
  return config::DeploymentSettings::shared().value(config::DeploymentSettings::Value::upgradePublisherKey);
}

QCoro::Task<bool> PackageInstaller::verify(QString packagePath, QUrl downloadUrl, QString publisherKeyPem) {
  QUrl signatureUrl = downloadUrl;
  signatureUrl.setPath(downloadUrl.path() + QStringLiteral(".sig"));
  if (!AppPackageDownloader::isUsableUrl(downloadUrl) || publisherKeyPem.trimmed().isEmpty()) {
    app_core::QORVLog::warning(QStringLiteral("package not verified: no usable address or publisher key"));
    discard(packagePath);
    co_return false;
  }
  const QByteArray signature = co_await fetchSignature(signatureUrl);
  // Digesting a large file takes a while: never on the UI thread.
  auto promise = std::make_shared<QPromise<bool>>();
  QFuture<bool> future = promise->future();
  promise->start();
  QThreadPool::globalInstance()->start([promise, packagePath, signature, publisherKeyPem] {
    const auto checked = security::PackageSignature::verifyFile(packagePath, signature, publisherKeyPem);
    promise->addResult(checked.ok());
    promise->finish();
  });
  const bool ok = co_await future;
  if (!ok) {
    app_core::QORVLog::warning(QStringLiteral("package signature does not verify"));
    discard(packagePath);
  }
  co_return ok;
}

bool PackageInstaller::handOver(const QString& packagePath) {
  const QUrl url = QUrl::fromLocalFile(packagePath);
  if (opener()) return opener()(url);
  return QDesktopServices::openUrl(url);
}

void PackageInstaller::setOpenerForTesting(Opener o) { opener() = std::move(o); }

}  // namespace qorvi::upgrade
