#include "app/module/utils/kline/kline_setting_builder.h"

#include "app/core/profile/kline_setting_preference.h"
#include "app/providers/l10n/l10n_provider.h"

#include <QVBoxLayout>

namespace qorvi::module::kline {

using profile::KLineSettingModel;
using profile::KLineSettingPreference;

KLineSettingBuilder::KLineSettingBuilder(Builder builder, QWidget* parent)
    : QWidget(parent), _builder(std::move(builder)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (KLineSettingPreference* handle = KLineSettingPreference::shared()) {
    connectHandle(handle);
  } else {
    rebuild();
  }
  // A later attach (the engine's start-up, or a new store) takes over.
  connect(&KLineSettingPreference::attachments(), &profile::KLineSettingAttachments::attached, this,
          [this] { connectHandle(KLineSettingPreference::shared()); });
  // The content's texts are read when it is built.
  connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, this, [this] { rebuild(); });
}

KLineSettingPreference* KLineSettingBuilder::preference() const { return _preference.data(); }

void KLineSettingBuilder::connectHandle(KLineSettingPreference* preference) {
  if (preference == nullptr) return;
  _preference = preference;
  _settings = preference->value();
  rebuild();
  bool first = true;
  _subscription = preference->stream().listen([this, first](const KLineSettingModel& next) mutable {
    // The replayed current value was built above.
    if (std::exchange(first, false) && next == _settings) return;
    if (next == _settings) return;
    _settings = next;
    rebuild();
  });
}

void KLineSettingBuilder::rebuild() {
  if (_content) {
    layout()->removeWidget(_content);
    _content->hide();
    _content->deleteLater();
  }
  _content = _builder ? _builder(this, _settings, _preference.data()) : nullptr;
  if (_content) layout()->addWidget(_content);
}

}  // namespace qorvi::module::kline
