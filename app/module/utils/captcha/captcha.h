// The picture captcha: a title with a "换一张" link, the picture the broker
// drew, a code field of four characters and a confirm button. With
// themeEnable false it keeps a fixed light palette (the login window is
// always light). CaptchaContainer makes its view model and shows it.
#pragma once

#include "app/module/utils/captcha/captcha_view_model.h"
#include "app_theme/captcha_style.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace qorvi::ui {
class GeneralTextFormField;
class LoadingIndicator;
}  // namespace qorvi::ui

namespace qorvi::module {

using CaptchaColors = theme::CaptchaStyle;

class CaptchaConfirmButton;

class Captcha final : public QWidget {
  Q_OBJECT

public:
  Captcha(CaptchaViewModel* model, bool themeEnable, QWidget* parent = nullptr);

  [[nodiscard]] CaptchaViewModel* model() const { return _model; }
  [[nodiscard]] ui::GeneralTextFormField* codeField() const { return _field; }
  [[nodiscard]] QWidget* confirmButton() const;
  [[nodiscard]] QWidget* refreshLink() const { return _link; }
  [[nodiscard]] CaptchaColors colors() const;
  // The picture as decoded; null while loading or when it would not decode.
  [[nodiscard]] const QImage& image() const { return _image; }
  // The picture's bytes came but would not decode.
  [[nodiscard]] bool imageFailed() const { return _imageFailed; }
  [[nodiscard]] QRect imageBoxRect() const;

  // Confirms with the code typed (the button's and Return's action).
  void submit();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  void modelChanged();
  void decodeImage();

  CaptchaViewModel* _model;
  bool _themeEnable;
  ui::GeneralTextFormField* _field = nullptr;
  CaptchaConfirmButton* _button = nullptr;
  QWidget* _link = nullptr;
  ui::LoadingIndicator* _spinner = nullptr;
  QImage _image;
  QByteArray _decodedFrom;
  bool _imageFailed = false;
};

class CaptchaContainer final : public QWidget {
  Q_OBJECT

public:
  CaptchaContainer(QString captchaUrl, CaptchaConfirm confirm, bool themeEnable = true, QWidget* parent = nullptr);

  [[nodiscard]] CaptchaViewModel* model() const { return _model; }
  [[nodiscard]] Captcha* captcha() const { return _captcha; }

private:
  CaptchaViewModel* _model;
  Captcha* _captcha;
};

}  // namespace qorvi::module
