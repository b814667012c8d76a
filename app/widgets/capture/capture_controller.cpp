#include "app/widgets/capture/capture_controller.h"

#include "app/core/storage/app_storage.h"
#include "app_core/log/qorv_log.h"
#include "async/delay.h"
#include "clock/clock.h"
#include "state/provider_scope.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::ui {

namespace {

constexpr std::chrono::milliseconds kSettle{20};
// Light compression: a thumbnail is small, and encoding time is what the user waits for.
constexpr int kPngQuality = 90;

QVBoxLayout* fillWith(QWidget* host, QWidget* child) {
  auto* layout = new QVBoxLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (child) layout->addWidget(child);
  return layout;
}

}  // namespace

CaptureKey CaptureKey::create(int index) {
  return CaptureKey{index, std::make_shared<CaptureGlobalKey>(QString::number(index))};
}

CaptureController* CaptureController::of(const QWidget* context) {
  return state::maybeRead<CaptureController>(context);
}

std::optional<QByteArray> CaptureController::renderPng(const QWidget* widget, double pixelRatio) {
  if (widget == nullptr || !(pixelRatio > 0) || !std::isfinite(pixelRatio)) return std::nullopt;
  const QSize size(int(std::ceil(widget->width() * pixelRatio)), int(std::ceil(widget->height() * pixelRatio)));
  if (size.isEmpty()) return std::nullopt;
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(pixelRatio, pixelRatio);
    const_cast<QWidget*>(widget)->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG", kPngQuality)) return std::nullopt;
  return bytes;
}

QCoro::Task<std::optional<QByteArray>> CaptureController::captureAsData(std::shared_ptr<CaptureGlobalKey> key,
                                                                        double pixelRatio) {
  QWidget* widget = key ? key->currentWidget() : nullptr;
  if (widget == nullptr) {
    app_core::QORVLog::error(QStringLiteral("capture: the key %1 has no widget").arg(key ? key->label() : QString()));
    co_return std::nullopt;
  }
  std::optional<QByteArray> png = renderPng(widget, pixelRatio);
  if (!png) app_core::QORVLog::error(QStringLiteral("capture: could not encode %1").arg(key->label()));
  co_return png;
}

QCoro::Task<void> CaptureController::captureAsFile(std::shared_ptr<CaptureGlobalKey> key, QString path,
                                                   double pixelRatio) {
  clock::Clock& clock = clock::defaultClock();
  QCoro::Task<void> settle = async::delay(kSettle, clock);
  co_await std::move(settle);
  QCoro::Task<std::optional<QByteArray>> capturing = captureAsData(std::move(key), pixelRatio);
  const std::optional<QByteArray> png = co_await std::move(capturing);
  if (!png) co_return;
  if (path.isEmpty()) {
    const QString folder = core::AppStorage::instance().folder();
    QDir().mkpath(folder);
    path = QDir(folder).filePath(QStringLiteral("%1.png").arg(clock.msSinceEpoch()));
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(*png) != png->size() || !file.commit()) {
    app_core::QORVLog::error(QStringLiteral("capture: could not write %1: %2").arg(path, file.errorString()));
  }
}

CaptureControllerProvider::CaptureControllerProvider(CaptureController* controller, QWidget* child, QWidget* parent)
    : QWidget(parent), _controller(controller) {
  state::ProviderScope::of(this).provide<CaptureController>(controller);
  fillWith(this, child);
}

CaptureDetector::CaptureDetector(QWidget* child, Options options, QWidget* parent)
    : QWidget(parent),
      _child(child),
      _options(options),
      _controller(options.controller),
      _captureKey(CaptureKey::create(options.index)) {
  _captureKey.key->attach(this);
  if (_options.enabled && _controller) _controller->add(_captureKey);
  fillWith(this, _child);
}

CaptureDetector::~CaptureDetector() {
  if (held()) _controller->remove(_captureKey);
}

void CaptureDetector::updateOptions(Options options) {
  CaptureController* old = _controller.data();
  if (options.controller != old) {
    if (old == nullptr || !old->holds(_captureKey)) {
      if (options.enabled && options.controller) options.controller->add(_captureKey);
    } else {
      old->remove(_captureKey);
      if (options.controller) options.controller->add(_captureKey);
    }
    _controller = options.controller;
  }
  if (options.index != _options.index) {
    const CaptureKey previous = _captureKey;
    _captureKey = CaptureKey::create(options.index);
    _captureKey.key->attach(this);
    if (_controller && _controller->holds(previous)) {
      _controller->remove(previous);
      _controller->add(_captureKey);
    }
    _options.index = options.index;
  }
  if (options.enabled != _options.enabled) {
    _options.enabled = options.enabled;
    // The controller's step above may have registered the key already (a
    // detector placed under its page's controller and enabled at once).
    if (!_options.enabled && held()) {
      _controller->remove(_captureKey);
    } else if (_options.enabled && _controller && !held()) {
      _controller->add(_captureKey);
    }
  }
}

CaptureChildListDelegate::CaptureChildListDelegate(QList<QWidget*> children, CaptureController* controller)
    : _children(std::move(children)), _controller(controller) {}

CaptureDetector* CaptureChildListDelegate::build(int i, QWidget* parent) const {
  return new CaptureDetector(_children.at(i), {.enabled = true, .controller = _controller, .index = 1000 + i}, parent);
}

CaptureChildBuilderDelegate::CaptureChildBuilderDelegate(Builder builder, int indexOffset, int childCount,
                                                         CaptureController* controller)
    : _builder(std::move(builder)), _offset(indexOffset), _count(childCount), _controller(controller) {}

CaptureDetector* CaptureChildBuilderDelegate::build(int i, QWidget* parent) const {
  QWidget* child = _builder ? _builder(i) : nullptr;
  if (child == nullptr) child = new QWidget;  // the empty box
  return new CaptureDetector(child, {.enabled = true, .controller = _controller, .index = i + _offset}, parent);
}

}  // namespace qorvi::ui
