#include "app/providers/message_notification/msg_model.h"

#include "clock/clock.h"
#include "app/core/utils/formatter/date_formatter.h"

namespace qorvi::providers {

namespace {

using core::FormatException;

constexpr const char* kTypeNames[] = {"unknown",
                                      "system_notification",
                                      "account_notification",
                                      "popularized_notification",
                                      "config_notification",
                                      "document_notification"};

// The text form of a JSON value: a text as it is, a number in decimal.
QString textForm(const Json& value) {
  if (value.is_string()) {
    return QString::fromStdString(value.get<std::string>());
  }
  if (value.is_null()) {
    return QStringLiteral("null");
  }
  return QString::fromStdString(json::dump(value));
}

std::optional<QString> optionalText(const Json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || it->is_null()) {
    return std::nullopt;
  }
  if (!it->is_string()) {
    throw FormatException(QStringLiteral("\"%1\" is not a text").arg(QLatin1String(key)));
  }
  return QString::fromStdString(it->get<std::string>());
}

}  // namespace

MsgType msgTypeFromString(const std::optional<QString>& text) {
  if (!text) {
    return MsgType::unknown;
  }
  if (*text == QLatin1String("ALLOTMENT") || *text == QLatin1String("NOTIFICATION")) {
    return MsgType::account_notification;
  }
  for (int i = 1; i < 6; ++i) {
    if (*text == QLatin1String(kTypeNames[i])) {
      return static_cast<MsgType>(i);
    }
  }
  return MsgType::unknown;
}

QString msgTypeName(MsgType type) {
  return QStringLiteral("MsgType.") + QLatin1String(kTypeNames[static_cast<int>(type)]);
}

MsgModel MsgModel::fromJson(const Json& json) {
  if (!json.is_object()) {
    throw FormatException(QStringLiteral("a message is not a JSON object"));
  }
  const auto time = json.find("time");
  if (time == json.end() || !(time->is_number_integer() || time->is_number_unsigned())) {
    throw FormatException(QStringLiteral("\"time\" is missing or not an integer"));
  }
  MsgModel m;
  m.time = QDateTime::fromMSecsSinceEpoch(time->get<qint64>());
  const auto id = json.find("id");
  m.id = id == json.end() ? QStringLiteral("null") : textForm(*id);
  m.type = msgTypeFromString(optionalText(json, "type"));
  m.title = optionalText(json, "title");
  m.content = optionalText(json, "content");
  m.url = optionalText(json, "url");
  if (const auto extras = json.find("extras"); extras != json.end() && !extras->is_null()) {
    if (!extras->is_object()) {
      throw FormatException(QStringLiteral("\"extras\" is not a map"));
    }
    m.extras = *extras;
  }
  return m;
}

MsgModel MsgModel::fromText(const QString& text) {
  const std::optional<Json> parsed = json::parse(text.toUtf8());
  if (!parsed) {
    throw FormatException(QStringLiteral("the message is not JSON"));
  }
  return fromJson(*parsed);
}

MsgModel MsgModel::placeholder() {
  MsgModel m;
  m.time = clock::defaultClock().nowUtc().toLocalTime();
  m.id = QStringLiteral("-1");
  return m;
}

MsgModel MsgModel::copyWith() const {
  MsgModel m = *this;
  m.bannerVisible = false;
  return m;
}

RevokeMessage RevokeMessage::fromJson(const Json& json) {
  RevokeMessage r;
  if (const auto ids = json.find("ids"); ids != json.end() && ids->is_array()) {
    for (const Json& e : *ids) {
      const QString id = e.is_null() ? QString() : (e.is_string() ? QString::fromStdString(e.get<std::string>())
                                                                   : QString::fromStdString(json::dump(e)));
      if (!id.isEmpty()) {
        r.ids << id;
      }
    }
  }
  r.messageCode = optionalText(json, "messageCode");
  return r;
}

RevokeMessage RevokeMessage::fromText(const QString& text) {
  const std::optional<Json> parsed = json::parse(text.toUtf8());
  if (!parsed || !parsed->is_object()) {
    return {};
  }
  try {
    return fromJson(*parsed);
  } catch (const FormatException&) {
    return {};
  }
}

QString RevokeMessage::toString() const {
  return QStringLiteral("RevokeMessage(ids: [") + ids.join(QStringLiteral(", ")) + QStringLiteral("], messageCode: ") +
         messageCode.value_or(QStringLiteral("null")) + u')';
}

}  // namespace qorvi::providers
