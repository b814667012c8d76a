// The slider page over the window: a shade that fades in to black at half
// strength once the provider has drawn its slider, and in the middle a
// 334 × 330 box with the browser. The page answers through four handlers
// (and no others): "captchaInitSuc", "captchaVerify", "captchaClosed" and
// "captchaInitFail"; each answers {"status": 1, "message": "Success"}.
#pragma once

#include "app/module/utils/captcha/captcha_dialog.h"
#include "app/widgets/dialog/show_dialog.h"
#include "clock/timer.h"
#include "json/json.h"

#include <QWidget>
#include <functional>
#include <memory>

class QVariantAnimation;

namespace qorvi::webview {
class CefWebViewController;
class CefWebView;
}  // namespace qorvi::webview

namespace qorvi::module {

class CaptchaWebView final : public QWidget {
  Q_OBJECT

public:
  inline static const QStringList kHandlers = {QStringLiteral("captchaInitSuc"), QStringLiteral("captchaVerify"),
                                               QStringLiteral("captchaClosed"), QStringLiteral("captchaInitFail")};

  CaptchaWebView(QString page, SliderVerify onVerify, std::function<void()> initFinished, ui::DialogContext dialog,
                 QWidget* parent = nullptr);
  ~CaptchaWebView() override;

  [[nodiscard]] const std::shared_ptr<webview::CefWebViewController>& controller() const { return _controller; }
  [[nodiscard]] bool shown() const { return _shown; }
  // The shade's alpha now (0 to 128).
  [[nodiscard]] int shadeAlpha() const { return _shadeAlpha; }
  // The browser's box, centred.
  [[nodiscard]] QRect boxRect() const;

  // What the handlers do, for the bridge and for tests.
  Json handle(const QString& name, const Json& params);

  [[nodiscard]] QSize sizeHint() const override { return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void initFinished();
  void close(bool result);
  void setShown();

  std::shared_ptr<webview::CefWebViewController> _controller;
  webview::CefWebView* _view = nullptr;
  SliderVerify _onVerify;
  std::function<void()> _initFinished;
  ui::DialogContext _dialog;
  QVariantAnimation* _fade = nullptr;
  clock::Timer _startDeadline;
  int _shadeAlpha = 0;
  bool _shown = false;
  bool _verified = false;
  bool _closed = false;
};

}  // namespace qorvi::module
