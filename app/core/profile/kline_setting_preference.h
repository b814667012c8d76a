// The stored chart settings as a preference handle: the value last loaded
// (readable at once), a setter that does not wait for the file, and a stream
// that starts with the current record, replays the latest to later listeners
// and skips a record equal to the one before. Writes of other windows arrive
// too. A stored text that does not decode reads as the default record: the
// failure is logged once and the text stays as it is until the next write.
#pragma once

#include "app/core/profile/kline_setting_model.h"
#include "streams/replay_latest_subject.h"
#include "streams/subscription.h"

#include <QObject>
#include <memory>

namespace qorvi::storage {
class Preferences;
}

namespace qorvi::profile {

// Tells the engine's builders and pads that the handle has become available.
class KLineSettingAttachments final : public QObject {
  Q_OBJECT

Q_SIGNALS:
  void attached();
};

class KLineSettingPreference final : public QObject {
  Q_OBJECT

public:
  inline static const QString kKey = QStringLiteral("quotes.klineSetting");

  explicit KLineSettingPreference(std::shared_ptr<storage::Preferences> preferences, QObject* parent = nullptr);
  ~KLineSettingPreference() override;

  // The engine's handle once the start-up attached the preferences; null before.
  [[nodiscard]] static KLineSettingPreference* shared();
  static void attach(std::shared_ptr<storage::Preferences> preferences);
  static void detach();
  [[nodiscard]] static KLineSettingAttachments& attachments();
  // For readers that cannot wait: the handle's value, the default record
  // while there is no handle.
  [[nodiscard]] static KLineSettingModel lastValue();

  // The record last loaded or written (a read of the store happens only when
  // it changes).
  [[nodiscard]] const KLineSettingModel& value() const { return _current; }
  // Keeps `settings` and stores its JSON text; the file write does not hold
  // up the caller. False when there is no store to keep it in.
  bool setValue(const KLineSettingModel& settings);
  [[nodiscard]] streams::Stream<KLineSettingModel> stream() const { return _values.stream(); }

private:
  KLineSettingModel load(const std::optional<QString>& text);
  void apply(const KLineSettingModel& settings);

  std::shared_ptr<storage::Preferences> _preferences;
  KLineSettingModel _current;
  streams::ReplayLatestSubject<KLineSettingModel> _values;
  streams::Subscription _watch;
  // The last text that failed to decode: a damaged setting is logged once.
  std::optional<QString> _reported;
};

}  // namespace qorvi::profile
