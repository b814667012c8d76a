// Every usage record passes through the engine's one StatisticsManager: it asks
// the interceptors, keeps records in a store of its own and uploads them in
// gzip-compressed, signed batches every 30 seconds, or at once when urgent.
// Only the main window's manager is enabled; a sub-window's writes records to
// the console. Nothing the manager does creates records or reaches the error
// guard: its failures go to the console only.
#pragma once

#include "app_lifecycle/app_lifecycle.h"
#include "clock/timer.h"
#include "json/json.h"
#include "statistic/basic_info.h"
#include "statistic/statistic_type.h"
#include "storage/key.h"

#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QNetworkAccessManager;
class QSslConfiguration;

namespace qorvi::clock {
class Clock;
}

namespace qorvi::storage {
class DiskWriter;
}

namespace qorvi::statistic {

// Asked before a record is accepted: false drops it without a word.
class StatisticInterceptor {
public:
  virtual ~StatisticInterceptor() = default;
  [[nodiscard]] virtual bool isReport(const Json& record) = 0;
};

struct StatisticsInitOptions {
  QString signKey;
  std::function<std::optional<UserInfo>()> geneUser;
  std::function<std::optional<RuntimeInfo>()> geneRuntime;
  std::function<void()> geneOthers;
};

// What the composition root (or a test) sets before init: where the store
// lives, which extra CAs the upload trusts, and the limits tests shorten.
struct StatisticsEnvironment {
  QString storageFolder;
  QList<QSslCertificate> trustedCaCertificates;
  std::chrono::milliseconds uploadTimeout{30000};
  clock::Clock* clock = nullptr;  // null: the default clock
};

class StatisticsManager final : public QObject {
  Q_OBJECT

public:
  static constexpr std::chrono::milliseconds kBatchPeriod{30000};
  static constexpr int kBatchRecords = 300;
  static constexpr qint64 kBatchCharacters = 400000;
  static constexpr qint64 kStoreCap = 5000;
  static constexpr int kStoreDrop = 300;
  static constexpr char kBoxPrefix[] = "statistics.";
  static constexpr char kStoreFileName[] = "statistics.db";

  static void setEnvironment(StatisticsEnvironment environment);
  [[nodiscard]] static const StatisticsEnvironment& environment();

  // Makes the engine's current manager (replacing an earlier one) and answers it.
  static StatisticsManager& init(bool enabled, const QString& envName, const QString& reportUrl,
                                 StatisticsInitOptions options = {});
  // The current manager; null before init.
  [[nodiscard]] static StatisticsManager* current();
  // Ends the current manager; its queued store work is still made.
  static void shutdown();

  ~StatisticsManager() override;

  void addInterceptor(const std::shared_ptr<StatisticInterceptor>& interceptor);
  void report(const Json& record, StatisticPriority priority = StatisticPriority::anytime);
  void didChangeAppLifecycleState(app_lifecycle::AppLifecycleState state);

  [[nodiscard]] bool enabled() const noexcept { return _enabled; }
  [[nodiscard]] const QString& envName() const noexcept { return _envName; }
  [[nodiscard]] QString boxName() const { return QLatin1String(kBoxPrefix) + _envName; }
  [[nodiscard]] QString storePath() const;
  [[nodiscard]] bool timerActive() const { return _timer.active(); }
  [[nodiscard]] bool batchInFlight() const noexcept { return _inFlight; }

  // Uploads a batch now unless one is in flight (the timer's step).
  void batchReport();
  // Calls `done` on this thread after every store step given so far.
  void whenStoreIdle(std::function<void()> done);

private:
  StatisticsManager(bool enabled, QString envName, QString reportUrl, QString signKey);
  void start();
  void restartTimer();
  [[nodiscard]] bool isReport(const Json& record) const;
  void save(QByteArray text);
  void clearAll(std::vector<storage::Key> keys);
  [[nodiscard]] std::shared_ptr<storage::DiskWriter> writer();
  // One upload of an already compressed body; `done` gets success.
  void upload(const QByteArray& compressed, const QString& signature, const QSslConfiguration& tls,
              std::function<void(bool)> done);

  bool _enabled;
  QString _envName;
  QString _reportUrl;
  QString _signKey;
  std::vector<std::shared_ptr<StatisticInterceptor>> _interceptors;
  clock::Timer _timer;
  int _lifecycleHandle = 0;
  bool _inFlight = false;
  std::shared_ptr<storage::DiskWriter> _writer;
  // The box's record count as the writer thread last knew it (that thread only).
  std::shared_ptr<std::optional<qint64>> _storedCount = std::make_shared<std::optional<qint64>>();
  QNetworkAccessManager* _network = nullptr;
  // Tells pending callbacks whether this manager still exists.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace qorvi::statistic
