#include "statistic/statistics_manager.h"

#include "app_core/log/qorv_log.h"
#include "app_core/request/network_engine.h"
#include "clock/clock.h"
#include "compression/gzip.h"
#include "security/security_utils.h"
#include "storage/disk_writer.h"
#include "storage/store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qorvi::statistic {

namespace {

using app_core::QORVLog;

StatisticsEnvironment& env() {
  static StatisticsEnvironment e;
  return e;
}

std::unique_ptr<StatisticsManager>& slot() {
  static std::unique_ptr<StatisticsManager> m;
  return m;
}

clock::Clock& clockOf() { return env().clock ? *env().clock : clock::defaultClock(); }

// Invalid UTF-8 in a text becomes U+FFFD rather than an exception.
QByteArray encode(const Json& value) {
  return QByteArray::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// A batch as the writer thread prepared it.
struct Prepared {
  std::vector<storage::Key> keys;
  std::vector<storage::Key> poison;
  QByteArray compressed;
  QString signature;
  QString problem;
  QSslConfiguration tls;  // built here too: the first read of the system CAs is slow
};

}  // namespace

void StatisticsManager::setEnvironment(StatisticsEnvironment environment) { env() = std::move(environment); }

const StatisticsEnvironment& StatisticsManager::environment() { return env(); }

StatisticsManager& StatisticsManager::init(bool enabled, const QString& envName, const QString& reportUrl,
                                           StatisticsInitOptions options) {
  RecordContext::shared().setProviders(
      {std::move(options.geneUser), std::move(options.geneRuntime), std::move(options.geneOthers)});
  slot().reset();
  slot().reset(new StatisticsManager(enabled, envName, reportUrl, options.signKey));
  slot()->start();
  // The store's queued writes are made before the engine goes.
  static bool flushOnQuit = false;
  if (!flushOnQuit && QCoreApplication::instance() != nullptr) {
    flushOnQuit = true;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { shutdown(); });
  }
  return *slot();
}

StatisticsManager* StatisticsManager::current() { return slot().get(); }

void StatisticsManager::shutdown() { slot().reset(); }

StatisticsManager::StatisticsManager(bool enabled, QString envName, QString reportUrl, QString signKey)
    : _enabled(enabled),
      _envName(std::move(envName)),
      _reportUrl(std::move(reportUrl)),
      _signKey(std::move(signKey)) {}

StatisticsManager::~StatisticsManager() {
  *_alive = false;
  _timer.stop();
  if (_lifecycleHandle != 0) {
    app_lifecycle::AppLifecycle::shared().removeObserver(_lifecycleHandle);
  }
  // The writer makes every queued store step before its thread ends.
  _writer.reset();
}

void StatisticsManager::start() {
  if (!_enabled) {
    return;
  }
  if (_signKey.isEmpty()) {
    QORVLog::warning(QStringLiteral("statistics: no signing key, uploads go unsigned"));
  }
  _network = new QNetworkAccessManager(this);
  _lifecycleHandle = app_lifecycle::AppLifecycle::shared().addObserver(
      [this](app_lifecycle::AppLifecycleState s) { didChangeAppLifecycleState(s); });
  restartTimer();
  batchReport();
}

void StatisticsManager::restartTimer() {
  _timer.stop();
  _timer = clockOf().repeating(kBatchPeriod, [this] { batchReport(); });
}

void StatisticsManager::didChangeAppLifecycleState(app_lifecycle::AppLifecycleState state) {
  if (!_enabled) {
    return;
  }
  switch (state) {
    case app_lifecycle::AppLifecycleState::paused:
      _timer.stop();
      break;
    case app_lifecycle::AppLifecycleState::resumed:
      batchReport();
      restartTimer();
      break;
    default:
      break;
  }
}

void StatisticsManager::addInterceptor(const std::shared_ptr<StatisticInterceptor>& interceptor) {
  if (!_enabled || !interceptor) {
    return;
  }
  if (std::find(_interceptors.begin(), _interceptors.end(), interceptor) == _interceptors.end()) {
    _interceptors.push_back(interceptor);
  }
}

bool StatisticsManager::isReport(const Json& record) const {
  for (const auto& interceptor : _interceptors) {
    try {
      if (!interceptor->isReport(record)) {
        return false;
      }
    } catch (...) {
      QORVLog::debug(QStringLiteral("statistics: an interceptor failed; the record goes on"));
    }
  }
  return true;
}

void StatisticsManager::report(const Json& record, StatisticPriority priority) {
  if (!_enabled) {
    QORVLog::debug(QString::fromUtf8(encode(record)) + u' ' + textForm(priority));
    return;
  }
  if (!isReport(record)) {
    return;
  }
  QByteArray text = encode(record);
  if (priority != StatisticPriority::immediately) {
    save(std::move(text));
    return;
  }
  const QByteArray compressed = compression::gzip(text);
  const QString signature =
      _signKey.isEmpty() ? QString() : security::SecurityUtils::hmacSha256Hex(_signKey.toUtf8(), compressed);
  upload(compressed, signature, app_core::request::NetworkEngine::tlsConfigurationFor(env().trustedCaCertificates),
         [this, alive = _alive, text](bool ok) {
    if (!ok && *alive) {
      save(text);
    }
  });
}

QString StatisticsManager::storePath() const {
  return QDir(env().storageFolder).filePath(QLatin1String(kStoreFileName));
}

std::shared_ptr<storage::DiskWriter> StatisticsManager::writer() {
  if (_writer) {
    return _writer;
  }
  const QString path = storePath();
  // Owner-only before SQLite first opens it; its -wal and -shm files take the
  // same mode. It holds sessions (masked), accounts and request tracks.
  const auto ownerOnly = [&path] {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::fchmod(fd, 0600);
    ::close(fd);
    return true;
  };
  if (!ownerOnly()) {
    QORVLog::debug(QStringLiteral("statistics: the store file cannot be made: ") + path);
  } else {
    // The file is a cache: checked once here, before the writer's own
    // connection (which never deletes it) opens it, and made again when
    // damaged, so records that wait for an upload are kept.
    storage::Store::Options options;
    options.cache = true;
    auto checked = storage::Store::open(path, options);
    if (!checked.ok()) {
      QORVLog::warning(QStringLiteral("statistics: the store file cannot be opened: ") + checked.error().toString());
    } else if ((*checked)->recoveries() > 0) {
      (*checked)->close();
      QORVLog::warning(QStringLiteral("statistics: the store file was damaged and is made again: ") + path);
      (void)ownerOnly();
      for (const char* suffix : {"-wal", "-shm"}) ::chmod(QFile::encodeName(path + QLatin1String(suffix)).constData(), 0600);
    }
  }
  _writer = storage::DiskWriter::forFile(path);
  return _writer;
}

void StatisticsManager::save(QByteArray text) {
  // A burst of stores shares one commit on the writer thread. Counting the
  // box reads all of it, so the count is kept from one store to the next and
  // read again only when unknown or when it says the cap is reached.
  writer()->runCoalesced(boxName(), [text = std::move(text), known = _storedCount](
                                        storage::Result<storage::Box>& box) -> std::function<void()> {
    QString problem;
    if (!box.ok()) {
      problem = box.error().toString();
    } else {
      if (!known->has_value() || **known >= kStoreCap) {
        const storage::Result<qint64> count = box->count();
        if (count.ok()) {
          *known = *count;
        } else {
          known->reset();
          problem = count.error().toString();
        }
      }
      if (known->has_value() && **known >= kStoreCap) {
        const auto oldest = box->keys(kStoreDrop);
        const storage::Status removed = oldest.ok() ? box->removeAll(*oldest) : storage::Status(oldest.error());
        if (removed.ok()) {
          **known -= static_cast<qint64>(oldest->size());
        } else {
          known->reset();
          problem = removed.error().toString();
        }
      }
      const storage::Result<storage::Key> added = box->add(storage::Value::fromString(QString::fromUtf8(text)));
      if (!added.ok()) {
        known->reset();
        problem = added.error().toString();
      } else if (known->has_value()) {
        ++**known;
      }
    }
    if (problem.isEmpty()) {
      return {};
    }
    return [problem] { QORVLog::debug(QStringLiteral("statistics: a record could not be stored: ") + problem); };
  });
}

void StatisticsManager::clearAll(std::vector<storage::Key> keys) {
  writer()->runCoalesced(boxName(), [keys = std::move(keys), known = _storedCount](
                                        storage::Result<storage::Box>& box) -> std::function<void()> {
    known->reset();  // read again by the next store
    QString problem;
    if (!box.ok()) {
      problem = box.error().toString();
    } else if (storage::Status s = box->removeAll(keys); !s.ok()) {
      problem = s.error().toString();
    } else if (const storage::Result<qint64> left = box->count(); left.ok() && *left == 0) {
      if (storage::Status c = box->clear(); !c.ok()) {
        problem = c.error().toString();
      }
    }
    if (problem.isEmpty()) {
      return {};
    }
    return [problem] { QORVLog::debug(QStringLiteral("statistics: records could not be deleted: ") + problem); };
  });
}

void StatisticsManager::whenStoreIdle(std::function<void()> done) {
  writer()->run(boxName(), [done = std::move(done)](storage::Result<storage::Box>&) { return done; });
}

void StatisticsManager::batchReport() {
  if (!_enabled || _inFlight) {
    return;  // one batch at a time: the one in flight carries these records
  }
  _inFlight = true;
  const QByteArray key = _signKey.toUtf8();
  writer()->run(boxName(), [this, alive = _alive, key, known = _storedCount, trusted = env().trustedCaCertificates](
                               storage::Result<storage::Box>& box) -> std::function<void()> {
    auto prepared = std::make_shared<Prepared>();
    if (!box.ok()) {
      prepared->problem = box.error().toString();
    } else if (const auto entries = box->entries(kBatchRecords); !entries.ok()) {
      prepared->problem = entries.error().toString();
    } else {
      Json list = Json::array();
      qint64 total = 0;
      for (const auto& [k, v] : *entries) {
        if (total > kBatchCharacters) {
          break;
        }
        const storage::Result<QString> text = v.to<QString>();
        std::optional<Json> record = text.ok() ? json::parse(text->toUtf8()) : std::nullopt;
        if (!record || !record->is_object()) {
          prepared->poison.push_back(k);
          continue;
        }
        total += text->size();
        list.push_back(std::move(*record));
        prepared->keys.push_back(k);
      }
      if (!prepared->poison.empty()) {
        known->reset();
        if (storage::Status s = box->removeAll(prepared->poison); !s.ok()) {
          prepared->problem = s.error().toString();
        }
      }
      if (!prepared->keys.empty()) {
        prepared->compressed = compression::gzip(encode(list));
        prepared->tls = app_core::request::NetworkEngine::tlsConfigurationFor(trusted);
        if (!key.isEmpty()) {
          prepared->signature = security::SecurityUtils::hmacSha256Hex(key, prepared->compressed);
        }
      }
    }
    return [this, alive, prepared] {
      if (!*alive) {
        return;
      }
      for (std::size_t i = 0; i < prepared->poison.size(); ++i) {
        QORVLog::debug(QStringLiteral("statistics: a stored record is not a JSON object and was deleted"));
      }
      if (!prepared->problem.isEmpty()) {
        QORVLog::debug(QStringLiteral("statistics: the store cannot be read: ") + prepared->problem);
      }
      if (prepared->keys.empty()) {
        _inFlight = false;
        return;
      }
      QORVLog::debug(QStringLiteral("日志批量上传: ") + QString::number(prepared->keys.size()));
      upload(prepared->compressed, prepared->signature, prepared->tls, [this, alive, prepared](bool ok) {
        if (!*alive) {
          return;
        }
        _inFlight = false;
        if (ok) {
          clearAll(prepared->keys);
        } else {
          QORVLog::debug(QStringLiteral("日志批量上传失败！"));
        }
      });
    };
  });
}

void StatisticsManager::upload(const QByteArray& compressed, const QString& signature, const QSslConfiguration& tls,
                               std::function<void(bool)> done) {
  if (compressed.isEmpty()) {
    QORVLog::debug(QStringLiteral("statistics: the record could not be compressed"));
    done(false);
    return;
  }
  QNetworkRequest request{QUrl(_reportUrl)};
  request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
  if (!signature.isEmpty()) {
    request.setRawHeader("X-Hub-Signature-256", "sha256=" + signature.toLatin1());
  }
  request.setRawHeader("content-encoding", "gzip");
  request.setRawHeader("X-Content-Encoding", "gzip");
  request.setHeader(QNetworkRequest::ContentLengthHeader, compressed.size());
  request.setSslConfiguration(tls);

  QNetworkReply* reply = _network->post(request, compressed);
  auto* deadline = new QTimer(reply);
  deadline->setSingleShot(true);
  connect(deadline, &QTimer::timeout, reply, [reply] { reply->abort(); });
  deadline->start(env().uploadTimeout);
  connect(reply, &QNetworkReply::finished, this, [this, reply, done = std::move(done)] {
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
      QORVLog::debug(QStringLiteral("Apm => remote: ") + _reportUrl + QStringLiteral(",  ") + QString::fromUtf8(body));
      done(true);
      return;
    }
    QORVLog::debug(QStringLiteral("statistics: upload failed: ") +
                   (status != 0 ? QString::number(status) + u' ' : QString()) + reply->errorString());
    done(false);
  });
}

}  // namespace qorvi::statistic
