// The one human check before an SMS code is sent or a trade-account step
// runs. The remote switch picks the form: the picture captcha (a code read
// from an image the broker draws) or the provider's slider in a web page. The
// captcha only collects the proof; the caller's callback does the request
// with it and answers whether it passed (true closes the captcha, false lets
// the user try again).
#pragma once

#include "app/widgets/common/themed_color.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace qorvi::async {
template <class T>
class Completer;
}

namespace qorvi::module {

// What a captcha hands the callback: the picture form fills captchaCode and
// captchaId, the slider form captchaVerifyV3 and sceneId.
struct CaptchaValues {
  std::optional<QString> captchaCode;
  std::optional<QString> captchaId;
  std::optional<QString> captchaVerifyV3;
  std::optional<QString> sceneId;
};

// Does the caller's request with the proof; true when it succeeded. What it
// throws counts as false.
using CaptchaVerify = std::function<QCoro::Task<bool>(CaptchaValues values)>;

inline constexpr char kUserCaptchaUrl[] = "/user/captcha/v2";
inline constexpr char kTradeCaptchaUrl[] = "/account/trade/captcha/v2";

struct CaptchaOptions {
  QString captchaUrl = QString::fromLatin1(kUserCaptchaUrl);
  // Unset: the dialog's default.
  ui::ThemedColor closeIconColor;
  // The slider's scene then comes from the trading path.
  bool isFromTradeModule = false;
  // False: the fixed light palette of the always-light login window.
  bool themeEnable = true;
};

class CaptchaUtility final {
public:
  CaptchaUtility() = delete;

  // True once the callback passed; false when the user closed the captcha (or
  // the slider failed); none when it was closed another way or never opened.
  static QCoro::Task<std::optional<bool>> showCaptcha(QWidget* context, CaptchaVerify verify,
                                                      CaptchaOptions options = {});
  // The slider form: the outer result is the callback's answer once the
  // provider verified, else the dialog's.
  static QCoro::Task<std::optional<bool>> showNewCaptcha(QWidget* context, bool isFromTradeModule,
                                                         CaptchaVerify verify);
  // The picture form in a 307 × 283 dialog without a title.
  static QCoro::Task<std::optional<bool>> showOldCaptcha(QWidget* context, CaptchaVerify verify,
                                                         CaptchaOptions options);

  // Runs the callback; an exception becomes false.
  static QCoro::Task<bool> runVerify(const CaptchaVerify& verify, CaptchaValues values);
};

}  // namespace qorvi::module
