// The install step: the downloaded package must carry the publisher's
// detached signature (the download URL + ".sig", RSA-SHA256 over the file,
// checked against the deployment's publisher key on a pool thread). A failed
// check deletes the package and its part, so the next tap downloads afresh;
// a missing key fails. A verified package is handed to the desktop's software
// installer, which asks for its own authorisation; the application never runs
// it or any package tool itself.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#include <functional>

namespace qorvi::upgrade {

class PackageInstaller final {
public:
  PackageInstaller() = delete;

  // Opens a local file with its default application; true when handed over.
  using Opener = std::function<bool(const QUrl& fileUrl)>;

  // The publisher key of the deployment settings.
  [[nodiscard]] static QString publisherKey();

  // Fetches and checks the signature; deletes the package (and its part) when
  // it fails. An unusable URL fails without a request.
  [[nodiscard]] static QCoro::Task<bool> verify(QString packagePath, QUrl downloadUrl, QString publisherKeyPem);

  // QDesktopServices::openUrl unless an opener is installed (tests).
  [[nodiscard]] static bool handOver(const QString& packagePath);
  static void setOpenerForTesting(Opener opener);
};

}  // namespace qorvi::upgrade
