// The client of the platform's biometric check (fingerprint or face) on the
// channel "biometric_auth". The platform side decides how the check is done;
// this side only reads its answers.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

namespace qorvi::host {
class BinaryMessenger;
class MethodChannel;
}  // namespace qorvi::host

namespace qorvi::biometric {

// 1 and 5: usable; 2: nothing enrolled; anything else: not available.
struct BiometricStatus {
  int status = 0;
};

struct AuthenticateResult {
  bool isSuccess = false;
  std::optional<QString> token;
  std::optional<int> errorCode;
  std::optional<QString> errorMessage;
};

enum class BiometryType { touchId, faceId, none };

// "BiometryType.touchId", "BiometryType.faceId", "BiometryType.none".
[[nodiscard]] QString toString(BiometryType type);

// A channel call that failed or answered the wrong kind of value.
class BiometricChannelError final : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The raw channel, replaceable in tests.
class BiometricAuthPlatform {
public:
  virtual ~BiometricAuthPlatform() = default;
  // Throws BiometricChannelError when the call fails.
  [[nodiscard]] virtual QCoro::Task<int> canCheckBiometrics() = 0;
  [[nodiscard]] virtual QCoro::Task<int> getBiometryType() = 0;
  // The answer map; throws BiometricChannelError when the call fails.
  [[nodiscard]] virtual QCoro::Task<std::optional<AuthenticateResult>> authenticate(QString title,
                                                                                    QString cancelButtonTitle) = 0;

  // The channel on the engine's default messenger, made at first use.
  [[nodiscard]] static BiometricAuthPlatform& instance();
  static void setInstance(std::unique_ptr<BiometricAuthPlatform> platform);
};

class MethodChannelBiometricAuth final : public BiometricAuthPlatform {
public:
  explicit MethodChannelBiometricAuth(host::BinaryMessenger& messenger);
  ~MethodChannelBiometricAuth() override;

  QCoro::Task<int> canCheckBiometrics() override;
  QCoro::Task<int> getBiometryType() override;
  QCoro::Task<std::optional<AuthenticateResult>> authenticate(QString title, QString cancelButtonTitle) override;

private:
  std::unique_ptr<host::MethodChannel> _channel;
};

class BiometricAuth final {
public:
  BiometricAuth() = delete;

  // Fails (BiometricChannelError) when the channel fails.
  static QCoro::Task<BiometricStatus> canCheckBiometrics();
  // Never fails: no answer or a failed call is a failure carrying `failureMessage`.
  static QCoro::Task<AuthenticateResult> authenticate(QString failureMessage, QString cancelButtonTitle, QString title);
  // 1 touchId, 2 faceId, anything else none; fails when the channel fails.
  static QCoro::Task<BiometryType> getBiometryType();
  // The desktop cannot tell; never asks the channel.
  static QCoro::Task<bool> isBiometricChange() { co_return false; }
};

}  // namespace qorvi::biometric
