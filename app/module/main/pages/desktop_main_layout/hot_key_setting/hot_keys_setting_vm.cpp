#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hot_keys_setting_vm.h"

#include "app/config/statistic/hotkey_event.h"
#include "app/core/hot_key/hot_key_config.h"
#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hot_key_catalogue.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/setting_methods.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/loading/qorv_loading.h"
#include "async/spawn.h"
#include "async/when_all.h"

#include <algorithm>

namespace qorvi::module::main {

namespace {

using hot_keys::KeyModifier;

QString hotKeyId(core::HotKeyType type) { return core::HotKeyTypeHelper::name(type); }

QStringList modifierTexts(const std::optional<hot_keys::KeyModifiers>& modifiers) {
  QStringList texts;
  if (modifiers) {
    for (const KeyModifier m : *modifiers) texts << hot_keys::KeyModifierParser::textOf(m);
  }
  return texts;
}

}  // namespace

HotKeysSettingVM::Services HotKeysSettingVM::defaultServices() {
  Services services;
  services.getHotKey = [](QString id) { return SettingMethods::getHotKey(std::move(id)); };
  services.register_ = [](QString id, std::optional<hot_keys::KeyCode> key,
                          std::optional<hot_keys::KeyModifiers> modifiers) {
    return SettingMethods::register_(std::move(id), key, std::move(modifiers));
  };
  services.registerDefault = [](QString id) { return SettingMethods::registerDefault(std::move(id)); };
  services.resetAll = [] { return SettingMethods::resetAllHotKey(); };
  services.showToast = [](const QString& text) { ui::QORVLoading::showToast(text); };
  return services;
}

HotKeysSettingVM::HotKeysSettingVM(std::unique_ptr<ResetConfirmDialogController> resetConfirm,
                                   std::unique_ptr<ConflictTipDialogController> conflictTip, Services services)
    : _resetConfirm(std::move(resetConfirm)), _conflictTip(std::move(conflictTip)), _services(std::move(services)) {}

HotKeysSettingVM::~HotKeysSettingVM() = default;

void HotKeysSettingVM::onInit() {
  for (const core::HotKeyType type : HotKeyCatalogue::allActions()) {
    _hotKeys.emplace_back(type, std::make_unique<Binding>());
  }
  async::spawn(initHotKeys());
}

HotKeysSettingVM::Binding* HotKeysSettingVM::hotKey(core::HotKeyType type) const {
  const auto found =
      std::find_if(_hotKeys.begin(), _hotKeys.end(), [type](const auto& entry) { return entry.first == type; });
  return found == _hotKeys.end() ? nullptr : found->second.get();
}

bool HotKeysSettingVM::isAcceptedCombination(hot_keys::KeyCode keyCode, const hot_keys::KeyModifiers& modifiers) {
  const bool aloneAllowed = std::ranges::find(core::HotKeyConfig::noModifiersKeyCodes(), keyCode) !=
                            core::HotKeyConfig::noModifiersKeyCodes().end();
  const bool typesCharacter = std::ranges::all_of(
      modifiers, [](KeyModifier m) { return m == KeyModifier::shift || m == KeyModifier::fn; });
  return aloneAllowed || !typesCharacter;
}

QCoro::Task<void> HotKeysSettingVM::onRecorded(core::HotKeyType type, hot_keys::KeyCode keyCode,
                                               hot_keys::KeyModifiers modifiers) {
  if (!isAcceptedCombination(keyCode, modifiers)) {
    if (_services.showToast) _services.showToast(l10n::L10n::of(context()).hotKeyInputTips_not_input_single());
    co_return;
  }
  QCoro::Task<void> recording = record(type, keyCode, std::move(modifiers));
  co_await std::move(recording);
}

QCoro::Task<void> HotKeysSettingVM::record(core::HotKeyType type, std::optional<hot_keys::KeyCode> keyCode,
                                           std::optional<hot_keys::KeyModifiers> modifiers) {
  const async::Alive alive = async::guard(_lifetime);
  QCoro::Task<hot_keys::RegisterResult> registering = _services.register_(hotKeyId(type), keyCode, modifiers);
  hot_keys::RegisterResult result = co_await std::move(registering);
  if (!alive) co_return;
  QCoro::Task<void> following = afterChange(type, std::move(result), true, keyCode, std::move(modifiers));
  co_await std::move(following);
}

QCoro::Task<void> HotKeysSettingVM::clear(core::HotKeyType type) {
  QCoro::Task<void> recording = record(type);
  co_await std::move(recording);
}

QCoro::Task<void> HotKeysSettingVM::reset(core::HotKeyType type) {
  const async::Alive alive = async::guard(_lifetime);
  QCoro::Task<hot_keys::RegisterResult> registering = _services.registerDefault(hotKeyId(type));
  hot_keys::RegisterResult result = co_await std::move(registering);
  if (!alive) co_return;
  QCoro::Task<void> following = afterChange(type, std::move(result), false, std::nullopt, std::nullopt);
  co_await std::move(following);
}

QCoro::Task<void> HotKeysSettingVM::afterChange(core::HotKeyType type, hot_keys::RegisterResult result, bool report,
                                                std::optional<hot_keys::KeyCode> keyCode,
                                                std::optional<hot_keys::KeyModifiers> modifiers) {
  if (result.isFailure()) {
    if (QWidget* page = context()) _conflictTip->show(page, result.repeatedHotKey());
    co_return;
  }
  QCoro::Task<void> reloading = load(type);
  co_await std::move(reloading);
  if (report) {
    (void)config::statistic::HotkeyEvent::setHotKey(
        core::HotKeyTypeHelper::textOf(type), keyCode ? hot_keys::KeyCodeParser::textOf(*keyCode) : QString(),
        modifierTexts(modifiers))
        .report();
  }
}

void HotKeysSettingVM::resetAll() {
  (void)config::statistic::HotkeyEvent::resetHotkey().report();
  QWidget* page = context();
  if (!page) return;
  const async::Alive alive = async::guard(_lifetime);
  _resetConfirm->show(page, [this, alive] {
    if (alive) async::spawn(confirmResetAll());
  });
}

QCoro::Task<void> HotKeysSettingVM::confirmResetAll() {
  const async::Alive alive = async::guard(_lifetime);
  QCoro::Task<Json> resetting = _services.resetAll();
  co_await std::move(resetting);
  if (!alive) co_return;
  QCoro::Task<void> reloading = initHotKeys();
  co_await std::move(reloading);
}

QCoro::Task<void> HotKeysSettingVM::load(core::HotKeyType type) {
  const async::Alive alive = async::guard(_lifetime);
  QCoro::Task<std::optional<hot_keys::HotKey>> asking = _services.getHotKey(hotKeyId(type));
  std::optional<hot_keys::HotKey> hotKey = co_await std::move(asking);
  if (!alive) co_return;
  // A disposed value ignores the write.
  if (Binding* binding = this->hotKey(type)) binding->setValue(std::move(hotKey));
}

QCoro::Task<void> HotKeysSettingVM::initHotKeys() {
  const async::Alive alive = async::guard(_lifetime);
  std::vector<QCoro::Task<void>> loads;
  loads.reserve(_hotKeys.size());
  for (const auto& entry : _hotKeys) loads.push_back(load(entry.first));
  QCoro::Task<void> all = async::whenAll(std::move(loads));
  co_await std::move(all);
  if (alive) ++_completedLoads;
}

std::unique_ptr<HotKeysSettingVM> HotKeysSettingVMFactory::create() const {
  return std::make_unique<HotKeysSettingVM>(std::make_unique<ResetConfirmDialogController>(),
                                            std::make_unique<ConflictTipDialogController>());
}

}  // namespace qorvi::module::main
