#include "app/module/main/pages/desktop_main_layout/settings/settings_container.h"

#include "app/module/main/pages/desktop_main_layout/settings/setting_left_menu.h"
#include "app/module/main/pages/desktop_main_layout/settings/setting_logout.h"
#include "app/module/main/pages/desktop_main_layout/settings/settings_page_registry.h"
#include "app/module/main/pages/desktop_main_layout/settings/settings_view_model.h"
#include "app_core/view_model/view_model_builder.h"
#include "async/spawn.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qorvi::module::main {

SettingsPage::SettingsPage(SettingsViewModel& model, QWidget* parent)
    : QWidget(parent), _model(model), _shown(model.category()) {
  setObjectName(QStringLiteral("settingsPage"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  _menu = new SettingLeftMenu(
      _shown, [model = &_model](SettingCategory category) { model->onTapCategory(category); }, this);
  _menu->setOnLogout([this] { async::spawn(tapLogout(this, _model.userName())); });
  row->addWidget(_menu);
  _content = SettingsPageRegistry::build(_shown, this);
  row->addWidget(_content, 1);
  connect(&_model, &state::ChangeNotifier::changed, this, [this] { showCategory(_model.category()); });
}

void SettingsPage::showCategory(SettingCategory category) {
  _menu->setSelected(category);
  if (category == _shown && _content) return;
  _shown = category;
  QWidget* next = SettingsPageRegistry::build(category, this);
  if (_content) {
    layout()->replaceWidget(_content, next);
    _content->deleteLater();
    _content->hide();
  } else {
    static_cast<QHBoxLayout*>(layout())->addWidget(next, 1);
  }
  _content = next;
  _content->show();
}

SettingsContainer::SettingsContainer(SettingCategory initial, QWidget* parent)
    : QWidget(parent), _model(std::make_shared<SettingsViewModel>(initial)) {
  setObjectName(QStringLiteral("settingsContainer"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new view_model::ViewModelBuilder<SettingsViewModel>(
      {.model = _model.get(),
       .builder = [](QWidget& context, SettingsViewModel& model) -> QWidget* {
         return new SettingsPage(model, &context);
       },
       .onModelReady = [](QWidget&, SettingsViewModel& model) { async::spawn(model.getUserInfo()); },
       .reactive = false},
      this));
}

SettingsContainer::~SettingsContainer() {
  // The page goes first: it refers to the view model until then.
  qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
  _model->dispose();
}

SettingsPage* SettingsContainer::page() const { return findChild<SettingsPage*>(); }

}  // namespace qorvi::module::main
