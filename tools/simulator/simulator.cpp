#include "simulator/simulator.h"

#include "clock/clock.h"
#include "simulator/tick_tape.h"

#include "simulator/simulator_p.h"
#include "simulator/order_book_state.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace qorvi::sim {

QString marketName(Market market) {
  static const char* const names[kMarketCount] = {"hk", "us", "hs"};
  return QString::fromLatin1(names[static_cast<int>(market)]);
}

SimulatorPrivate::SimulatorPrivate(Simulator* owner, Simulator::Options opts)
    : q(owner), options(std::move(opts)), universe(options.seed, options.listingSize) {
  fallback = [](const RecordedRequest& r) {
    HttpReply reply = HttpReply::failure(QStringLiteral("404"), QStringLiteral("no such path: ") + r.path);
    reply.status = 404;
    return reply;
  };
  for (auto& m : markets) {
    m.responder = defaultSocketResponse;
  }
  // The intraday model reads its half days from the trading-day book.
  universe.setHalfDays([this](Exchange exchange, QDate date) {
    static const char* const codes[] = {"HK", "SH", "SZ", "US"};
    const auto days = tradingDays.constFind(QString::fromLatin1(codes[static_cast<int>(exchange)]));
    return days != tradingDays.constEnd() && days->value(date) == u"H";
  });
  // One Hong Kong half day always lies in the next four weeks (the
  // southbound connect trades its morning only).
  tradingDays[QStringLiteral("HK")].insert(Simulator::defaultHalfDay(clock::defaultClock().nowUtc()), QStringLiteral("H"));
  installBuiltIns();
}

bool SimulatorPrivate::start() {
  if (running) {
    return true;
  }
  error.clear();
  if (options.stateDir.isEmpty()) {
    tempDir = std::make_unique<QTemporaryDir>();
    if (!tempDir->isValid()) {
      return fail(QStringLiteral("cannot create a temporary directory"));
    }
    stateDir = tempDir->path();
  } else {
    stateDir = QDir(options.stateDir).absolutePath();
    if (!QDir().mkpath(stateDir)) {
      return fail(QStringLiteral("cannot create %1").arg(stateDir));
    }
  }
  QFile::setPermissions(stateDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  QString why;
  pki = TestPki::generate(&why);
  if (!pki) {
    return fail(why);
  }
  secrets = TestSecrets::generate(&why);
  if (!secrets) {
    return fail(why);
  }
  // A slider proof counts only with one of the deployment's scene ids.
  captchas.setSceneIds({secrets->captchaSceneTest, secrets->captchaSceneProd});
  caPath = QDir(stateDir).filePath(QStringLiteral("test-ca.pem"));
  QSaveFile ca(caPath);
  if (!ca.open(QIODevice::WriteOnly) || ca.write(pki->caCertPem) != pki->caCertPem.size() || !ca.commit()) {
    return fail(QStringLiteral("cannot write %1").arg(caPath));
  }

  const QSslConfiguration tls = pki->serverConfiguration();
  for (int i = 0; i < kServiceCount; ++i) {
    const auto service = static_cast<Service>(i);
    auto* front = new HttpFront(
        service,
        [this](Service s, const QHttpServerRequest& request, QTcpSocket* socket) { onHttpRequest(s, request, socket); },
        q);
    if (service != Service::plain) {
      front->sslSetup(tls);
    }
    ports[i] = front->listen(QHostAddress::LocalHost, 0);
    fronts[i] = front;
    if (ports[i] == 0) {
      stop();
      return fail(QStringLiteral("cannot listen on a loopback port for %1").arg(serviceName(service)));
    }
  }
  if (!startSockets()) {
    stop();
    return false;
  }
  if (options.mqtt) {
    mqtt = std::make_unique<MqttBroker>(QDir(stateDir).filePath(QStringLiteral("mqtt")));
    if (!mqtt->start(&why)) {
      stop();
      return fail(why);
    }
  }
  running = true;
  return true;
}

void SimulatorPrivate::stop() {
  for (auto& m : markets) {
    for (const auto& c : m.connections) {
      if (c.socket) {
        c.socket->disconnect(q);
        c.socket->abort();
        c.socket->deleteLater();
      }
    }
    m.connections.clear();
    delete m.server;
    m.server = nullptr;
  }
  for (auto*& front : fronts) {
    delete front;  // closes its listeners and connections
    front = nullptr;
  }
  ports.fill(0);
  if (mqtt) {
    mqtt->stop();
    mqtt.reset();
  }
  running = false;
}

Simulator::Simulator(QObject* parent) : Simulator(Options{}, parent) {}

Simulator::Simulator(Options options, QObject* parent)
    : QObject(parent), d(std::make_unique<SimulatorPrivate>(this, std::move(options))) {}

Simulator::~Simulator() {
  d->stop();
  OrderBookState::forget(universe());
  TickTape::forget(universe());
}

bool Simulator::start() { return d->start(); }
void Simulator::stop() { d->stop(); }
bool Simulator::isRunning() const { return d->running; }
QString Simulator::errorString() const { return d->error; }
QString Simulator::stateDir() const { return d->stateDir; }

quint16 Simulator::port(Service service) const { return d->ports[static_cast<int>(service)]; }

QUrl Simulator::baseUrl(Service service) const {
  QUrl url;
  url.setScheme(service == Service::plain ? QStringLiteral("http") : QStringLiteral("https"));
  url.setHost(service == Service::foreign ? QStringLiteral("localhost") : QStringLiteral("127.0.0.1"));
  url.setPort(port(service));
  return url;
}

quint16 Simulator::socketPort(Market market) const {
  const auto* server = d->markets[static_cast<int>(market)].server;
  return server ? server->serverPort() : 0;
}

QUrl Simulator::socketUrl(Market market) const {
  QUrl url;
  url.setScheme(QStringLiteral("wss"));
  url.setHost(QStringLiteral("127.0.0.1"));
  url.setPort(socketPort(market));
  url.setPath(QStringLiteral("/websocket"));
  return url;
}

MqttBroker* Simulator::mqtt() const { return d->mqtt.get(); }

QSslCertificate Simulator::caCertificate() const { return d->pki ? d->pki->caCertificate() : QSslCertificate(); }
QString Simulator::caCertificatePath() const { return d->caPath; }

QSslConfiguration Simulator::clientSslConfiguration() const {
  QSslConfiguration config = QSslConfiguration::defaultConfiguration();
  config.setCaCertificates({caCertificate()});
  config.setPeerVerifyMode(QSslSocket::VerifyPeer);
  return config;
}

const TestSecrets& Simulator::secrets() const {
  static const TestSecrets none;
  return d->secrets ? *d->secrets : none;
}

const Universe& Simulator::universe() const { return d->universe; }

bool Simulator::writeLocalSettings(const QString& path, QString* error) const {
  QSaveFile file(path);
  const QByteArray text = QByteArray::fromStdString(localSettings().dump(2)) + '\n';
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
    if (error) {
      *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    }
    return false;
  }
  // It holds the shared secrets.
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  return true;
}

}  // namespace qorvi::sim
