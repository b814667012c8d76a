// The stored profile as a preference handle: its current value, a setter, and
// a stream of values that starts with the current one, replays the latest to
// every later listener and skips repeats. Writes of other windows arrive too.
#pragma once

#include "app/core/profile/app_profile.h"
#include "streams/replay_latest_subject.h"
#include "streams/subscription.h"

#include <QObject>
#include <memory>

namespace qorvi::storage {
class Preferences;
}

namespace qorvi::profile {

// Tells the engine's builders that the handle has become available.
class AppProfileAttachments final : public QObject {
  Q_OBJECT

Q_SIGNALS:
  void attached();
};

class AppProfilePreference final : public QObject {
  Q_OBJECT

public:
  inline static const QString kKey = QStringLiteral("quote.appProfile");

  explicit AppProfilePreference(std::shared_ptr<storage::Preferences> preferences, QObject* parent = nullptr);
  ~AppProfilePreference() override;

  // The engine's handle once the start-up attached the preferences; null before.
  [[nodiscard]] static AppProfilePreference* shared();
  static void attach(std::shared_ptr<storage::Preferences> preferences);
  static void detach();
  [[nodiscard]] static AppProfileAttachments& attachments();

  [[nodiscard]] AppProfile value() const;
  // Stores `profile` as JSON text; false when the store refused.
  bool setValue(const AppProfile& profile);
  [[nodiscard]] streams::Stream<AppProfile> stream() const { return _values.stream(); }

private:
  std::shared_ptr<storage::Preferences> _preferences;
  streams::ReplayLatestSubject<AppProfile> _values;
  streams::Subscription _watch;
};

}  // namespace qorvi::profile
