#include "statistic/basic_info.h"

#include "clock/clock.h"
#include "native_bridge/device_platform.h"
#include "safe_convert/text_reading.h"
#include "security/security_utils.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qorvi::statistic {

namespace {

QString wholeText(double value) {
  return std::isfinite(value) ? QString::number(static_cast<qint64>(std::llround(value))) : QStringLiteral("0");
}

// A detail value as the content hash writes it.
QString plainText(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string: return json::qstr(value);
    case Json::value_t::null: return QStringLiteral("null");
    case Json::value_t::boolean: return safe_convert::boolText(value.get<bool>());
    case Json::value_t::number_integer: return safe_convert::integerText(value.get<std::int64_t>());
    case Json::value_t::number_unsigned: return QString::number(value.get<std::uint64_t>());
    case Json::value_t::number_float: return safe_convert::realText(value.get<double>());
    default: return QString::fromStdString(json::dump(value));
  }
}

QString threadName() {
  QThread* thread = QThread::currentThread();
  if (QCoreApplication* app = QCoreApplication::instance(); app && thread == app->thread()) {
    return QStringLiteral("main");
  }
  const QString name = thread ? thread->objectName() : QString();
  return name.isEmpty() ? QStringLiteral("worker") : name;
}

}  // namespace

RecordContext& RecordContext::shared() {
  static RecordContext context;
  return context;
}

QCoro::Task<bool> RecordContext::loadFacts() {
  if (_facts) {
    co_return true;
  }
  std::shared_ptr<native_bridge::DevicePlatform> platform = _platform;
  if (!platform) {
    try {
      platform = native_bridge::DevicePlatform::instance();
    } catch (const std::exception&) {
      co_return false;  // no platform channel in this engine yet
    }
  }
  std::optional<DeviceFacts> facts = co_await BasicInfo::getDeviceInfo(*platform);
  if (!facts) {
    co_return false;
  }
  if (!_facts) {
    _facts = std::move(facts);
  }
  co_return true;
}

void RecordContext::setFacts(std::optional<DeviceFacts> facts) { _facts = std::move(facts); }

void RecordContext::setPlatform(std::shared_ptr<native_bridge::DevicePlatform> platform) {
  _platform = std::move(platform);
}

void RecordContext::setViewMetrics(std::function<ViewMetrics()> metrics) { _viewMetrics = std::move(metrics); }

void RecordContext::setNetworkType(std::function<QString()> networkType) { _networkType = std::move(networkType); }

void RecordContext::setProviders(RecordProviders providers) { _providers = std::move(providers); }

void RecordContext::setClock(const clock::Clock* clock) { _clock = clock; }

ViewMetrics RecordContext::viewMetrics() const { return _viewMetrics ? _viewMetrics() : ViewMetrics{}; }

QString RecordContext::networkType() const { return _networkType ? _networkType() : QStringLiteral("[]"); }

const clock::Clock& RecordContext::clock() const { return _clock ? *_clock : clock::defaultClock(); }

QCoro::Task<std::optional<BasicInfo>> BasicInfo::geneDetail(QString env, StatisticType type, StatisticLevel level,
                                                            Json detail) {
  RecordContext& context = RecordContext::shared();
  if (!context.facts()) {
    const bool loaded = co_await context.loadFacts();
    if (!loaded) {
      co_return std::nullopt;
    }
  }
  co_return build(*context.facts(), std::move(env), type, level, std::move(detail));
}

BasicInfo BasicInfo::geneWith(const DeviceFacts& facts, QString env, StatisticType type, StatisticLevel level,
                              const Message& message) {
  return build(facts, std::move(env), type, level, message.toMap());
}

BasicInfo BasicInfo::build(const DeviceFacts& facts, QString env, StatisticType type, StatisticLevel level,
                           Json detail) {
  const RecordContext& context = RecordContext::shared();
  BasicInfo info;
  info._facts = facts;
  info._view = context.viewMetrics();
  info._networkType = context.networkType();
  // One instant for both forms of the time.
  const QDateTime now = context.clock().nowUtc();
  info._timestampUs = now.toMSecsSinceEpoch() * 1000;
  info._time = now.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
  info._thread = threadName();
  info._env = std::move(env);
  info._type = type;
  info._level = level;
  info._detail = std::move(detail);
  info._providers = context.providers();
  return info;
}

Json BasicInfo::toMap() const {
  if (_providers.geneOthers) {
    _providers.geneOthers();
  }
  const std::optional<UserInfo> user = _providers.geneUser ? _providers.geneUser() : std::nullopt;
  const std::optional<RuntimeInfo> runtime = _providers.geneRuntime ? _providers.geneRuntime() : std::nullopt;

  Json map = Json::object();
  map["packageName"] = json::str(_facts.packageName);
  map["buildNumber"] = json::str(_facts.buildNumber);
  map["appVersion"] = json::str(_facts.appVersion);
  map["manufacturer"] = json::str(_facts.manufacturer);
  map["model"] = json::str(_facts.model);
  map["os"] = json::str(osName());
  map["osVersion"] = json::str(_facts.osVersion);
  if (_facts.device) {
    map["device"] = json::str(*_facts.device);
  }
  map["screenWidth"] = json::str(wholeText(_view.width));
  map["screenHeight"] = json::str(wholeText(_view.height));
  map["devicePixelRatio"] = json::str(wholeText(_view.devicePixelRatio));
  map["networkType"] = json::str(_networkType);
  map["timestamp"] = json::str(QString::number(_timestampUs));
  map["time"] = json::str(_time);
  if (user) {
    const Json u = user->toMap();
    for (auto it = u.begin(); it != u.end(); ++it) map[it.key()] = it.value();
  }
  if (runtime) {
    const Json r = runtime->toMap();
    for (auto it = r.begin(); it != r.end(); ++it) map[it.key()] = it.value();
  }
  map["thread"] = json::str(_thread);
  map["env"] = json::str(_env);
  map["type"] = json::str(wireName(_type));
  map["level"] = json::str(wireName(_level));
  map["detail"] = _detail;
  map["contentHash"] = json::str(getMd5(_detail));
  return map;
}

QString BasicInfo::getMd5(const Json& detail) {
  QStringList entries;
  if (detail.is_object()) {
    std::vector<std::string> keys;
    keys.reserve(detail.size());
    for (auto it = detail.begin(); it != detail.end(); ++it) keys.push_back(it.key());
    std::sort(keys.begin(), keys.end());
    for (const std::string& key : keys) {
      entries.append(QString::fromStdString(key) + u'=' + plainText(detail.at(key)));
    }
  }
  const QByteArray text = entries.join(QStringLiteral("&amp;")).toUtf8();
  return security::SecurityUtils::md5Bytes(text);
}

QCoro::Task<std::optional<DeviceFacts>> BasicInfo::getDeviceInfo(native_bridge::DevicePlatform& platform) {
  const native_bridge::PlatformResult<native_bridge::PackageInfo> package = co_await platform.packageInfo();
  if (!package) {
    co_return std::nullopt;
  }
  const native_bridge::PlatformResult<native_bridge::ComputerInfo> computer = co_await platform.computerInfo();
  if (!computer) {
    co_return std::nullopt;
  }
  DeviceFacts facts;
  facts.packageName = package->packageName;
  facts.buildNumber = package->buildNumber;
  facts.appVersion = package->version;
  facts.manufacturer = computer->computerName;
  facts.model = computer->model;
  facts.osVersion = computer->osVersion.isEmpty()
                        ? QStringLiteral("%1.%2").arg(computer->majorVersion).arg(computer->minorVersion)
                        : computer->osVersion;
  if (!computer->machineId.isEmpty()) {
    facts.device = computer->machineId;
  }
  co_return facts;
}

QString BasicInfo::getNetworkType(const native_bridge::ReachabilityReport& report) {
  QStringList names;
  for (const native_bridge::ConnectivityType type : report) {
    names.append(native_bridge::connectivityTypeName(type));
  }
  return u'[' + names.join(QStringLiteral(", ")) + u']';
}

QString BasicInfo::osName() {
#if defined(Q_OS_MACOS)
  return QStringLiteral("macos");
#elif defined(Q_OS_WIN)
  return QStringLiteral("windows");
#else
  return QStringLiteral("linux");
#endif
}

}  // namespace qorvi::statistic
