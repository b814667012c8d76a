// The hot-key page's screen state: one live value per catalogued action (44,
// common then trade then market), each the main window's binding or nothing.
// Every read and change goes to the main window; the page keeps no binding
// of its own. Answers that arrive after the page went are dropped.
#pragma once

#include "app/core/hot_key/hot_key_type.h"
#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hot_key_dialogs.h"
#include "async/lifetime.h"
#include "hot_keys/hot_key.h"
#include "hot_keys/register_result.h"
#include "json/json.h"
#include "live_data/base_live_view_model.h"
#include "live_data/live_data.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qorvi::module::main {

class HotKeysSettingVM final : public live_data::BaseLiveViewModel {
public:
  // What the page asks of the main window (the settings senders unless a
  // test gives others) and how it tells the user a combination is refused.
  struct Services {
    std::function<QCoro::Task<std::optional<hot_keys::HotKey>>(QString id)> getHotKey;
    std::function<QCoro::Task<hot_keys::RegisterResult>(QString id, std::optional<hot_keys::KeyCode>,
                                                        std::optional<hot_keys::KeyModifiers>)>
        register_;
    std::function<QCoro::Task<hot_keys::RegisterResult>(QString id)> registerDefault;
    std::function<QCoro::Task<Json>()> resetAll;
    std::function<void(const QString& text)> showToast;
  };
  using Binding = live_data::LiveData<hot_keys::HotKey>;

  [[nodiscard]] static Services defaultServices();

  HotKeysSettingVM(std::unique_ptr<ResetConfirmDialogController> resetConfirm,
                   std::unique_ptr<ConflictTipDialogController> conflictTip, Services services = defaultServices());
  ~HotKeysSettingVM() override;

  // In catalogue order; empty before init.
  [[nodiscard]] const std::vector<std::pair<core::HotKeyType, std::unique_ptr<Binding>>>& hotKeys() const {
    return _hotKeys;
  }
  [[nodiscard]] Binding* hotKey(core::HotKeyType type) const;

  // Whether a recorded combination may be sent: a key with a modifier other
  // than Shift (and Fn), or F5 / F6 / F10 alone. Shift alone types a
  // character and never reaches an in-app binding, so it is refused too.
  [[nodiscard]] static bool isAcceptedCombination(hot_keys::KeyCode keyCode, const hot_keys::KeyModifiers& modifiers);

  // A combination from the row's recorder: refused ones show the
  // combination-keys toast and send nothing; others are recorded.
  QCoro::Task<void> onRecorded(core::HotKeyType type, hot_keys::KeyCode keyCode, hot_keys::KeyModifiers modifiers);
  // Registers in the main window; on success reloads the row and reports the
  // change, on a refusal shows the conflict tip (while the page is shown).
  QCoro::Task<void> record(core::HotKeyType type, std::optional<hot_keys::KeyCode> keyCode = std::nullopt,
                           std::optional<hot_keys::KeyModifiers> modifiers = std::nullopt);
  QCoro::Task<void> clear(core::HotKeyType type);
  // The action's default (or none); on success the row reloads.
  QCoro::Task<void> reset(core::HotKeyType type);
  // Reports "hotkey_reset" at once; while the page is shown asks for
  // confirmation, which resets every window and reloads every row.
  void resetAll();
  // The reset itself, once confirmed.
  QCoro::Task<void> confirmResetAll();
  // Asks for every action's binding at once; completes when all answered.
  QCoro::Task<void> initHotKeys();

  // The page, while it is shown (dialogs go over it).
  [[nodiscard]] QWidget* context() const { return ownerWidget(); }
  // How many whole reloads (every row at once) have completed.
  [[nodiscard]] int completedLoads() const { return _completedLoads; }

protected:
  void onInit() override;

private:
  QCoro::Task<void> load(core::HotKeyType type);
  QCoro::Task<void> afterChange(core::HotKeyType type, hot_keys::RegisterResult result, bool report,
                                std::optional<hot_keys::KeyCode> keyCode, std::optional<hot_keys::KeyModifiers> modifiers);

  std::unique_ptr<ResetConfirmDialogController> _resetConfirm;
  std::unique_ptr<ConflictTipDialogController> _conflictTip;
  Services _services;
  std::vector<std::pair<core::HotKeyType, std::unique_ptr<Binding>>> _hotKeys;
  int _completedLoads = 0;
  async::LifetimeToken _lifetime;
};

// Makes the page's view model with the two dialog controllers.
class HotKeysSettingVMFactory final {
public:
  [[nodiscard]] std::unique_ptr<HotKeysSettingVM> create() const;
};

}  // namespace qorvi::module::main
