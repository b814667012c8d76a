#include "app/module/_main/pages/settings/settings_page.h"

#include "app/module/_main/pages/settings/l10n_tools_widget.h"
#include "app/module/_main/pages/settings/settings_rows.h"
#include "app/module/utils/settings/up_down_color_setting.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app/widgets/theme/themed_container.h"
#include "app_theme/tab_settings_style.h"
#include "app_theme/text_level.h"

#include <QVBoxLayout>

namespace qorvi::module::main2 {

namespace {

QVBoxLayout* settingsColumn(QWidget* owner, const QMargins& margins = {}) {
  auto* layout = new QVBoxLayout(owner);
  layout->setContentsMargins(margins);
  layout->setSpacing(0);
  return layout;
}

}  // namespace

QWidget* settingsBuildBg(const QList<QWidget*>& children, QWidget* parent) {
  auto* body = new QWidget;
  QVBoxLayout* layout = settingsColumn(body);
  for (QWidget* child : children) layout->addWidget(child);
  layout->addStretch(1);
  ui::GeneralScaffold::Options frame;
  frame.title = l10n::L10n().mineTab_setting();
  frame.showDivider = true;
  return new ui::GeneralScaffold(body, std::move(frame), parent);
}

QWidget* settingsBuildBottomBg(const QList<QWidget*>& children) {
  auto* inner = new QWidget;
  QVBoxLayout* layout = settingsColumn(inner);
  for (QWidget* child : children) layout->addWidget(child);
  return new ui::ThemedContainer(theme::BackgroundType::content, inner);
}

QWidget* settingsBuildUpDownBg(QWidget* upDown) {
  const theme::TabSettingsStyle st;
  ui::ThemedContainer::Options options;
  options.padding = QMargins(st.rowPaddingX, st.upDownTop, st.rowPaddingX, st.upDownBottom);
  return new ui::ThemedContainer(theme::BackgroundType::content, upDown, options);
}

SettingsPage::SettingsPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("settingsPage"));
  const theme::TabSettingsStyle st;
  _upDown = new UpDownColorSetting;
  _screenLight = new ScreenLightWidget;
  _language = new L10nToolsWidget;
  _aboutUs = new AboutUsWidget;
  auto* gap = new QWidget;
  gap->setFixedHeight(st.blockGap);
  QWidget* frame = settingsBuildBg({settingsBuildUpDownBg(_upDown), gap,
                                    settingsBuildBottomBg({_screenLight, new SettingsDivider, _language,
                                                           new SettingsDivider, _aboutUs})});
  settingsColumn(this)->addWidget(frame);
}

}  // namespace qorvi::module::main2
