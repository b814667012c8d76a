// The two retrieval window kinds: "retrieve_trade_account" (title "找回账户",
// home page RetrieveAccount) and "retrieve_trade_account_password" (title
// "忘记密码", home page RetrieveAccountPassword with the default account).
// Both offer the accounts, the user and the captcha switch to their page and
// take part in the sharing of state between windows.
#pragma once

#include "app/core/window/window_info.h"

namespace qorvi::module::user_account {

class RetrieveTradeAccountWindowInfo final : public window::WindowInfo {
  Q_OBJECT

public:
  [[nodiscard]] QString type() const override;
  [[nodiscard]] QString title(const QWidget* context) const override;
  [[nodiscard]] window::MethodGroupTable methodGroups() override;
  void provide(state::ProviderScope& scope) override;
  [[nodiscard]] QWidget* windowEntry(QWidget* parent) override;
};

class RetrieveTradeAccountPasswordWindowInfo final : public window::WindowInfo {
  Q_OBJECT

public:
  explicit RetrieveTradeAccountPasswordWindowInfo(QString defaultAccount = QString());

  [[nodiscard]] const QString& defaultAccount() const { return _defaultAccount; }
  [[nodiscard]] QString type() const override;
  [[nodiscard]] QString title(const QWidget* context) const override;
  [[nodiscard]] window::MethodGroupTable methodGroups() override;
  void provide(state::ProviderScope& scope) override;
  [[nodiscard]] QWidget* windowEntry(QWidget* parent) override;

private:
  QString _defaultAccount;
};

// The arguments are not read.
[[nodiscard]] std::shared_ptr<window::WindowInfo> retrieveTradeAccountWindowInfoCreator(const Json& arguments);
// Takes the optional text "defaultAccount".
[[nodiscard]] std::shared_ptr<window::WindowInfo> retrieveTradeAccountPasswordWindowInfoCreator(const Json& arguments);

// Registers both kinds with this engine's window manager (every engine).
void registerRetrieveWindows();

}  // namespace qorvi::module::user_account
