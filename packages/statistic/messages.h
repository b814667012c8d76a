// The other record kinds and the operations that report them. Every report
// operation is fire-and-forget and never throws: without a manager it answers
// the failure "使用前请初始化" and writes one console line; a record whose
// envelope cannot be built is lost with one console line. None of this ever
// reaches the error guard or makes a further record.
#pragma once

#include "expected/expected.h"
#include "statistic/click_event_message.h"
#include "statistic/message.h"
#include "statistic/statistic_type.h"

#include <QString>
#include <optional>

namespace qorvi::statistic {

class StatisticsManager;

// The failure text of a report operation run before the manager exists.
inline constexpr char16_t kNotInitialised[] = u"使用前请初始化";


class BridgeEventMessage final : public Message {
public:
  std::optional<QString> callId;
  std::optional<QString> method;
  std::optional<QString> source;
  std::optional<QString> status;
  std::optional<QString> description;
  std::optional<QString> payload;

  // All six keys, absent values as null.
  [[nodiscard]] Json toMap() const override;
  ReportResult report() const;
};

// A record whose detail, kind, level and priority the sender chose.
class CommonMessage final : public Message {
public:
  CommonMessage(Json content, StatisticType type, StatisticLevel level,
                std::optional<StatisticPriority> priority = std::nullopt);
  [[nodiscard]] Json toMap() const override { return _content; }
  [[nodiscard]] StatisticType type() const noexcept { return _type; }
  [[nodiscard]] StatisticLevel level() const noexcept { return _level; }
  [[nodiscard]] const std::optional<StatisticPriority>& priority() const noexcept { return _priority; }
  ReportResult report() const;

private:
  Json _content;
  StatisticType _type;
  StatisticLevel _level;
  std::optional<StatisticPriority> _priority;
};

class ExceptionMessage final : public Message {
public:
  ExceptionMessage(QString error, QString stack) : _error(std::move(error)), _stack(std::move(stack)) {}
  [[nodiscard]] Json toMap() const override;

private:
  QString _error;
  QString _stack;
};

class SocketTrackMessage final : public Message {
public:
  SocketTrackMessage(QString url, QString message) : _url(std::move(url)), _message(std::move(message)) {}
  // "url", "message" and "status" ("error"), always.
  [[nodiscard]] Json toMap() const override;

private:
  QString _url;
  QString _message;
};

// One HTTP exchange. Parameters and headers are kept as JSON and written as
// JSON text with secrets masked; the path's query is masked the same way.
class NetworkTrackMessage final : public Message {
public:
  std::optional<QString> code;
  std::optional<QString> message;
  std::optional<QString> requestId;
  QString path;
  std::optional<QString> costTime;
  std::optional<Json> parameters;  // failures only
  std::optional<Json> headers;     // failures only: an object of name to value
  std::optional<QString> stack;    // failures only
  std::optional<QString> dataFrom;
  std::optional<QString> requestTime;
  QString responseTime;

  [[nodiscard]] Json toMap() const override;
  // The same exchange without what only a failure track carries.
  [[nodiscard]] NetworkTrackMessage successTrack() const;

  // The masking a failure track applies, usable on their own.
  [[nodiscard]] static Json maskHeaders(const Json& headers);
  [[nodiscard]] static Json maskParameters(const Json& parameters);
  [[nodiscard]] static QString maskPath(const QString& url);
};

struct StatisticsManager4Exception {
  // Never throws; without a manager the record is dropped with one console line.
  static void reportException(StatisticsManager* manager, const QString& error, const QString& stack) noexcept;
};

struct StatisticsManager4Event {
  static ReportResult reportEvent(StatisticsManager* manager, const QString& name) noexcept;
};

struct StatisticsManager4Socket {
  static void reportSocketException(StatisticsManager* manager, const QString& message, const QString& url) noexcept;
};

struct StatisticsManager4Network {
  static void reportNetwork(StatisticsManager* manager, const NetworkTrackMessage& track) noexcept;
  static void reportNetworkException(StatisticsManager* manager, const NetworkTrackMessage& track) noexcept;
};

}  // namespace qorvi::statistic
