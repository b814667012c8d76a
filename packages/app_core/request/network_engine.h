// The process's one QNetworkAccessManager and its TLS set-up: system CAs plus
// the deployment's trusted CAs, peer verification always on. The composition
// root hands in the extra CAs and the proxy; packages never read app settings.
#pragma once

#include "app_core/request/http_types.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QNetworkProxy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <functional>

class QNetworkAccessManager;

namespace qorvi::app_core::request {

class NetworkEngine final {
public:
  NetworkEngine() = delete;

  // Created on first use on the calling (GUI) thread; ended by shutdown(),
  // which runs by itself when the application is about to quit.
  [[nodiscard]] static QNetworkAccessManager& manager();
  // Drops the requests on the wire (their waiters are not resumed), ends the
  // manager's HTTP thread and waits for a CA preload still running. A later
  // manager() makes a fresh manager.
  static void shutdown();

  static void setTrustedCaCertificates(const QList<QSslCertificate>& cas);
  // System CAs + trusted CAs, VerifyPeer.
  [[nodiscard]] static QSslConfiguration tlsConfiguration();
  // The same set-up over other trusted CAs, for clients of their own (images,
  // statistics uploads).
  [[nodiscard]] static QSslConfiguration tlsConfigurationFor(const QList<QSslCertificate>& trusted);
  // The system's CA certificates, read once per process (thread-safe).
  [[nodiscard]] static QList<QSslCertificate> systemCaCertificates();
  // Reads the system's CAs on a pool thread, so the first request of the
  // window does not stall its event loop on it (a few hundred files).
  static void preloadSystemCaCertificates();
  // Runs `ready` once the system's CAs are read, so that a connection made
  // on the GUI thread never waits there for the preload: at once when they
  // are (or no preload runs, or off the GUI thread), else from the GUI
  // thread's event loop when the preload ends, unless `context` is gone.
  static void whenSystemCaCertificatesRead(QObject* context, std::function<void()> ready);

  // Sends one request as the options say (uri(), method, headers, bodyBytes,
  // time-outs, cancel token) and gives the whole answer. Accepts 2xx; any
  // other status is a badResponse failure carrying the answer. A request
  // other than GET/HEAD is never re-sent by the transport: a connection lost
  // after it may have been written ends it with delivery unknown.
  [[nodiscard]] static QCoro::Task<HttpResult> send(RequestOptions options);
};

}  // namespace qorvi::app_core::request
