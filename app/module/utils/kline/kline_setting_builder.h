// Rebuilds a part of a screen whenever the stored chart settings change. Until
// the engine's handle exists the builder gets the default record and no
// handle; then the handle's value and every distinct change after it. A
// change of language rebuilds it too: the content reads its texts when built.
#pragma once

#include "app/core/profile/kline_setting_model.h"
#include "streams/subscription.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace qorvi::profile {
class KLineSettingPreference;
}

namespace qorvi::module::kline {

class KLineSettingBuilder final : public QWidget {
  Q_OBJECT

public:
  // Makes the content for a record; `preference` is null until available.
  using Builder = std::function<QWidget*(QWidget* parent, const profile::KLineSettingModel& settings,
                                         profile::KLineSettingPreference* preference)>;

  explicit KLineSettingBuilder(Builder builder, QWidget* parent = nullptr);

  [[nodiscard]] QWidget* content() const { return _content; }
  [[nodiscard]] const profile::KLineSettingModel& settings() const { return _settings; }
  [[nodiscard]] profile::KLineSettingPreference* preference() const;

private:
  void connectHandle(profile::KLineSettingPreference* preference);
  void rebuild();

  Builder _builder;
  profile::KLineSettingModel _settings;
  QPointer<profile::KLineSettingPreference> _preference;
  QPointer<QWidget> _content;
  streams::Subscription _subscription;
};

}  // namespace qorvi::module::kline
