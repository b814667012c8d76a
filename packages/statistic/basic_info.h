// The envelope every usage record shares: application, computer, view,
// network, user, session, theme and language, when, what kind, how serious,
// and the message's own detail with its content hash.
#pragma once

#include "native_bridge/connectivity_type.h"
#include "statistic/message.h"
#include "statistic/statistic_type.h"
#include "statistic/user_info.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace qorvi::clock {
class Clock;
}  // namespace qorvi::clock

namespace qorvi::native_bridge {
class DevicePlatform;
}  // namespace qorvi::native_bridge

namespace qorvi::statistic {

// The facts of the package and the computer: asked once per engine.
struct DeviceFacts {
  QString packageName;
  QString buildNumber;
  QString appVersion;
  QString manufacturer;  // the computer's name
  QString model;
  QString osVersion;
  std::optional<QString> device;  // the machine's identifier, when there is one
};

// The window's view in physical pixels.
struct ViewMetrics {
  double width = 0;
  double height = 0;
  double devicePixelRatio = 1;
};

// The three record providers given to the manager's init; any may be empty.
struct RecordProviders {
  std::function<std::optional<UserInfo>()> geneUser;
  std::function<std::optional<RuntimeInfo>()> geneRuntime;
  std::function<void()> geneOthers;  // called, contributes nothing
};

// Where an engine's envelopes take their facts from. Packages do not include
// the application: the composition root hands in the view, the network type
// and the providers.
class RecordContext final {
public:
  [[nodiscard]] static RecordContext& shared();

  // Reads the package and computer facts from the platform once; later calls
  // answer at once. A failing platform query fails this call only (the next
  // call asks again).
  QCoro::Task<bool> loadFacts();
  // Facts known from elsewhere; nothing makes the next record read them again.
  void setFacts(std::optional<DeviceFacts> facts);
  [[nodiscard]] const std::optional<DeviceFacts>& facts() const noexcept { return _facts; }
  void setPlatform(std::shared_ptr<native_bridge::DevicePlatform> platform);

  void setViewMetrics(std::function<ViewMetrics()> metrics);
  void setNetworkType(std::function<QString()> networkType);
  void setProviders(RecordProviders providers);
  void setClock(const clock::Clock* clock);  // null: the system clock

  [[nodiscard]] ViewMetrics viewMetrics() const;
  [[nodiscard]] QString networkType() const;
  [[nodiscard]] const RecordProviders& providers() const noexcept { return _providers; }
  [[nodiscard]] const clock::Clock& clock() const;

private:
  RecordContext() = default;
  std::optional<DeviceFacts> _facts;
  std::shared_ptr<native_bridge::DevicePlatform> _platform;
  std::function<ViewMetrics()> _viewMetrics;
  std::function<QString()> _networkType;
  RecordProviders _providers;
  const clock::Clock* _clock = nullptr;
};

class BasicInfo final {
public:
  // Gathers the envelope of one record. Fails (nothing) only when the device
  // facts were never read and cannot be read now.
  [[nodiscard]] static QCoro::Task<std::optional<BasicInfo>> gene(QString env, StatisticType type, StatisticLevel level,
                                                                  const Message& message) {
    return geneDetail(std::move(env), type, level, message.toMap());
  }
  [[nodiscard]] static QCoro::Task<std::optional<BasicInfo>> geneDetail(QString env, StatisticType type,
                                                                        StatisticLevel level, Json detail);
  // The same from facts already read: no platform call, used on every record
  // once the facts are known.
  [[nodiscard]] static BasicInfo geneWith(const DeviceFacts& facts, QString env, StatisticType type,
                                          StatisticLevel level, const Message& message);

  // Keys in the collector's order; user and runtime keys only when their
  // provider answers.
  [[nodiscard]] Json toMap() const;

  // MD5 (32 lower-case hex digits) of the detail's entries sorted by key, each
  // "key=value" with the value's plain text, joined by "&amp;" — the
  // collector compares these, separator included.
  [[nodiscard]] static QString getMd5(const Json& detail);
  [[nodiscard]] static QString getMd5(const Message& message) { return getMd5(message.toMap()); }

  [[nodiscard]] static QCoro::Task<std::optional<DeviceFacts>> getDeviceInfo(native_bridge::DevicePlatform& platform);
  // "[wifi, ethernet]": the names of the active connection kinds.
  [[nodiscard]] static QString getNetworkType(const native_bridge::ReachabilityReport& report);

  // "linux" on this build, "macos" on a macOS build.
  [[nodiscard]] static QString osName();

private:
  static BasicInfo build(const DeviceFacts& facts, QString env, StatisticType type, StatisticLevel level, Json detail);

  DeviceFacts _facts;
  ViewMetrics _view;
  QString _networkType;
  qint64 _timestampUs = 0;
  QString _time;
  QString _thread;
  QString _env;
  StatisticType _type = StatisticType::unknown;
  StatisticLevel _level = StatisticLevel::info;
  Json _detail;
  RecordProviders _providers;
};

}  // namespace qorvi::statistic
