// The trade sign-in dialog's content: one view model for the life of the
// dialog, and TradeLoginPage rebuilt from it on every notification. The
// page is a 36-px header with the step's title over the step's page.
#pragma once

#include "app/module/user_account/pages/trade_login/trade_login_view_model.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

namespace qorvi::module::user_account {

class TradeLoginStepPage;

class TradeLoginPage final : public QWidget {
  Q_OBJECT

public:
  TradeLoginPage(TradeLoginViewModel& vm, QWidget* parent = nullptr);

  [[nodiscard]] TradeLoginStepPage* current() const;
  [[nodiscard]] QString title() const { return _vm.getTitle(); }
  // The header strip (the painted title).
  [[nodiscard]] QWidget* header() const { return _header; }

private:
  void rebuild();

  TradeLoginViewModel& _vm;
  QWidget* _header;
  QPointer<TradeLoginStepPage> _current;
  TradeLoginState _shown;
};

class TradeLoginContainer final : public QWidget {
  Q_OBJECT

public:
  TradeLoginContainer(providers::AccountPtr account, std::optional<TradeLoginState> state,
                      QWidget* parent = nullptr);
  ~TradeLoginContainer() override;

  [[nodiscard]] TradeLoginViewModel& viewModel() const { return *_vm; }
  [[nodiscard]] TradeLoginPage* page() const { return _page; }

private:
  std::unique_ptr<TradeLoginViewModel> _vm;
  TradeLoginPage* _page;
};

}  // namespace qorvi::module::user_account
