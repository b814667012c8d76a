// The real application in a sub-window, with one more method of the group
// "common" ("settings_probe") through which the tests look into the settings
// window and act on its hot-key page as the user would.
#include "support/probe_app.h"

#include "app/core/hot_key/hot_key_type.h"
#include "app/core/window/common_event_handler.h"
#include "app/core/window/common_method_handler.h"
#include "app/core/window/main_window_methods.h"
#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hot_key_record_item.h"
#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hot_keys_content.h"
#include "app/module/main/pages/desktop_main_layout/settings/general_content.h"
#include "app/module/main/pages/desktop_main_layout/settings/setting_left_menu.h"
#include "app/module/utils/settings/up_down_color_setting.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/theme/theme_window_events.h"
#include "app_theme/app_theme.h"
#include "app/module/main/pages/desktop_main_layout/settings/settings_container.h"
#include "hot_keys/hot_keys_manager.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

using namespace qorvi;
using namespace qorvi::module::main;
using qorvi::module::UpDownType;

template <class W>
W* find() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* found = top->findChild<W*>()) return found;
  }
  return nullptr;
}

int themeUpdates = 0;


// Counts the "theme_update" events this window receives, then applies them
// as the installed handler does. Put in place once the window has started.
void countThemeUpdates() {
  static bool counting = false;
  if (counting) return;
  counting = true;
  window::CommonEventHandler::registerEvent(window::CommonEventHandler::kThemeUpdate, [](const Json& data) {
    ++themeUpdates;
    theme::ThemeWindowEvents::applyThemeUpdate(theme::AppTheme::instance(), data);
  });
}

core::HotKeyType typeOf(const Json& data) {
  return core::HotKeyTypeHelper::fromName(QString::fromStdString(data.value("id", std::string())))
      .value_or(core::HotKeyType::toNextTab);
}

Json state() {
  Json out = Json::object();
  auto* container = find<SettingsContainer>();
  out["category"] = container ? indexOf(container->page()->shownCategory()) : -1;
  if (auto* content = find<HotKeysContent>()) {
    HotKeysSettingVM* vm = content->viewModel();
    out["loads"] = vm ? vm->completedLoads() : 0;
    auto* page = content->findChild<HotKeysPage*>();
    Json rows = Json::array();
    Json labels = Json::object();
    for (int i = 0; page && i < 3; ++i) {
      rows.push_back(page->rows(i).size());
      for (HotKeyRecordItem* row : page->rows(i)) {
        labels[core::HotKeyTypeHelper::name(row->type()).toStdString()] = row->fieldText().toStdString();
      }
    }
    out["rows"] = rows;
    out["items"] = content->findChildren<HotKeyRecordItem*>().size();
    out["labels"] = labels;
  }
  int conflicts = 0;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    conflicts += static_cast<int>(top->findChildren<QWidget*>(QStringLiteral("hotKeyConflictDialog")).size());
  }
  out["conflictDialogs"] = conflicts;
  out["themeUpdates"] = themeUpdates;
  out["dark"] = !theme::AppTheme::instance().isLight();
  out["greenRise"] = theme::AppTheme::instance().raiseFallReverseSetting().value_or(false);
  out["locale"] = l10n::L10nProvider::shared().locale().name().toStdString();
  Json registry = Json::object();
  for (const hot_keys::HotKey& hotKey : hot_keys::HotKeysManager::instance().registry()) {
    registry[hotKey.id().toStdString()] = hotKey.keyLabel().value_or(QString()).toStdString();
  }
  out["registry"] = registry;
  return out;
}

QCoro::Task<Json> probe(qint64, Json data) {
  countThemeUpdates();
  const std::string action = data.value("action", std::string("state"));
  if (action == "recorder") {
    // Where a row's recorder field is on the screen, for a real click.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      for (HotKeyRecordItem* row : top->findChildren<HotKeyRecordItem*>()) {
        if (row->type() != typeOf(data) || !row->isVisible()) continue;
        QWidget* field = row->field();
        const QPoint centre = field->mapToGlobal(field->rect().center());
        co_return Json{{"winId", static_cast<qint64>(row->window()->winId())}, {"x", centre.x()}, {"y", centre.y()},
                       {"focused", row->isFocused()}, {"active", row->window()->isActiveWindow()}};
      }
    }
    co_return Json();
  }
  if (action == "record") {
    if (auto* content = find<HotKeysContent>(); content && content->viewModel()) {
      hot_keys::KeyModifiers modifiers = hot_keys::modifiersFromJson(data["modifiers"]);
      const auto key = hot_keys::KeyCodeParser::tryParse(QString::fromStdString(data["keyCode"].get<std::string>()));
      QCoro::Task<void> recording = content->viewModel()->onRecorded(typeOf(data), *key, std::move(modifiers));
      co_await std::move(recording);
    }
  } else if (action == "resetAll") {
    // What the confirmed dialog runs.
    if (auto* content = find<HotKeysContent>(); content && content->viewModel()) {
      QCoro::Task<void> resetting = content->viewModel()->confirmResetAll();
      co_await std::move(resetting);
    }
  } else if (action == "general") {
    // A tap on the general page's tiles: {"dark"}, {"greenRise"} or {"language": "CN" | "HK"}.
    if (auto* general = find<GeneralContent>()) {
      if (data.contains("dark")) general->themeSetting()->choose(data["dark"].get<bool>());
      if (data.contains("greenRise")) {
        general->upDownColorSetting()->press(data["greenRise"].get<bool>() ? UpDownType::RED_DOWN_GREEN_UP
                                                                           : UpDownType::RED_UP_GREEN_DOWN);
      }
      if (data.contains("language")) general->l10nSetting()->choose(QString::fromStdString(data["language"]));
    }
  } else if (action == "changeTab") {
    // What a sub-window's screens send to switch the main window's page.
    QCoro::Task<Json> sent = window::MainWindowMethods::call(QStringLiteral("change_tab"), data["key"]);
    (void)co_await std::move(sent);
  } else if (action == "window") {
    // The settings window itself: its native id and title.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (!top->isVisible() || !top->findChild<SettingsContainer*>()) continue;
      co_return Json{{"winId", static_cast<qint64>(top->winId())}, {"title", top->windowTitle().toStdString()}};
    }
    co_return Json();
  } else if (action == "tap") {
    if (auto* menu = find<SettingLeftMenu>()) {
      const QRect box = menu->itemRect(settingCategoryAt(data.value("index", 0)));
      QMouseEvent press(QEvent::MouseButtonRelease, box.center(), menu->mapToGlobal(box.center()), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(menu, &press);
    }
  }
  co_return state();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    window::CommonMethodHandler::registerMethod(QStringLiteral("settings_probe"), &probe);
  });
}
