// The picture captcha's state: the code typed so far, the captcha id and
// image of the current picture, and the request that fetches a new one. One
// fetch and one check run at a time; a failed check clears the code and
// fetches a new picture.
#pragma once

#include "app_core/view_model/view_model_notifier.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

namespace qorvi::module {

// Does the caller's request with the code and the captcha id; true: passed.
using CaptchaConfirm = std::function<QCoro::Task<bool>(QString code, QString captchaId)>;

class CaptchaViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  static constexpr int kCodeLength = 4;
  // Base64 text above this is not decoded (a picture is a few kB).
  static constexpr qsizetype kMaxImageBase64 = 1024 * 1024;

  // Starts the first fetch unless told not to (tests).
  CaptchaViewModel(QString captchaUrl, CaptchaConfirm confirm, bool fetchNow = true, QObject* parent = nullptr);
  ~CaptchaViewModel() override;

  [[nodiscard]] const QString& codeValue() const { return _code; }
  [[nodiscard]] const QString& captchaId() const { return _captchaId; }
  [[nodiscard]] bool isLoading() const { return _loading; }
  [[nodiscard]] bool isChecking() const { return _checking; }
  [[nodiscard]] const QByteArray& imageBytes() const { return _image; }
  [[nodiscard]] const QString& captchaUrl() const { return _captchaUrl; }
  // The confirm button's state.
  [[nodiscard]] bool isCodeComplete() const { return _code.size() == kCodeLength; }

  // Fetches a new picture unless one is being fetched; listeners hear when it ends.
  void updateCaptcha();
  QCoro::Task<void> fetchCaptcha();
  // Stores the code; listeners hear only when it reaches or leaves 4 characters.
  void setCodeValue(const QString& code);
  // Runs the confirm callback with the code; true when it passed. A check
  // already under way makes this one give false at once.
  QCoro::Task<bool> checkVerifyCode();

Q_SIGNALS:
  // The code field is to be emptied (a check failed).
  void codeCleared();

private:
  QString _captchaUrl;
  CaptchaConfirm _confirm;
  QString _code;
  QString _captchaId;
  QByteArray _image;
  bool _loading = false;
  bool _checking = false;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace qorvi::module
