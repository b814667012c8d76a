// The settings window's root: a view model on the start category, the user
// information asked of the main window once, and the page: the left menu
// beside the selected category's page. Switching category drops the old page
// (the hot-key page reloads every binding when it comes back).
#pragma once

#include "app/module/main/pages/desktop_main_layout/settings/setting_category.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace qorvi::module::main {

class SettingLeftMenu;
class SettingsViewModel;

class SettingsPage final : public QWidget {
  Q_OBJECT

public:
  SettingsPage(SettingsViewModel& model, QWidget* parent = nullptr);

  [[nodiscard]] SettingLeftMenu* menu() const { return _menu; }
  // The page of the category shown.
  [[nodiscard]] QWidget* content() const { return _content; }
  [[nodiscard]] SettingCategory shownCategory() const { return _shown; }

private:
  void showCategory(SettingCategory category);

  SettingsViewModel& _model;
  SettingLeftMenu* _menu = nullptr;
  QPointer<QWidget> _content;
  SettingCategory _shown;
};

class SettingsContainer final : public QWidget {
  Q_OBJECT

public:
  explicit SettingsContainer(SettingCategory initial, QWidget* parent = nullptr);
  ~SettingsContainer() override;

  [[nodiscard]] SettingsViewModel& viewModel() const { return *_model; }
  [[nodiscard]] SettingsPage* page() const;

private:
  std::shared_ptr<SettingsViewModel> _model;
};

}  // namespace qorvi::module::main
