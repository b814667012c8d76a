#include "biometric_auth/biometric_auth.h"

#include "plugin_host/default_messenger.h"
#include "plugin_host/method_channel.h"

namespace qorvi::biometric {

namespace {

std::unique_ptr<BiometricAuthPlatform>& slot() {
  static std::unique_ptr<BiometricAuthPlatform> platform;
  return platform;
}

QString describe(const host::MethodReply& reply, const QString& method) {
  if (reply.kind == host::MethodReply::Kind::NotImplemented) {
    return QStringLiteral("biometric_auth: %1 not implemented").arg(method);
  }
  return QStringLiteral("biometric_auth: %1 failed: %2 %3").arg(method, reply.code, reply.message);
}

QCoro::Task<int> askInteger(host::MethodChannel& channel, QString method) {
  QCoro::Task<host::MethodReply> asked = channel.invoke(method);
  const host::MethodReply reply = co_await std::move(asked);
  if (!reply.isSuccess()) {
    throw BiometricChannelError(describe(reply, method).toStdString());
  }
  if (!reply.value.is_number_integer()) {
    throw BiometricChannelError(QStringLiteral("biometric_auth: %1 answered no integer").arg(method).toStdString());
  }
  co_return reply.value.get<int>();
}

template <class T>
std::optional<T> member(const host::json& map, const char* key) {
  const auto it = map.find(key);
  if (it == map.end() || it->is_null()) {
    return std::nullopt;
  }
  return it->get<T>();  // a wrong kind throws and counts as a failed call
}

}  // namespace

BiometricAuthPlatform& BiometricAuthPlatform::instance() {
  if (!slot()) {
    host::BinaryMessenger* messenger = host::defaultMessenger();
    if (messenger == nullptr) {
      throw BiometricChannelError("biometric_auth used before the engine's messenger exists");
    }
    slot() = std::make_unique<MethodChannelBiometricAuth>(*messenger);
  }
  return *slot();
}

void BiometricAuthPlatform::setInstance(std::unique_ptr<BiometricAuthPlatform> platform) {
  slot() = std::move(platform);
}

MethodChannelBiometricAuth::MethodChannelBiometricAuth(host::BinaryMessenger& messenger)
    : _channel(std::make_unique<host::MethodChannel>(messenger, QStringLiteral("biometric_auth"))) {}

MethodChannelBiometricAuth::~MethodChannelBiometricAuth() = default;

QCoro::Task<int> MethodChannelBiometricAuth::canCheckBiometrics() {
  return askInteger(*_channel, QStringLiteral("canCheckBiometrics"));
}

QString toString(BiometryType type) {
  switch (type) {
    case BiometryType::touchId: return QStringLiteral("BiometryType.touchId");
    case BiometryType::faceId: return QStringLiteral("BiometryType.faceId");
    case BiometryType::none: break;
  }
  return QStringLiteral("BiometryType.none");
}

QCoro::Task<int> MethodChannelBiometricAuth::getBiometryType() {
  return askInteger(*_channel, QStringLiteral("getBiometryType"));
}

QCoro::Task<std::optional<AuthenticateResult>> MethodChannelBiometricAuth::authenticate(QString title,
                                                                                         QString cancelButtonTitle) {
  const QString method = QStringLiteral("authenticate");
  host::json arguments = {{"title", title.toStdString()},
                          {"subTitle", " "},
                          {"cancelButtonTitle", cancelButtonTitle.toStdString()}};
  QCoro::Task<host::MethodReply> asked = _channel->invoke(method, std::move(arguments));
  const host::MethodReply reply = co_await std::move(asked);
  if (!reply.isSuccess()) {
    throw BiometricChannelError(describe(reply, method).toStdString());
  }
  if (reply.value.is_null()) {
    co_return std::nullopt;
  }
  if (!reply.value.is_object()) {
    throw BiometricChannelError("biometric_auth: authenticate answered no map");
  }
  const host::json& map = reply.value;
  AuthenticateResult result;
  result.isSuccess = member<bool>(map, "isSuccess").value_or(false);
  if (auto token = member<std::string>(map, "token")) result.token = QString::fromStdString(*token);
  result.errorCode = member<int>(map, "errorCode");
  if (auto message = member<std::string>(map, "errorMessage")) result.errorMessage = QString::fromStdString(*message);
  co_return result;
}

QCoro::Task<BiometricStatus> BiometricAuth::canCheckBiometrics() {
  QCoro::Task<int> asked = BiometricAuthPlatform::instance().canCheckBiometrics();
  const int status = co_await std::move(asked);
  co_return BiometricStatus{status};
}

QCoro::Task<AuthenticateResult> BiometricAuth::authenticate(QString failureMessage, QString cancelButtonTitle,
                                                            QString title) {
  AuthenticateResult failed;
  failed.errorMessage = failureMessage;
  try {
    QCoro::Task<std::optional<AuthenticateResult>> asked =
        BiometricAuthPlatform::instance().authenticate(std::move(title), std::move(cancelButtonTitle));
    std::optional<AuthenticateResult> answer = co_await std::move(asked);
    co_return answer ? *answer : failed;
  } catch (...) {
    co_return failed;
  }
}

QCoro::Task<BiometryType> BiometricAuth::getBiometryType() {
  QCoro::Task<int> asked = BiometricAuthPlatform::instance().getBiometryType();
  const int type = co_await std::move(asked);
  co_return type == 1 ? BiometryType::touchId : type == 2 ? BiometryType::faceId : BiometryType::none;
}

}  // namespace qorvi::biometric
