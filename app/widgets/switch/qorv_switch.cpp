#include "app/widgets/switch/qorv_switch.h"

#include "app/widgets/switch/qorv_cupertino_switch.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <cmath>

namespace qorvi::ui {

namespace {
const theme::SwitchStyle& switchStyle(const QWidget* w) { return theme::AppTheme::of(w).styles().switchControl; }
}  // namespace

QORVSwitch::QORVSwitch(bool value, std::function<void(bool)> onChanged, QWidget* parent)
    : QWidget(parent),
      _switch(new QorvCupertinoSwitch({.value = value, .onChanged = std::move(onChanged)}, this)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  const theme::SwitchStyle& s = switchStyle(this);
  _switch->setScale(qreal(s.fitHeight) / s.boxHeight);
  applyTheme();
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { applyTheme(); });
}

bool QORVSwitch::value() const { return _switch->value(); }

void QORVSwitch::setValue(bool value) { _switch->setValue(value); }

QSize QORVSwitch::sizeHint() const {
  const theme::SwitchStyle& s = switchStyle(this);
  return QSize(int(std::ceil(s.boxWidth * s.fitHeight / s.boxHeight)), s.fitHeight);
}

void QORVSwitch::resizeEvent(QResizeEvent*) {
  // Centred in the box, like a fitted child.
  const QSize inner = _switch->sizeHint();
  _switch->setGeometry((width() - inner.width()) / 2, (height() - inner.height()) / 2, inner.width(),
                       inner.height());
}

void QORVSwitch::applyTheme() {
  const theme::SwitchStyle& s = switchStyle(this);
  _switch->setColors(s.activeTrack, s.inactiveTrack);
}

}  // namespace qorvi::ui
