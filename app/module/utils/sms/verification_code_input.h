// The card that takes an SMS code just sent: "提示" header, title, the masked
// number, the code field with its resend control, an error line and the
// confirm button. It knows nothing of what the code is for: the caller's
// submit checks it, does the work and answers an error text or none; closing
// the dialog when done is the caller's business.
#pragma once

#include "app/providers/models/nation_code.h"
#include "app/providers/models/sms_code.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;

namespace qorvi::ui {
class GeneralTextFormField;
class MacosCloseButton;
}  // namespace qorvi::ui
namespace qorvi::storage {
class Preferences;
}
namespace qorvi::clock {
class Clock;
}

namespace qorvi::module {

class VerficationSend;

class VerificationCodeInput final : public QWidget {
  Q_OBJECT

public:
  // (code, code id) → an error text, or none when it went through.
  using OnSubmit = std::function<QCoro::Task<std::optional<QString>>(QString code, qint64 captchaId)>;

  struct Options {
    // Without region.
    QString phone;
    std::optional<providers::NationCodeListElement> region;
    // 0 when sending failed.
    qint64 captchaId = 0;
    QString title;
    providers::EventID eventId = providers::EventID::signIn;
    std::optional<QString> accountNo;
    std::optional<QString> signInCacheId;
    OnSubmit onSubmit;
    // Unset: as wide as the room and as high as the content.
    std::optional<qreal> width;
    std::optional<qreal> height;
  };

  // Without preferences and clock: the application's (the resend's wait).
  explicit VerificationCodeInput(Options options, QWidget* parent = nullptr,
                                 std::shared_ptr<storage::Preferences> preferences = {},
                                 clock::Clock* clock = nullptr);
  ~VerificationCodeInput() override;

  // Checks the code through the caller's submit and shows its answer. Nothing
  // before the first edit, nor while a submit is still waiting for its
  // answer: the work it does (an unbinding, a log-off) must run once.
  void submitSmsCode();

  // None until the field is first edited.
  [[nodiscard]] const std::optional<QString>& code() const { return _code; }
  [[nodiscard]] qint64 captchaId() const { return _captchaId; }
  [[nodiscard]] const std::optional<QString>& errorText() const { return _errorText; }
  [[nodiscard]] bool confirmEnabled() const { return _code.has_value(); }
  [[nodiscard]] bool submitting() const { return _submitting; }
  [[nodiscard]] QLineEdit* codeEdit() const;
  [[nodiscard]] VerficationSend* resend() const { return _resend; }
  [[nodiscard]] QWidget* confirmButton() const;
  [[nodiscard]] ui::MacosCloseButton* closeButton() const { return _close; }
  // All four corners rounded (a size was given), else the top two only.
  [[nodiscard]] bool roundsAllCorners() const { return _options.width.has_value(); }
  // The texts painted on the card, top to bottom: header, title, sent-to
  // line, error line (empty when none).
  [[nodiscard]] QStringList paintedTexts() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  class ConfirmButton;

  void closeCard();
  void onResent(qint64 captchaId);
  void place();
  [[nodiscard]] int naturalHeight() const;

  Options _options;
  std::optional<QString> _code;
  qint64 _captchaId;
  std::optional<QString> _errorText = QString();
  bool _submitting = false;
  ui::GeneralTextFormField* _field = nullptr;
  VerficationSend* _resend = nullptr;
  ConfirmButton* _confirm = nullptr;
  ui::MacosCloseButton* _close = nullptr;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace qorvi::module
