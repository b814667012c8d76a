// The body of the biometric trade login: the account's line (type tag, label,
// number), the face or fingerprint picture with the state text under it, and
// the "交易密码登录" link at the foot. It prompts as soon as it is made; a tap
// on the picture prompts again. It paints and hit-tests its parts itself.
#pragma once

#include "biometric_auth/biometric_auth.h"

#include <QCoro/QCoroTask>
#include <QRect>
#include <QWidget>
#include <functional>

namespace qorvi::module::user_account {

class BiometricWidget final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    QString accountTypeLabel;
    QString accountLabel;
    QString accountNo;
    // The check passed: its token (empty when it gave none).
    std::function<void(QString token)> onVerify;
    std::function<void()> onBiometricChanged;
    std::function<void()> onTradePassword;
  };

  explicit BiometricWidget(Options options, QWidget* parent = nullptr);

  [[nodiscard]] biometric::BiometryType biometryType() const { return _type; }
  [[nodiscard]] bool locked() const { return _locked; }
  // The text under the picture.
  [[nodiscard]] QString showText() const;
  // ":/assets/images/face.png" for Face ID, else the fingerprint's.
  [[nodiscard]] QString picturePath() const;
  [[nodiscard]] QRect pictureRect() const;
  [[nodiscard]] QRect linkRect() const;
  [[nodiscard]] const Options& options() const { return _options; }

  QCoro::Task<void> initBiometricType();
  QCoro::Task<void> handleVerify();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  Options _options;
  biometric::BiometryType _type = biometric::BiometryType::touchId;
  bool _locked = false;
  int _pressed = 0;  // 1 picture, 2 link
};

}  // namespace qorvi::module::user_account
