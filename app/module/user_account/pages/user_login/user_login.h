// The number page of the sign-in dialog: the region and the number, the
// agreement, and "下一步", which runs the picture captcha that sends the SMS
// code. Once a code is sent it opens the code page; when that page signed a
// user in, the dialog closes with true.
#pragma once

#include "app/module/user_account/model/user_login_model.h"
#include "app_core/view_model/base_state.h"

#include <QPointer>

namespace qorvi::ui {
class Agreement;
class GeneralIconButton;
class GeneralTextFormField;
class PrimaryButton;
}  // namespace qorvi::ui

class QLabel;

namespace qorvi::module::user_account {

class RegionPrefix;

class UserLogin final : public view_model::BaseState {
  Q_OBJECT

public:
  // `phone`: a number to start with, the empty text for none.
  explicit UserLogin(QString phone, QWidget* parent = nullptr);
  ~UserLogin() override;

  [[nodiscard]] UserLoginModel& model() { return _model; }
  [[nodiscard]] ui::GeneralTextFormField* phoneField() const { return _field; }
  [[nodiscard]] RegionPrefix* regionPrefix() const { return _prefix; }
  [[nodiscard]] ui::Agreement* agreement() const { return _agreement; }
  [[nodiscard]] ui::PrimaryButton* nextButton() const { return _next; }
  [[nodiscard]] QLabel* errorLine() const { return _error; }
  [[nodiscard]] ui::GeneralIconButton* clearButton() const { return _clear; }
  [[nodiscard]] bool isStepRunning() const { return _stepRunning; }

  // Opens the region list on the current region and takes what it gives.
  void openRegionList();
  // "下一步": the captcha step, then the code page.
  void next();

protected:
  void rebuild() override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  void buildField();
  void applyRegion();
  void formChanged();

  UserLoginModel _model;
  ui::GeneralTextFormField* _field = nullptr;
  RegionPrefix* _prefix = nullptr;
  ui::GeneralIconButton* _clear = nullptr;
  QLabel* _error = nullptr;
  ui::Agreement* _agreement = nullptr;
  ui::PrimaryButton* _next = nullptr;
  // The code of the region whose rules the field has.
  QString _fieldRegion;
  // The captcha step is open.
  bool _stepRunning = false;
};

// The field's prefix: the region's code, a drop mark and a divider. A tap
// opens the region list.
class RegionPrefix final : public QWidget {
  Q_OBJECT

public:
  explicit RegionPrefix(std::function<void()> onTap, QWidget* parent = nullptr);

  void setCode(const QString& code);
  [[nodiscard]] const QString& code() const { return _code; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  [[nodiscard]] QFont codeFont() const;

  std::function<void()> _onTap;
  QString _code;
};

}  // namespace qorvi::module::user_account
