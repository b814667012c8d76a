#include "simulator/mqtt_broker.h"

#include "simulator/test_pki.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>
#include <mosquitto.h>
#include <mutex>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace qorvi::sim {

namespace {

void initLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { mosquitto_lib_init(); });
}

// One short-lived client connection, driven synchronously.
class Session final {
public:
  explicit Session(const QString& clientId = QString()) {
    initLibrary();
    _m = mosquitto_new(clientId.isEmpty() ? nullptr : clientId.toUtf8().constData(), true, this);
    mosquitto_connect_callback_set(_m, [](mosquitto*, void* self, int rc) {
      static_cast<Session*>(self)->_connack = rc;
    });
    mosquitto_publish_callback_set(_m, [](mosquitto*, void* self, int mid) {
      static_cast<Session*>(self)->_published = mid;
    });
  }
  ~Session() {
    if (_connected) {
      mosquitto_disconnect(_m);
      mosquitto_loop(_m, 10, 1);
    }
    mosquitto_destroy(_m);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // True once the broker accepted the credentials.
  bool connect(quint16 port, const QString& user, const QString& password, QString* error) {
    mosquitto_username_pw_set(_m, user.toUtf8().constData(), password.toUtf8().constData());
    if (mosquitto_connect(_m, "127.0.0.1", port, 10) != MOSQ_ERR_SUCCESS) {
      setError(error, QStringLiteral("cannot reach the MQTT broker on port %1").arg(port));
      return false;
    }
    _connected = true;
    QDeadlineTimer deadline(3000);
    while (_connack < 0 && !deadline.hasExpired()) {
      if (mosquitto_loop(_m, 20, 1) != MOSQ_ERR_SUCCESS) {
        break;
      }
    }
    if (_connack != 0) {
      setError(error, _connack < 0 ? QStringLiteral("no answer to CONNECT")
                                   : QStringLiteral("CONNECT refused: %1")
                                         .arg(QString::fromUtf8(mosquitto_connack_string(_connack))));
      return false;
    }
    return true;
  }

  bool publish(const QString& topic, const QByteArray& payload, int qos, bool retain, QString* error) {
    int mid = 0;
    if (mosquitto_publish(_m, &mid, topic.toUtf8().constData(), static_cast<int>(payload.size()),
                          payload.constData(), qos, retain) != MOSQ_ERR_SUCCESS) {
      setError(error, QStringLiteral("publish to %1 refused by the client library").arg(topic));
      return false;
    }
    QDeadlineTimer deadline(3000);
    while (_published != mid && !deadline.hasExpired()) {
      if (mosquitto_loop(_m, 20, 1) != MOSQ_ERR_SUCCESS) {
        break;
      }
    }
    if (_published != mid) {
      setError(error, QStringLiteral("the broker did not confirm the message on %1").arg(topic));
      return false;
    }
    return true;
  }

private:
  static void setError(QString* error, const QString& text) {
    if (error) {
      *error = text;
    }
  }

  mosquitto* _m = nullptr;
  bool _connected = false;
  int _connack = -1;
  int _published = -1;
};

QString makeSecret() { return QString::fromLatin1(randomBytes(18).toBase64(QByteArray::Base64UrlEncoding)); }

}  // namespace

MqttBroker::MqttBroker(QString dir, QObject* parent)
    : QObject(parent), _dir(std::move(dir)), _serviceUser(QStringLiteral("qorvi-simulator")),
      _servicePassword(makeSecret()) {}

MqttBroker::~MqttBroker() { stop(); }

bool MqttBroker::isRunning() const { return _process && _process->state() == QProcess::Running; }

bool MqttBroker::runPasswd(const QStringList& args, QString* error) {
  QProcess p;
  p.start(QStringLiteral("mosquitto_passwd"), args);
  if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    if (error) {
      *error = QStringLiteral("mosquitto_passwd failed: %1 %2")
                   .arg(p.errorString(), QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
    }
    return false;
  }
  return true;
}

bool MqttBroker::writeConfig(QString* error) {
  QFile acl(QDir(_dir).filePath(QStringLiteral("acl")));
  QFile conf(QDir(_dir).filePath(QStringLiteral("mosquitto.conf")));
  // Clients read the push topics only; the simulator's account publishes.
  QByteArray aclText = "user " + _serviceUser.toUtf8() + "\ntopic readwrite #\n\n";
  if (!_readable) {
    aclText += "pattern read /rirozivir/#\n";
  } else {
    for (auto it = _readable->cbegin(); it != _readable->cend(); ++it) {
      aclText += "user " + it.key().toUtf8() + "\n";
      for (const QString& topic : it.value()) {
        aclText += "topic read " + topic.toUtf8() + "\n";
      }
      aclText += "\n";
    }
  }
  QByteArray confText;
  confText += "per_listener_settings false\n";
  confText += "allow_anonymous false\n";
  confText += "password_file " + QDir(_dir).filePath(QStringLiteral("passwd")).toUtf8() + "\n";
  confText += "acl_file " + acl.fileName().toUtf8() + "\n";
  confText += "persistence false\n";
  confText += "set_tcp_nodelay true\n";
  confText += "log_dest stderr\nlog_type error\nlog_type warning\n";
  if (::geteuid() == 0) {
    confText += "user root\n";  // else it drops to a user that cannot read these files
  }
  confText += "listener " + QByteArray::number(_port) + " 127.0.0.1\n";
  if (!acl.open(QIODevice::WriteOnly | QIODevice::Truncate) || acl.write(aclText) != aclText.size() ||
      !conf.open(QIODevice::WriteOnly | QIODevice::Truncate) || conf.write(confText) != confText.size()) {
    if (error) {
      *error = QStringLiteral("cannot write the MQTT broker configuration in %1").arg(_dir);
    }
    return false;
  }
  return true;
}

bool MqttBroker::start(QString* error) {
  if (isRunning()) {
    return true;
  }
  QDir().mkpath(_dir);
  const QString passwd = QDir(_dir).filePath(QStringLiteral("passwd"));
  QFile::remove(passwd);
  QFile(passwd).open(QIODevice::WriteOnly);
  if (!runPasswd({QStringLiteral("-b"), passwd, _serviceUser, _servicePassword}, error)) {
    return false;
  }
  // The port is free when asked but may be taken before mosquitto binds it: retry.
  QString lastOutput;
  for (int attempt = 0; attempt < 5; ++attempt) {
    {
      QTcpServer probe;
      probe.listen(QHostAddress::LocalHost, 0);
      _port = probe.serverPort();
    }
    if (launch(error, &lastOutput)) {
      return true;
    }
    if (!_process && error && !error->isEmpty()) {
      return false;
    }
  }
  if (error) {
    *error = QStringLiteral("mosquitto did not come up on a loopback port: %1").arg(lastOutput.trimmed());
  }
  return false;
}

bool MqttBroker::launch(QString* error, QString* output) {
  if (!writeConfig(error)) {
    return false;
  }
  _process = std::make_unique<QProcess>();
  // Its warnings (running as root, ACL patterns) are noise; kept for the error text.
  _process->setProcessChannelMode(QProcess::MergedChannels);
  _process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
  _process->start(QStringLiteral("mosquitto"), {QStringLiteral("-c"), QDir(_dir).filePath(QStringLiteral("mosquitto.conf"))});
  if (!_process->waitForStarted(5000)) {
    if (error) {
      *error = QStringLiteral("cannot start mosquitto: %1").arg(_process->errorString());
    }
    _process.reset();
    return false;
  }
  QDeadlineTimer deadline(5000);
  while (isRunning() && !deadline.hasExpired()) {
    if (canConnect(_serviceUser, _servicePassword)) {
      return true;
    }
    QThread::msleep(10);
  }
  _process->waitForReadyRead(0);
  if (output) {
    *output = QString::fromLocal8Bit(_process->readAll());
  }
  stop();
  return false;
}

bool MqttBroker::restart(QString* error) {
  stop();
  // The old listener may linger a moment in the kernel.
  QDeadlineTimer deadline(5000);
  QString output;
  while (!deadline.hasExpired()) {
    if (launch(error, &output)) {
      return true;
    }
    QThread::msleep(50);
  }
  if (error && error->isEmpty()) {
    *error = QStringLiteral("mosquitto did not come back on port %1: %2").arg(_port).arg(output.trimmed());
  }
  return false;
}

bool MqttBroker::setReadableTopics(const QMap<QString, QStringList>& topicsByUser, QString* error) {
  _readable = topicsByUser;
  if (!writeConfig(error)) {
    return false;
  }
  if (isRunning()) {
    ::kill(static_cast<pid_t>(_process->processId()), SIGHUP);
    QThread::msleep(100);  // the reload is asynchronous and has no answer to wait for
  }
  return true;
}

void MqttBroker::stop() {
  if (!_process) {
    return;
  }
  if (_process->state() != QProcess::NotRunning) {
    _process->terminate();
    if (!_process->waitForFinished(3000)) {
      _process->kill();
      _process->waitForFinished(1000);
    }
  }
  _process.reset();
}

bool MqttBroker::canConnect(const QString& user, const QString& password) const {
  Session s;
  return s.connect(_port, user, password, nullptr);
}

bool MqttBroker::addUser(const QString& name, const QString& password, QString* error) {
  if (!runPasswd({QStringLiteral("-b"), QDir(_dir).filePath(QStringLiteral("passwd")), name, password}, error)) {
    return false;
  }
  if (!isRunning()) {
    return true;  // read at start
  }
  ::kill(static_cast<pid_t>(_process->processId()), SIGHUP);
  // The reload is asynchronous; wait until the new account works.
  QDeadlineTimer deadline(5000);
  while (!deadline.hasExpired()) {
    if (canConnect(name, password)) {
      return true;
    }
    QThread::msleep(10);
  }
  if (error) {
    *error = QStringLiteral("the MQTT broker did not take the account %1").arg(name);
  }
  return false;
}

bool MqttBroker::dropClient(const QString& clientId, QString* error) {
  // The broker lets a new connection with the same identifier take the session over.
  Session s(clientId);
  return s.connect(_port, _serviceUser, _servicePassword, error);
}

bool MqttBroker::publish(const QString& topic, const QByteArray& payload, int qos, bool retain, QString* error) {
  Session s;
  return s.connect(_port, _serviceUser, _servicePassword, error) && s.publish(topic, payload, qos, retain, error);
}

}  // namespace qorvi::sim
