#include "app/module/main/pages/desktop_main_layout/settings/setting_left_menu.h"

#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/controls/redirodoro_glyph.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::main {

namespace {

const theme::SettingsMenuStyle& menuStyleOf(const QWidget* widget) {
  return theme::AppTheme::of(widget).styles().settingsMenu;
}

QString menuLabelOf(const l10n::L10n& l10n, SettingCategory category) {
  switch (category) {
    case SettingCategory::userInfo:
      return l10n.setting_tab_info();
    case SettingCategory::general:
      return l10n.setting_tab_common();
    case SettingCategory::watchlist:
      return l10n.selfTab_optional_market_setting();
    case SettingCategory::proxy:
      return l10n.settings_proxy_setting();
    case SettingCategory::hotkeys:
      return l10n.hotKeySideBar();
    case SettingCategory::contactus:
      return l10n.setting_tab_contact_us();
    case SettingCategory::aboutus:
      return l10n.setting_tab_about_us();
  }
  return {};
}

}  // namespace

SettingLeftMenu::SettingLeftMenu(SettingCategory selected, OnTap onTap, QWidget* parent)
    : QWidget(parent), _selected(selected), _onTap(std::move(onTap)) {
  setObjectName(QStringLiteral("settingLeftMenu"));
  setMouseTracking(true);
  setCursor(Qt::PointingHandCursor);
  setFixedWidth(theme::SettingsMenuStyle().width);
  (void)theme::AppTheme::repaintOnChange(this);
  connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, this, [this] { update(); });
}

void SettingLeftMenu::setSelected(SettingCategory category) {
  if (category == _selected) return;
  _selected = category;
  update();
}

QRect SettingLeftMenu::itemRect(SettingCategory category) const {
  const theme::SettingsMenuStyle& style = menuStyleOf(this);
  return {0, indexOf(category) * style.itemHeight, width() - style.dividerWidth, style.itemHeight};
}

QRect SettingLeftMenu::logoutRect() const {
  const theme::SettingsMenuStyle& style = menuStyleOf(this);
  return {0, height() - style.itemHeight, width() - style.dividerWidth, style.itemHeight};
}

std::vector<SettingLeftItem> SettingLeftMenu::items() const {
  const l10n::L10n& l10n = l10n::L10n::of(this);
  std::vector<SettingLeftItem> list;
  for (int i = 0; i < kSettingCategoryCount; ++i) {
    const SettingCategory category = settingCategoryAt(i);
    list.push_back({category, menuLabelOf(l10n, category), category == _selected});
  }
  return list;
}

std::optional<SettingCategory> SettingLeftMenu::hitTest(const QPoint& point) const {
  for (int i = 0; i < kSettingCategoryCount; ++i) {
    if (itemRect(settingCategoryAt(i)).contains(point)) return settingCategoryAt(i);
  }
  return std::nullopt;
}

QSize SettingLeftMenu::sizeHint() const {
  const theme::SettingsMenuStyle& style = menuStyleOf(this);
  return {style.width, style.itemHeight * (kSettingCategoryCount + 1)};
}

void SettingLeftMenu::paintEvent(QPaintEvent*) {
  const theme::SettingsMenuStyle& style = menuStyleOf(this);
  QPainter painter(this);
  painter.fillRect(rect(), style.panelBg);
  QFont font = painter.font();
  font.setPixelSize(style.fontPixelSize);
  painter.setFont(font);
  for (const SettingLeftItem& item : items()) {
    const QRect box = itemRect(item.category);
    if (item.selected) {
      painter.fillRect(box, style.selectedBg);
    } else if (_hovered == item.category) {
      painter.fillRect(box, style.hoverBg);
    }
    painter.setPen(item.selected ? style.selectedFg : style.itemFg);
    painter.drawText(box.adjusted(style.itemPaddingLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, item.label);
  }
  paintLogout(painter, style);
  painter.fillRect(QRect(width() - style.dividerWidth, 0, style.dividerWidth, height()), style.divider);
}

void SettingLeftMenu::paintLogout(QPainter& painter, const theme::SettingsMenuStyle& style) {
  const QRect box = logoutRect();
  const QString label = l10n::L10n::of(this).setting_tab_logout();
  QFont font = painter.font();
  font.setPixelSize(style.logoutFontPixelSize);
  painter.setFont(font);
  const int textWidth = QFontMetrics(font).horizontalAdvance(label);
  const int total = style.logoutGlyphPixelSize + style.logoutGap + textWidth;
  const int left = box.left() + (box.width() - total) / 2;
  ui::paintRedirodoroGlyph(painter, QRectF(left, box.top(), style.logoutGlyphPixelSize, box.height()),
                           ui::redirodoro::logout, style.logoutGlyphPixelSize, style.logoutFg);
  painter.setPen(style.logoutFg);
  painter.drawText(QRect(left + style.logoutGlyphPixelSize + style.logoutGap, box.top(), textWidth + 1, box.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, label);
}

void SettingLeftMenu::setHovered(std::optional<SettingCategory> category) {
  if (category == _hovered) return;
  _hovered = category;
  update();
}

void SettingLeftMenu::mouseMoveEvent(QMouseEvent* event) { setHovered(hitTest(event->position().toPoint())); }

void SettingLeftMenu::leaveEvent(QEvent*) { setHovered(std::nullopt); }

void SettingLeftMenu::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const std::optional<SettingCategory> hit = hitTest(event->position().toPoint());
  if (hit && _onTap) _onTap(*hit);
  if (!hit && _onLogout && logoutRect().contains(event->position().toPoint())) _onLogout();
}

}  // namespace qorvi::module::main
