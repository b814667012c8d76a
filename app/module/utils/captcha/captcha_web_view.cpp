#include "app/module/utils/captcha/captcha_web_view.h"

#include "app/providers/l10n/l10n.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_theme/veil_style.h"
#include "async/spawn.h"
#include "clock/clock.h"
#include "statistic/click_event_message.h"
#include "webview/cef_web_view.h"
#include "webview/cef_web_view_controller.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>

namespace qorvi::module {

namespace {

constexpr int kSliderBoxWidth = 334;
constexpr int kSliderBoxHeight = 330;
constexpr qreal kSliderBoxRadius = 10;
constexpr int kSliderShadeAlpha = 128;
constexpr int kSliderFadeMs = 200;
// Well past the provider's own 5 s start limit.
constexpr std::chrono::seconds kSliderStartTimeout{20};

Json success() { return Json{{"status", 1}, {"message", "Success"}}; }

// The first element of the page's list as text ("" when there is none).
QString firstText(const Json& params) {
  if (!params.is_array() || params.empty()) return QString();
  const Json& first = params.front();
  if (first.is_string()) return QString::fromStdString(first.get<std::string>());
  if (first.is_null()) return QString();
  return QString::fromStdString(first.dump());
}

void reportEvent(const char* name, const char* description, const QString& param) {
  (void)statistic::EventMessage(QString::fromLatin1(name), QString::fromUtf8(description),
                                Json{{"param", param.toStdString()}})
      .report();
}

}  // namespace

CaptchaWebView::CaptchaWebView(QString page, SliderVerify onVerify, std::function<void()> initFinished,
                               ui::DialogContext dialog, QWidget* parent)
    : QWidget(parent), _onVerify(std::move(onVerify)), _initFinished(std::move(initFinished)),
      _dialog(std::move(dialog)) {
  setObjectName(QStringLiteral("captchaWebView"));
  setAttribute(Qt::WA_TranslucentBackground);
  webview::CefWebViewOptions options;
  options.stayOnInjectedDocument = true;
  _controller = webview::CefWebViewController::inject(std::move(page), std::move(options));
  QPointer<CaptchaWebView> self(this);
  for (const QString& name : kHandlers) {
    _controller->addJavaScripHandler(
        name, [self, name](QWidget*, std::shared_ptr<webview::CefWebViewController>, Json params) -> QCoro::Task<Json> {
          if (!self) co_return success();
          co_return self->handle(name, params);
        });
  }
  _view = new webview::CefWebView(_controller, this);
  auto* opacity = new QGraphicsOpacityEffect(_view);
  opacity->setOpacity(0);
  _view->setGraphicsEffect(opacity);
  _fade = new QVariantAnimation(this);
  _fade->setDuration(kSliderFadeMs);
  _fade->setStartValue(0);
  _fade->setEndValue(kSliderShadeAlpha);
  connect(_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    _shadeAlpha = v.toInt();
    update();
  });
  // A browser that cannot be made, or a page that never reports, would leave
  // the loading box over a dialog the user cannot close: both end as a
  // failed start.
  async::spawn([self, controller = _controller]() -> QCoro::Task<> {
    QString failure;
    try {
      co_await controller->initialize();
    } catch (const webview::CefCreationError& e) {
      failure = e.code + u' ' + e.message;
    } catch (const webview::CefChannelError& e) {
      failure = QString::fromUtf8(e.what());
    } catch (...) {
      // No browser engine in this process at all: nothing to report to.
    }
    if (failure.isEmpty() || !self) co_return;
    // Never from inside the dialog's own construction.
    QTimer::singleShot(0, self, [self, failure] {
      if (self) self->handle(QStringLiteral("captchaInitFail"), Json::array({failure.toStdString()}));
    });
  });
  _startDeadline = clock::defaultClock().singleShot(kSliderStartTimeout, [self] {
    if (self && !self->_shown) {
      self->handle(QStringLiteral("captchaInitFail"), Json::array({"page did not start"}));
    }
  });
}

CaptchaWebView::~CaptchaWebView() {
  if (_controller) {
    async::spawn([controller = std::move(_controller)]() -> QCoro::Task<> {
      try {
        co_await controller->dispose();
      } catch (...) {
      }
    });
  }
}

QRect CaptchaWebView::boxRect() const {
  QRect box(0, 0, kSliderBoxWidth, kSliderBoxHeight);
  box.moveCenter(rect().center());
  return box;
}

void CaptchaWebView::resizeEvent(QResizeEvent*) { _view->setGeometry(boxRect()); }

void CaptchaWebView::paintEvent(QPaintEvent*) {
  if (_shadeAlpha <= 0) return;
  QPainter painter(this);
  QColor shade = theme::veilStyle().ink;
  shade.setAlpha(_shadeAlpha);
  painter.fillRect(rect(), shade);
}

Json CaptchaWebView::handle(const QString& name, const Json& params) {
  if (name == QLatin1String("captchaInitSuc")) {
    initFinished();
  } else if (name == QLatin1String("captchaVerify")) {
    const QString proof = firstText(params);
    // The proof is a live credential: the statistics hear only its length.
    reportEvent("ali_captcha_verify_finish", "阿里验证码验证完成", QString::number(proof.size()));
    if (!proof.isEmpty() && !_verified && !_closed) {
      _verified = true;
      // Closing may take this view down: keep what the call needs first.
      const SliderVerify onVerify = _onVerify;
      close(true);
      if (onVerify) onVerify(proof, captchaSceneId());
    }
  } else if (name == QLatin1String("captchaClosed")) {
    close(false);
  } else if (name == QLatin1String("captchaInitFail")) {
    const QString error = firstText(params);
    const bool wasOpen = !_closed;
    const QString message = l10n::L10n::of(this).common_system_error_retry();
    reportEvent("ali_captcha_init_fail", "阿里验证码初始化失败", error);
    close(false);
    if (wasOpen) ui::QORVLoading::showError(message);
  }
  return success();
}

void CaptchaWebView::initFinished() {
  if (_shown) return;
  if (_initFinished) _initFinished();
  setShown();
}

void CaptchaWebView::setShown() {
  _shown = true;
  _startDeadline.stop();
  if (auto* opacity = qobject_cast<QGraphicsOpacityEffect*>(_view->graphicsEffect())) opacity->setOpacity(1);
  _fade->start();
}

void CaptchaWebView::close(bool result) {
  if (_closed) return;
  _closed = true;
  _dialog.pop(result);
}

}  // namespace qorvi::module
