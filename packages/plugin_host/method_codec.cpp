#include "plugin_host/method_codec.h"

#include <QtEndian>

namespace qorvi::host {

MethodReply MethodReply::success(json value) {
  MethodReply r;
  r.kind = Kind::Success;
  r.value = std::move(value);
  return r;
}

MethodReply MethodReply::successPayload(QByteArray payload) {
  MethodReply r;
  r.kind = Kind::Success;
  r.payload = std::move(payload);
  return r;
}

MethodReply MethodReply::error(QString code, QString message, json details) {
  MethodReply r;
  r.kind = Kind::Error;
  r.code = std::move(code);
  r.message = std::move(message);
  r.details = std::move(details);
  return r;
}

MethodReply MethodReply::notImplemented() { return MethodReply{}; }

namespace codec {

namespace {

constexpr char kAttached = '\0';
constexpr qsizetype kLengthSize = 4;

std::optional<MethodCall> callFromJson(const json& j) {
  if (!j.is_object()) {
    return std::nullopt;
  }
  auto m = j.find("method");
  if (m == j.end() || !m->is_string()) {
    return std::nullopt;
  }
  MethodCall call;
  call.method = QString::fromStdString(m->get<std::string>());
  if (auto a = j.find("args"); a != j.end()) {
    call.arguments = *a;
  }
  return call;
}

}  // namespace

QByteArray dump(const json& value) {
  // nlohmann writes non-finite numbers as null already; replace invalid UTF-8
  // instead of throwing so a bad string from a plug-in cannot kill the engine.
  const std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QByteArray encodeCall(MethodCall call) {
  json j = json::object();
  j["method"] = call.method.toStdString();
  j["args"] = std::move(call.arguments);
  const QByteArray text = dump(j);
  if (call.payload.isEmpty()) {
    return text;
  }
  QByteArray bytes = std::move(call.payload);
  char length[kLengthSize];
  qToBigEndian(static_cast<quint32>(text.size()), length);
  bytes.reserve(bytes.size() + text.size() + kLengthSize + 1);
  bytes.append(text);
  bytes.append(length, kLengthSize);
  bytes.append(kAttached);
  return bytes;
}

std::optional<MethodCall> decodeCall(QByteArray bytes) {
  if (!bytes.endsWith(kAttached)) {
    return callFromJson(json::parse(bytes.begin(), bytes.end(), nullptr, false));
  }
  if (bytes.size() < 1 + kLengthSize) {
    return std::nullopt;
  }
  const qsizetype textEnd = bytes.size() - 1 - kLengthSize;
  const quint32 length = qFromBigEndian<quint32>(bytes.constData() + textEnd);
  if (static_cast<quint64>(length) > static_cast<quint64>(textEnd)) {
    return std::nullopt;
  }
  const qsizetype textStart = textEnd - static_cast<qsizetype>(length);
  const char* text = bytes.constData() + textStart;
  std::optional<MethodCall> call = callFromJson(json::parse(text, text + length, nullptr, false));
  if (call) {
    bytes.truncate(textStart);
    call->payload = std::move(bytes);
  }
  return call;
}

QByteArray encodeReply(MethodReply reply) {
  switch (reply.kind) {
    case MethodReply::Kind::Success:
      if (!reply.payload.isEmpty()) {
        QByteArray bytes = std::move(reply.payload);
        bytes.append(kAttached);
        return bytes;
      }
      return dump(json::array({std::move(reply.value)}));
    case MethodReply::Kind::Error:
      return dump(json::array({reply.code.toStdString(), reply.message.toStdString(), std::move(reply.details)}));
    case MethodReply::Kind::NotImplemented:
      break;
  }
  return {};
}

MethodReply decodeReply(std::optional<QByteArray> bytes) {
  if (!bytes || bytes->isEmpty()) {
    return MethodReply::notImplemented();
  }
  if (bytes->endsWith(kAttached)) {
    bytes->chop(1);
    return MethodReply::successPayload(std::move(*bytes));
  }
  json j = json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (j.is_array() && j.size() == 1) {
    return MethodReply::success(std::move(j[0]));
  }
  if (j.is_array() && j.size() == 3 && j[0].is_string()) {
    return MethodReply::error(QString::fromStdString(j[0].get<std::string>()),
                              j[1].is_string() ? QString::fromStdString(j[1].get<std::string>()) : QString(),
                              std::move(j[2]));
  }
  return MethodReply::error(QStringLiteral("invalid_reply"), QStringLiteral("Undecodable reply envelope"));
}

}  // namespace codec
}  // namespace qorvi::host
