// The mainland investor declaration: a client the broker flags must confirm
// a written declaration after a trade login before the account is
// re-activated. The first step of the sequence after a trade login; the
// dialog has no close icon: the client confirms or exits the application.
#pragma once

#include "app/core/utils/request/c_error.h"
#include "app_core/view_model/view_model_notifier.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>

namespace qorvi::module {
class CheckButton;
class TickRow;
}  // namespace qorvi::module

namespace qorvi::module::user_account {

class MainlandInvestorQueryApi final {
public:
  inline static const QString kPath = QStringLiteral("/account/mainlandInvestorDeclare/query");
  // "popUp" read tolerantly: anything but a boolean true is false.
  static QCoro::Task<core::Result<bool, core::CError>> request();
};

class MainlandInvestorAcceptApi final {
public:
  inline static const QString kPath = QStringLiteral("/account/mainlandInvestorDeclare/accept");
  static QCoro::Task<core::Result<Json, core::CError>> request();
};

class MainlandInvestorDeclarationVM final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  MainlandInvestorDeclarationVM();

  view_model::ValueState<bool> agreed = state(false);

  // True only when the query succeeded with true.
  static QCoro::Task<bool> checkIsMainlandInvestor();
  // Records the acceptance; false (with the toast) when the server refused.
  // One request at a time: a call while one runs yields false at once.
  QCoro::Task<bool> accept();
  [[nodiscard]] bool accepting() const { return _accepting; }

private:
  bool _accepting = false;
};

// The clauses on the header background: the lead-in and five bullet rows.
class MainlandInvestorDeclarationContent final : public QWidget {
  Q_OBJECT

public:
  explicit MainlandInvestorDeclarationContent(QWidget* parent = nullptr);
  // One " • " row with its clause wrapping under itself.
  [[nodiscard]] QWidget* textRow(const QString& text);

protected:
  void paintEvent(QPaintEvent* event) override;
};

// The tick row; a tap anywhere on it flips `agreed`.
class MainlandInvestorAgreement final : public QWidget {
  Q_OBJECT

public:
  explicit MainlandInvestorAgreement(MainlandInvestorDeclarationVM& model, QWidget* parent = nullptr);
  [[nodiscard]] TickRow* row() const { return _row; }

private:
  TickRow* _row;
};

class ExitOrConfirmButtons final : public QWidget {
  Q_OBJECT

public:
  ExitOrConfirmButtons(MainlandInvestorDeclarationVM& model, std::function<void()> onExit,
                       std::function<void()> onConfirm, QWidget* parent = nullptr);
  [[nodiscard]] CheckButton* exitButton() const { return _exit; }
  [[nodiscard]] CheckButton* confirmButton() const { return _confirm; }

private:
  CheckButton* _exit;
  CheckButton* _confirm;
};

class MainlandInvestorDeclarationDialog final : public QWidget {
  Q_OBJECT

public:
  static constexpr qreal kWidth = 720;
  static constexpr qreal kHeight = 437;

  explicit MainlandInvestorDeclarationDialog(QWidget* parent = nullptr);
  ~MainlandInvestorDeclarationDialog() override;

  // Completes when no declaration is needed, or after it was accepted and
  // the success notice closed.
  static QCoro::Task<void> showIfNeeded();
  // How Exit ends the application; the default quits the event loop the
  // normal way, so the application's shut-down handlers run.
  static void setExitHandler(std::function<void()> handler);

  [[nodiscard]] MainlandInvestorDeclarationVM& model() const { return *_model; }
  [[nodiscard]] MainlandInvestorAgreement* agreement() const { return _agreement; }
  [[nodiscard]] ExitOrConfirmButtons* buttons() const { return _buttons; }

private:
  void confirm();

  MainlandInvestorDeclarationVM* _model;
  MainlandInvestorAgreement* _agreement;
  ExitOrConfirmButtons* _buttons;
};

class AcceptSuccessDialog final : public QWidget {
  Q_OBJECT

public:
  static constexpr qreal kWidth = 400;
  static constexpr qreal kHeight = 268;

  explicit AcceptSuccessDialog(QWidget* parent = nullptr);
  static QCoro::Task<void> show();
  [[nodiscard]] CheckButton* confirmButton() const { return _confirm; }

private:
  CheckButton* _confirm;
};

}  // namespace qorvi::module::user_account
