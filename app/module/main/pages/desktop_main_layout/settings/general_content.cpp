#include "app/module/main/pages/desktop_main_layout/settings/general_content.h"

#include "app/config/statistic/self_select_tab_event.h"
#include "app/core/window/common_event.h"
#include "app/module/utils/settings/setting_option_block.h"
#include "app/module/utils/settings/up_down_color_setting.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/theme_type.h"
#include "async/spawn.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

const QString kSkinLight = QStringLiteral(":/assets/images/skin_light.png");
const QString kSkinDark = QStringLiteral(":/assets/images/skin_dark.png");
const QString kSimplified = QStringLiteral("简体中文");
const QString kTraditional = QStringLiteral("繁體中文");

SettingOptionTile skinTile(const QString& path, bool current) {
  return {theme::SettingOptionStyle().skinTile, current, [path](QPainter& p, const QRect& box) {
            const theme::SettingOptionStyle style;
            QPainterPath clip;
            clip.addRoundedRect(QRectF(box), style.tileRadius, style.tileRadius);
            p.setClipPath(clip);
            p.drawPixmap(box, QPixmap(path));
          }};
}

SettingOptionTile languageTile(const QString& label, bool current, const QColor& color) {
  return {theme::SettingOptionStyle().labelTile, current, [label, color](QPainter& p, const QRect& box) {
            QFont font = p.font();
            font.setPixelSize(theme::SettingOptionStyle().labelPixelSize);
            p.setFont(font);
            p.setPen(color);
            p.drawText(box, Qt::AlignCenter, label);
          }};
}

QVBoxLayout* settingsColumn(QWidget* owner) {
  auto* layout = new QVBoxLayout(owner);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}

}  // namespace

ThemeSetting::ThemeSetting(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("themeSetting"));
  _block = new SettingOptionBlock(
      [](const QWidget* context) { return l10n::L10n::of(context).setting_general_theme(); },
      [this](const QWidget*) {
        const bool dark = isDark();
        return std::vector<SettingOptionTile>{skinTile(kSkinLight, !dark), skinTile(kSkinDark, dark)};
      },
      [this](int index) { choose(index == 1); }, {}, this);
  settingsColumn(this)->addWidget(_block);
}

bool ThemeSetting::isDark() const { return !theme::AppTheme::of(this).isLight(); }

void ThemeSetting::choose(bool dark) {
  theme::AppTheme& theme = theme::AppTheme::of(this);
  const theme::ThemeType& type = dark ? theme.defaultDarkTheme() : theme.defaultLightTheme();
  theme.setThemeType(type);
  async::spawn(window::CommonEvent::updateThemeType(dark));
  (void)config::statistic::SelfSelectTabEvent::themeSetting(type.name()).report();
}

L10nSetting::L10nSetting(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("l10nSetting"));
  _block = new SettingOptionBlock(
      [](const QWidget* context) { return l10n::L10n::of(context).mineTab_change_language(); },
      [](const QWidget* context) {
        const l10n::L10nProvider& locale = l10n::L10nProvider::shared();
        const QColor color = theme::AppTheme::of(context).styles().settingOption.labelFg;
        return std::vector<SettingOptionTile>{languageTile(kSimplified, locale.isZhCn(), color),
                                              languageTile(kTraditional, locale.isZhHk(), color)};
      },
      [this](int index) { choose(index == 0 ? QStringLiteral("CN") : QStringLiteral("HK")); }, {}, this);
  settingsColumn(this)->addWidget(_block);
}

void L10nSetting::choose(const QString& countryCode) {
  l10n::L10nProvider::shared().updateLanguage(countryCode);
  (void)config::statistic::SelfSelectTabEvent::langSetting(QStringLiteral("zh-") + countryCode).report();
}

GeneralContent::GeneralContent(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("generalContent"));
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* list = new QWidget(scroll);
  QVBoxLayout* rows = settingsColumn(list);
  _theme = new ThemeSetting(list);
  _upDown = new UpDownColorSetting(list);
  _language = new L10nSetting(list);
  // Rows 2 and 4 are empty and take no space.
  rows->addWidget(_theme);
  rows->addWidget(_upDown);
  rows->addWidget(_language);
  rows->addStretch(1);
  scroll->setWidget(list);
  settingsColumn(this)->addWidget(scroll);
}

}  // namespace qorvi::module::main
