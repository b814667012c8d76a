#include "plugin_host/method_codec.h"

namespace qorvi::host {

MethodReply MethodReply::success(json value) {
  MethodReply r;
  r.kind = Kind::Success;
  r.value = std::move(value);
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

QByteArray dump(const json& value) {
  // nlohmann writes non-finite numbers as null already; replace invalid UTF-8
  // instead of throwing so a bad string from a plug-in cannot kill the engine.
  const std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QByteArray encodeCall(const MethodCall& call) {
  json j = json::object();
  j["method"] = call.method.toStdString();
  j["args"] = call.arguments;
  return dump(j);
}

std::optional<MethodCall> decodeCall(const QByteArray& bytes) {
  json j = json::parse(bytes.begin(), bytes.end(), nullptr, false);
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

QByteArray encodeReply(const MethodReply& reply) {
  switch (reply.kind) {
    case MethodReply::Kind::Success:
      return dump(json::array({reply.value}));
    case MethodReply::Kind::Error:
      return dump(json::array({reply.code.toStdString(), reply.message.toStdString(), reply.details}));
    case MethodReply::Kind::NotImplemented:
      break;
  }
  return {};
}

MethodReply decodeReply(const std::optional<QByteArray>& bytes) {
  if (!bytes || bytes->isEmpty()) {
    return MethodReply::notImplemented();
  }
  json j = json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (j.is_array() && j.size() == 1) {
    return MethodReply::success(j[0]);
  }
  if (j.is_array() && j.size() == 3 && j[0].is_string()) {
    return MethodReply::error(QString::fromStdString(j[0].get<std::string>()),
                              j[1].is_string() ? QString::fromStdString(j[1].get<std::string>()) : QString(),
                              j[2]);
  }
  return MethodReply::error(QStringLiteral("invalid_reply"), QStringLiteral("Undecodable reply envelope"));
}

}  // namespace codec
}  // namespace qorvi::host
