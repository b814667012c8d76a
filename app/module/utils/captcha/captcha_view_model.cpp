#include "app/module/utils/captcha/captcha_view_model.h"

#include "app/core/utils/request/broker_request.h"
#include "async/spawn.h"

#include <memory>

namespace qorvi::module {

CaptchaViewModel::CaptchaViewModel(QString captchaUrl, CaptchaConfirm confirm, bool fetchNow, QObject* parent)
    : ViewModelNotifier(parent), _captchaUrl(std::move(captchaUrl)), _confirm(std::move(confirm)) {
  if (fetchNow) updateCaptcha();
}

CaptchaViewModel::~CaptchaViewModel() { *_alive = false; }

void CaptchaViewModel::updateCaptcha() {
  async::spawn([this, alive = _alive]() -> QCoro::Task<> {
    const bool started = !_loading;
    co_await fetchCaptcha();
    if (*alive && started) notifyListeners();
  });
}

QCoro::Task<void> CaptchaViewModel::fetchCaptcha() {
  if (_loading) co_return;
  _loading = true;
  const std::shared_ptr<bool> alive = _alive;
  core::BrokerPostOptions options;
  options.data = Json{{"width", 200}, {"height", 60}};
  const auto answer = co_await core::BrokerRequest::post<Json>(_captchaUrl, std::move(options));
  if (!*alive) co_return;
  _captchaId.clear();
  _image.clear();
  if (answer.isSuccess() && answer.success().is_object()) {
    const Json& result = answer.success();
    const Json id = result.value("id", Json());
    if (id.is_string()) {
      _captchaId = QString::fromStdString(id.get<std::string>());
    } else if (id.is_number_integer()) {
      _captchaId = QString::number(id.get<qint64>());
    }
    const Json image = result.value("base64Image", Json());
    if (image.is_string() && image.get_ref<const std::string&>().size() <= std::size_t(kMaxImageBase64)) {
      QByteArray text = QByteArray::fromStdString(image.get<std::string>());
      // A data URL prefix is tolerated.
      if (const qsizetype comma = text.indexOf(','); text.startsWith("data:") && comma > 0) text = text.mid(comma + 1);
      _image = QByteArray::fromBase64(text);
    }
  }
  _loading = false;
}

void CaptchaViewModel::setCodeValue(const QString& code) {
  const bool wasComplete = isCodeComplete();
  _code = code;
  if (wasComplete || isCodeComplete()) notifyListeners();
}

QCoro::Task<bool> CaptchaViewModel::checkVerifyCode() {
  if (_checking) co_return false;
  _checking = true;
  const std::shared_ptr<bool> alive = _alive;
  bool passed = false;
  if (_confirm) {
    try {
      passed = co_await _confirm(_code, _captchaId);
    } catch (...) {
      passed = false;
    }
  }
  if (!*alive) co_return passed;
  _checking = false;
  if (!passed) {
    setCodeValue(QString());
    Q_EMIT codeCleared();
    updateCaptcha();
  }
  co_return passed;
}

}  // namespace qorvi::module
