#include "app/module/_main/pages/settings/settings_rows.h"

#include "app/config/statistic/click_events.h"
#include "app/core/controller/app_controller.h"
#include "app/core/storage/app_storage.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/switch/qorv_switch.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/tab_settings_style.h"
#include "async/spawn.h"
#include "storage/preferences.h"

#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::main2 {

namespace {

std::shared_ptr<storage::Preferences> wakePreferences() {
  auto opened = core::AppStorage::instance().preferences();
  if (!opened) return nullptr;
  return *opened;
}

}  // namespace

SettingsRow::SettingsRow(bool chevron, QWidget* parent) : QWidget(parent), _chevron(chevron) {
  setFixedHeight(theme::TabSettingsStyle().rowHeight);
  setCursor(Qt::PointingHandCursor);
  theme::AppTheme::repaintOnChange(this);
}

QSize SettingsRow::sizeHint() const { return {375, theme::TabSettingsStyle().rowHeight}; }

void SettingsRow::paintEvent(QPaintEvent*) {
  const theme::TabSettingsStyle st = theme::tabSettingsStyle(this);
  QPainter p(this);
  p.fillRect(rect(), st.rowBg);
  QRect inner = rect().adjusted(st.rowPaddingX, 0, -st.rowPaddingX, 0);
  if (_chevron) {
    const QRectF glyph(inner.right() + 1 - st.chevronPixelSize, inner.top(), st.chevronPixelSize, inner.height());
    theme::paintIconGlyph(p, glyph, theme::glyph::forward, st.chevronPixelSize, st.chevronFg);
    inner.setRight(int(glyph.left()) - 1);
  }
  QFont font = p.font();
  font.setPixelSize(st.titlePixelSize);
  p.setFont(font);
  p.setPen(st.titleFg);
  p.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(font).elidedText(title(), Qt::ElideRight, inner.width()));
}

void SettingsRow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) press();
}

ScreenLightWidget::ScreenLightWidget(QWidget* parent) : SettingsRow(false, parent) {
  setObjectName(QStringLiteral("screenLightWidget"));
  // The stored choice, so the switch says what was last set.
  if (const std::shared_ptr<storage::Preferences> prefs = wakePreferences()) {
    _value = prefs->getBool(kPreferenceKey).value_or(false);
  }
  _switch = new ui::QORVSwitch(_value, [this](bool v) { change(v); }, this);
}

QString ScreenLightWidget::title() const { return l10n::L10n::of(this).mineTab_screen_on(); }

void ScreenLightWidget::change(bool value) {
  _value = value;
  _switch->setValue(value);
  if (const std::shared_ptr<storage::Preferences> prefs = wakePreferences()) {
    prefs->setBoolLater(kPreferenceKey, value);
  } else {
    app_core::QORVLog::warning(QStringLiteral("settings: no preferences to keep setting.wake"));
  }
}

void ScreenLightWidget::press() {
  (void)config::statistic::ClickEvents::screenAlwaysAwake().report();
  change(!_value);
}

void ScreenLightWidget::resizeEvent(QResizeEvent*) {
  const theme::TabSettingsStyle st;
  const QSize s = _switch->sizeHint();
  _switch->setGeometry(width() - st.rowPaddingX - s.width(), (height() - s.height()) / 2, s.width(), s.height());
}

AboutUsWidget::AboutUsWidget(QWidget* parent) : SettingsRow(true, parent) {
  setObjectName(QStringLiteral("aboutUsWidget"));
}

QString AboutUsWidget::title() const { return l10n::L10n::of(this).mineTab_about_us(); }

void AboutUsWidget::press() {
  (void)config::statistic::ClickEvents::aboutUs().report();
  if (auto* app = controller::AppController::instance()) async::spawn(app->push(kRoute));
}

SettingsDivider::SettingsDivider(QWidget* parent) : QWidget(parent) {
  setFixedHeight(theme::TabSettingsStyle().dividerHeight);
  theme::AppTheme::repaintOnChange(this);
}

void SettingsDivider::paintEvent(QPaintEvent*) {
  const theme::TabSettingsStyle st = theme::tabSettingsStyle(this);
  QPainter p(this);
  p.fillRect(rect(), st.rowBg);
  p.fillRect(rect().adjusted(st.dividerIndent, 0, 0, 0), st.divider);
}

}  // namespace qorvi::module::main2
