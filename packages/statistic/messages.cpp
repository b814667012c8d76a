#include "statistic/messages.h"

#include "app_core/log/qorv_log.h"
#include "statistic/basic_info.h"
#include "statistic/statistics_manager.h"
#include "statistic/user_info.h"

#include <QCoro/QCoroTask>
#include <QUrl>
#include <QUrlQuery>
#include <array>

namespace qorvi::statistic {

namespace {

using app_core::QORVLog;

Json optionalText(const std::optional<QString>& text) { return text ? json::str(*text) : Json(nullptr); }

void putText(Json& map, const char* key, const std::optional<QString>& text) {
  if (text) {
    map[key] = json::str(*text);
  }
}

// Runs detached: the envelope waits for the device facts read once per engine.
QCoro::Task<void> geneLater(QString env, StatisticType type, StatisticLevel level, Json detail,
                            StatisticPriority priority) {
  try {
    std::optional<BasicInfo> info = co_await BasicInfo::geneDetail(std::move(env), type, level, std::move(detail));
    if (!info) {
      QORVLog::debug(QStringLiteral("statistics: the record envelope could not be built; the record is dropped"));
      co_return;
    }
    if (StatisticsManager* m = StatisticsManager::current()) {
      m->report(info->toMap(), priority);
    }
  } catch (const std::exception& e) {
    QORVLog::debug(QStringLiteral("statistics: a record could not be built: ") + QString::fromUtf8(e.what()));
  } catch (...) {
    QORVLog::debug(QStringLiteral("statistics: a record could not be built"));
  }
}

// Builds the envelope and hands the record over; failures reach the console only.
void dispatch(StatisticsManager& m, StatisticType type, StatisticLevel level, Json detail,
              StatisticPriority priority) noexcept {
  try {
    RecordContext& context = RecordContext::shared();
    if (context.facts()) {
      const CommonMessage message(std::move(detail), type, level);
      m.report(BasicInfo::geneWith(*context.facts(), m.envName(), type, level, message).toMap(), priority);
      return;
    }
    (void)geneLater(m.envName(), type, level, std::move(detail), priority);
  } catch (const std::exception& e) {
    QORVLog::debug(QStringLiteral("statistics: a record could not be built: ") + QString::fromUtf8(e.what()));
  } catch (...) {
    QORVLog::debug(QStringLiteral("statistics: a record could not be built"));
  }
}

ReportResult onCurrent(StatisticType type, StatisticLevel level, Json detail,
                       StatisticPriority priority = StatisticPriority::anytime) noexcept {
  StatisticsManager* m = StatisticsManager::current();
  if (m == nullptr) {
    const QString text = QString::fromUtf16(kNotInitialised);
    QORVLog::debug(text);
    return text;
  }
  dispatch(*m, type, level, std::move(detail), priority);
  return {};
}

void onManager(StatisticsManager* m, StatisticType type, StatisticLevel level, Json detail) noexcept {
  if (m == nullptr) {
    QORVLog::debug(QString::fromUtf16(kNotInitialised));
    return;
  }
  dispatch(*m, type, level, std::move(detail), StatisticPriority::anytime);
}

bool containsAny(const QString& lowerName, std::initializer_list<const char*> parts) {
  return std::any_of(parts.begin(), parts.end(), [&](const char* p) { return lowerName.contains(QLatin1String(p)); });
}

bool secretParameter(const QString& key) {
  const QString k = key.toLower();
  if (containsAny(k, {"password", "pwd", "token", "secret", "session", "privatekey"})) {
    return true;
  }
  static const std::array<QString, 5> codes = {QStringLiteral("smscaptcha"), QStringLiteral("newsmscaptcha"),
                                               QStringLiteral("smscode"), QStringLiteral("captchacode"),
                                               QStringLiteral("captchaverifyparam")};
  return std::find(codes.begin(), codes.end(), k) != codes.end();
}

bool secretHeader(const QString& name) {
  const QString n = name.toLower();
  return n == u"authorization" || n == u"proxy-authorization" || n == u"cookie" ||
         containsAny(n, {"session", "token", "password", "secret"});
}

Json maskTree(const Json& value) {
  if (value.is_object()) {
    Json out = Json::object();
    for (auto it = value.begin(); it != value.end(); ++it) {
      out[it.key()] = secretParameter(QString::fromStdString(it.key())) ? Json("****") : maskTree(it.value());
    }
    return out;
  }
  if (value.is_array()) {
    Json out = Json::array();
    for (const Json& v : value) out.push_back(maskTree(v));
    return out;
  }
  return value;
}

QString dumpText(const Json& value) {
  return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace

ReportResult ClickEventMessage::report(const std::optional<Json>& extra) const {
  ClickEventMessage message = *this;
  if (extra) {
    message._extra = extra;
  }
  return onCurrent(StatisticType::click, StatisticLevel::info, message.toMap());
}

ReportResult EventMessage::report() const { return onCurrent(StatisticType::event, StatisticLevel::info, toMap()); }

Json BridgeEventMessage::toMap() const {
  Json map = Json::object();
  map["callId"] = optionalText(callId);
  map["method"] = optionalText(method);
  map["source"] = optionalText(source);
  map["status"] = optionalText(status);
  map["description"] = optionalText(description);
  map["payload"] = optionalText(payload);
  return map;
}

ReportResult BridgeEventMessage::report() const {
  return onCurrent(StatisticType::bridge, StatisticLevel::info, toMap());
}

CommonMessage::CommonMessage(Json content, StatisticType type, StatisticLevel level,
                             std::optional<StatisticPriority> priority)
    : _content(std::move(content)), _type(type), _level(level), _priority(priority) {}

ReportResult CommonMessage::report() const {
  return onCurrent(_type, _level, _content, _priority.value_or(StatisticPriority::anytime));
}

Json ExceptionMessage::toMap() const { return {{"error", json::str(_error)}, {"stack", json::str(_stack)}}; }

Json SocketTrackMessage::toMap() const {
  return {{"url", json::str(_url)}, {"message", json::str(_message)}, {"status", "error"}};
}

Json NetworkTrackMessage::toMap() const {
  Json map = Json::object();
  putText(map, "code", code);
  putText(map, "message", message);
  putText(map, "requestId", requestId);
  map["path"] = json::str(maskPath(path));
  putText(map, "costTime", costTime);
  if (parameters) {
    const Json masked = maskParameters(*parameters);
    map["parameters"] = masked.is_string() ? masked : json::str(dumpText(masked));
  }
  if (headers) {
    map["headers"] = json::str(dumpText(maskHeaders(*headers)));
  }
  putText(map, "stack", stack);
  putText(map, "dataFrom", dataFrom);
  putText(map, "requestTime", requestTime);
  map["responseTime"] = json::str(responseTime);
  return map;
}

NetworkTrackMessage NetworkTrackMessage::successTrack() const {
  NetworkTrackMessage track = *this;
  track.parameters.reset();
  track.headers.reset();
  track.stack.reset();
  return track;
}

Json NetworkTrackMessage::maskHeaders(const Json& headers) {
  if (!headers.is_object()) {
    return headers;
  }
  Json out = Json::object();
  for (auto it = headers.begin(); it != headers.end(); ++it) {
    const QString name = QString::fromStdString(it.key());
    if (secretHeader(name)) {
      const QString value = it.value().is_string() ? json::qstr(it.value()) : dumpText(it.value());
      out[it.key()] = json::str(UserInfo::maskString(value));
    } else {
      out[it.key()] = it.value();
    }
  }
  return out;
}

Json NetworkTrackMessage::maskParameters(const Json& parameters) {
  if (parameters.is_string()) {
    // A body already written as JSON text is masked inside and written back.
    if (std::optional<Json> parsed = json::parse(parameters.get_ref<const std::string&>());
        parsed && (parsed->is_object() || parsed->is_array())) {
      return json::str(dumpText(maskTree(*parsed)));
    }
    return parameters;
  }
  return maskTree(parameters);
}

QString NetworkTrackMessage::maskPath(const QString& url) {
  QUrl parsed(url);
  if (!parsed.hasQuery()) {
    return url;
  }
  QUrlQuery query(parsed);
  auto items = query.queryItems(QUrl::FullyDecoded);
  bool changed = false;
  for (auto& [key, value] : items) {
    if (secretParameter(key)) {
      value = QStringLiteral("****");
      changed = true;
    }
  }
  if (!changed) {
    return url;
  }
  QUrlQuery masked;
  masked.setQueryItems(items);
  parsed.setQuery(masked);
  return parsed.toString();
}

void StatisticsManager4Exception::reportException(StatisticsManager* manager, const QString& error,
                                                  const QString& stack) noexcept {
  try {
    onManager(manager, StatisticType::exception, StatisticLevel::error, ExceptionMessage(error, stack).toMap());
  } catch (...) {
    QORVLog::debug(QStringLiteral("statistics: an exception record could not be built"));
  }
}

ReportResult StatisticsManager4Event::reportEvent(StatisticsManager* manager, const QString& name) noexcept {
  if (manager == nullptr) {
    const QString text = QString::fromUtf16(kNotInitialised);
    QORVLog::debug(text);
    return text;
  }
  try {
    dispatch(*manager, StatisticType::event, StatisticLevel::info, EventMessage(name).toMap(),
             StatisticPriority::anytime);
  } catch (...) {
    QORVLog::debug(QStringLiteral("statistics: an event record could not be built"));
  }
  return {};
}

void StatisticsManager4Socket::reportSocketException(StatisticsManager* manager, const QString& message,
                                                     const QString& url) noexcept {
  try {
    onManager(manager, StatisticType::socket, StatisticLevel::error, SocketTrackMessage(url, message).toMap());
  } catch (...) {
    QORVLog::debug(QStringLiteral("statistics: a socket record could not be built"));
  }
}

void StatisticsManager4Network::reportNetwork(StatisticsManager* manager, const NetworkTrackMessage& track) noexcept {
  if (manager == nullptr) {
    return;  // success tracks are dropped silently
  }
  try {
    dispatch(*manager, StatisticType::network, StatisticLevel::info, track.successTrack().toMap(),
             StatisticPriority::anytime);
  } catch (...) {
  }
}

void StatisticsManager4Network::reportNetworkException(StatisticsManager* manager,
                                                       const NetworkTrackMessage& track) noexcept {
  try {
    onManager(manager, StatisticType::network, StatisticLevel::warning, track.toMap());
  } catch (...) {
    QORVLog::debug(QStringLiteral("statistics: a network record could not be built"));
  }
}

}  // namespace qorvi::statistic
