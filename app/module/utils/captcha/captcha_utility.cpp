#include "app/module/utils/captcha/captcha_utility.h"

#include "app/module/utils/captcha/captcha.h"
#include "app/module/utils/captcha/captcha_dialog.h"
#include "app/providers/dynamic_config/config_new/captcha_switch_manager.h"
#include "app/widgets/dialog/desktop_dialog.h"
#include "app_core/log/qorv_log.h"
#include "async/completer.h"
#include "async/spawn.h"

#include <QPointer>

namespace qorvi::module {

namespace {

constexpr qreal kPictureDialogWidth = 307;
constexpr qreal kPictureDialogHeight = 283;

}  // namespace

QCoro::Task<bool> CaptchaUtility::runVerify(const CaptchaVerify& verify, CaptchaValues values) {
  if (!verify) co_return false;
  try {
    co_return co_await verify(std::move(values));
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("captcha check failed: %1").arg(QString::fromUtf8(e.what())));
  } catch (...) {
    app_core::QORVLog::warning(QStringLiteral("captcha check failed"));
  }
  co_return false;
}

QCoro::Task<std::optional<bool>> CaptchaUtility::showCaptcha(QWidget* context, CaptchaVerify verify,
                                                             CaptchaOptions options) {
  // Not set counts as the picture form.
  if (providers::CaptchaSwitchManager::shared().isOn()) {
    co_return co_await showNewCaptcha(context, options.isFromTradeModule, std::move(verify));
  }
  co_return co_await showOldCaptcha(context, std::move(verify), std::move(options));
}

QCoro::Task<std::optional<bool>> CaptchaUtility::showNewCaptcha(QWidget* context, bool isFromTradeModule,
                                                                CaptchaVerify verify) {
  async::Completer<std::optional<bool>> outer;
  SliderVerify onVerify = [outer, verify = std::move(verify)](QString proof, QString sceneId) {
    async::spawn([outer, verify, proof = std::move(proof), sceneId = std::move(sceneId)]() -> QCoro::Task<> {
      CaptchaValues values;
      values.captchaVerifyV3 = proof;
      values.sceneId = sceneId;
      (void)outer.complete(co_await runVerify(verify, std::move(values)));
    });
  };
  QCoro::Task<std::optional<bool>> dialog = CaptchaDialog::show(context, isFromTradeModule, std::move(onVerify));
  const std::optional<bool> shown = co_await std::move(dialog);
  if (shown.value_or(false)) co_return co_await outer.future();
  (void)outer.complete(shown);
  co_return co_await outer.future();
}

QCoro::Task<std::optional<bool>> CaptchaUtility::showOldCaptcha(QWidget* context, CaptchaVerify verify,
                                                                CaptchaOptions options) {
  CaptchaConfirm confirm = [verify = std::move(verify)](QString code, QString id) -> QCoro::Task<bool> {
    CaptchaValues values;
    values.captchaCode = std::move(code);
    values.captchaId = std::move(id);
    co_return co_await runVerify(verify, std::move(values));
  };
  auto* container = new CaptchaContainer(options.captchaUrl, std::move(confirm), options.themeEnable);
  ui::DesktopDialogOptions dialogOptions;
  dialogOptions.closeIconColor = options.closeIconColor;
  QCoro::Task<QVariant> shown = ui::DesktopDialog::show(context, container, QString(), kPictureDialogHeight,
                                                        kPictureDialogWidth, dialogOptions);
  const QVariant result = co_await std::move(shown);
  if (!result.isValid()) co_return std::nullopt;
  co_return result.toBool();
}

}  // namespace qorvi::module
