// The state behind the login window: which panel shows (QR code, scanned,
// signing in, SMS form, not white-listed), the QR ticket and its poll, the
// SMS form's inputs and count-down, and the check of a restored session.
//
// Late answers never act on a screen the user has left: every ticket fetch
// and every start of the poll takes a new generation, at most one status
// query is out at a time, and leaving the QR login (switch, cancel, dispose,
// new ticket) cancels what is in flight. An answer that UserManager stored as
// a sign-in after the page dropped it is signed out again, so no session is
// ever left behind the login page.
#pragma once

#include "app/module/utils/captcha/captcha_utility.h"
#include "app/module/utils/region/region_vm.h"
#include "app/providers/models/nation_code.h"
#include "app/providers/models/sms_code.h"
#include "app_core/request/cancel_token.h"
#include "app_core/view_model/view_model_notifier.h"
#include "async/generation.h"
#include "clock/timer.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

namespace qorvi::clock {
class Clock;
}
namespace qorvi::core {
struct CError;
}

namespace qorvi::module::main {

enum class UserLoginStatus {
  passwordUnLogin,
  passwordLoginIng,
  qrCodeUnLogin,
  qrCodeScanSuccess,
  qrCodeLoginIng,
  loginFailedNotWhiteList
};

enum class QrCodeStatus { none, loading, loadSuccess, loadFailed, invalid };

// With the region part (RegionVm): the calling codes offered and the one
// chosen. Its fields change only through this view model, which notifies.
class LoginViewModel final : public view_model::ViewModelNotifier, public RegionVm {
  Q_OBJECT

public:
  static constexpr int kPollMs = 1000;
  static constexpr int kCheckLoginFloorMs = 2000;
  static constexpr int kLoginFloorMs = 400;
  static constexpr int kResendSeconds = 60;
  inline static const QString kAutoLoginKey = QStringLiteral("com.qorv.user.autologin");

  // What the view model reaches outside itself; the defaults act for real.
  struct Services {
    // The success path after the auto-login choice is stored: closes the
    // login page and sizes the window for the main layout.
    std::function<void()> signedIn;
    // Opens the captcha (light, with the grey close icon) and completes when
    // it has closed; its verify callback answers whether a code was sent.
    std::function<QCoro::Task<void>(QWidget* context, CaptchaVerify verify)> showCaptcha;
    // Sends the SMS code for the event to the full number; the id, or none.
    std::function<QCoro::Task<std::optional<qint64>>(providers::EventID event, QString mobileNo, CaptchaValues values)>
        sendSms;
    // Opens an https address in the system browser; false when it failed.
    std::function<bool(const QString& url)> openUrl;
    std::function<void(const QString& text)> errorToast;
    // Theme and locale from the preferences again.
    std::function<void()> cacheReset;
  };

  explicit LoginViewModel(clock::Clock* clock = nullptr, QObject* parent = nullptr);
  ~LoginViewModel() override;

  // The start-up sequence: preferences, regions, then the restored session's
  // check or a QR ticket. Separate from construction so tests set services first.
  void start();
  [[nodiscard]] Services& services() { return _services; }
  // The widget the captcha and toasts open over.
  void setContext(QWidget* context) { _context = context; }
  [[nodiscard]] clock::Clock& clock() const { return *_clock; }

  view_model::ValueState<UserLoginStatus> loginStatus = state(UserLoginStatus::qrCodeUnLogin);
  view_model::ValueState<QrCodeStatus> qrCodeStatus = state(QrCodeStatus::none);
  view_model::ValueState<QString> qrCodeContent = state(QString());
  view_model::ValueState<QString> qrCodeUrl = state(QString());
  view_model::ValueState<QString> phoneNum = state(QString());
  view_model::ValueState<QString> verifyCode = state(QString());
  view_model::ValueState<qint64> smsCaptchaId = state<qint64>(0);
  view_model::ValueState<int> countDown = state(0);
  view_model::ValueState<bool> hasSentCode = state(false);
  view_model::ValueState<bool> isCodeInputEnabled = state(false);
  view_model::ValueState<bool> isAgreementSelect = state(false);
  view_model::ValueState<bool> isAutoLoginNextTime = state(true);
  view_model::ValueState<bool> isLoginEnable = state(false);
  view_model::ValueState<QString> errorMsg = state(QString());
  view_model::ValueState<bool> isShowRegion = state(false);
  view_model::ValueState<std::optional<bool>> isRegistered = state<std::optional<bool>>(std::nullopt);
  // The full number ("86-138…") the registration answer belongs to.
  view_model::ValueState<std::optional<QString>> checkedPhoneNum = state<std::optional<QString>>(std::nullopt);
  // Asks the code field to take the focus (after a code was sent).
  view_model::ValueState<int> codeFocusRequests = state(0);

  // Mode and session.
  void toggleLoginType();
  void cancelLogin();
  void toggleAutoLogin();
  void refreshQrCode();
  void dispose();

  // The SMS form.
  void setPhoneNum(const QString& digits);
  void setVerifyCode(const QString& code);
  void toggleAgreement();
  void updateLoginEnable();
  void toggleRegion();
  void hideRegion();
  void setRegion(const providers::NationCodeListElement& region);
  void createVerifyCode();
  QCoro::Task<bool> verifyCaptchaCode(CaptchaValues values);
  [[nodiscard]] QString getVerifyString() const;
  void login();
  void openAgreement();
  // The number as sent: the calling code without "+", "-", the digits.
  [[nodiscard]] QString fullPhoneNum() const;
  // Whether the digits are as long as a number of the region gets.
  [[nodiscard]] bool isPhoneComplete() const;
  [[nodiscard]] bool isPhoneValid() const;
  // The number on the signing-in panel (4th to 7th digit masked).
  [[nodiscard]] QString maskedPhoneNum() const;
  // A captcha is up (one at a time).
  [[nodiscard]] bool captchaOpen() const { return _captchaOpen; }
  // A poll query is out.
  [[nodiscard]] bool pollQueryInFlight() const { return _pollInFlight; }
  [[nodiscard]] bool polling() const { return _pollTimer.active(); }
  [[nodiscard]] bool loginRunning() const { return _loginToken.isValid(); }

private:
  void fetchQrCode();
  QCoro::Task<void> fetchQrCodeTask(async::Generation::Ticket ticket);
  void startPolling();
  void stopPolling();
  QCoro::Task<void> fetchQrCodeLoginStatus(async::Generation::Ticket ticket);
  QCoro::Task<void> checkLogin();
  QCoro::Task<void> loginTask(QString mobileNo, QString code, qint64 captchaId);
  void startCountDown(int seconds);
  void succeed();
  // Drops the pending login or check; a session it stored is signed out.
  void dropLogin();
  [[nodiscard]] bool showsQrLogin() const;

  clock::Clock* _clock;
  Services _services;
  QPointer<QWidget> _context;
  async::Generation _qrGeneration;
  app_core::request::CancelToken _qrToken;
  clock::Timer _pollTimer;
  clock::Timer _countDownTimer;
  bool _pollInFlight = false;
  bool _captchaOpen = false;
  // The pending SMS login or session check (loginSubscription).
  app_core::request::CancelToken _loginToken;
  async::Generation _loginGeneration;
  bool _disposed = false;
};

}  // namespace qorvi::module::main
