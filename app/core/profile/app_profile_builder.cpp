#include "app/core/profile/app_profile_builder.h"

#include "app/core/profile/app_profile_preference.h"

#include <QVBoxLayout>

namespace qorvi::profile {

AppProfileBuilder::AppProfileBuilder(Builder builder, Equal equal, QWidget* parent)
    : QWidget(parent), _builder(std::move(builder)), _equal(std::move(equal)) {
  if (!_equal) _equal = [](const AppProfile& a, const AppProfile& b) { return a == b; };
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (AppProfilePreference* handle = AppProfilePreference::shared()) {
    connectHandle(handle);
  } else {
    rebuild();
    connect(&AppProfilePreference::attachments(), &AppProfileAttachments::attached, this,
            [this] { connectHandle(AppProfilePreference::shared()); });
  }
}

void AppProfileBuilder::connectHandle(AppProfilePreference* preference) {
  if (preference == nullptr) return;
  _preference = preference;
  _profile = preference->value();
  rebuild();
  bool first = true;
  _subscription = preference->stream().listen([this, first](const AppProfile& next) mutable {
    // The replayed current value was built above.
    if (std::exchange(first, false) && next == _profile) return;
    if (_equal(_profile, next)) return;
    _profile = next;
    rebuild();
  });
}

void AppProfileBuilder::rebuild() {
  if (_content) {
    layout()->removeWidget(_content);
    _content->hide();
    _content->deleteLater();
  }
  _content = _builder ? _builder(this, _profile, _preference.data()) : nullptr;
  if (_content) layout()->addWidget(_content);
}

}  // namespace qorvi::profile
