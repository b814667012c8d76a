#include "app/module/utils/user_account/camera_capture.h"

#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

#include <QCamera>
#include <QDir>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPainter>
#include <QStandardPaths>
#include <QUuid>
#include <QVideoFrame>
#include <QVideoSink>

namespace qorvi::module {

CameraCaptureView::CameraCaptureView(QWidget* parent)
    : QWidget(parent),
      _session(std::make_unique<QMediaCaptureSession>()),
      _camera(std::make_unique<QCamera>(QMediaDevices::defaultVideoInput())),
      _capture(std::make_unique<QImageCapture>()),
      _sink(std::make_unique<QVideoSink>()) {
  setObjectName(QStringLiteral("cameraCaptureView"));
  _capture->setFileFormat(QImageCapture::JPEG);
  _session->setCamera(_camera.get());
  _session->setImageCapture(_capture.get());
  _session->setVideoSink(_sink.get());
  connect(_sink.get(), &QVideoSink::videoFrameChanged, this, &CameraCaptureView::frameChanged);
  connect(_capture.get(), &QImageCapture::imageSaved, this,
          [this](int, const QString& file) { Q_EMIT saved(file); });
  connect(_capture.get(), &QImageCapture::errorOccurred, this,
          [this](int, QImageCapture::Error, const QString& reason) { Q_EMIT failed(reason); });
  connect(_camera.get(), &QCamera::errorOccurred, this,
          [this](QCamera::Error, const QString& reason) { Q_EMIT failed(reason); });
  _camera->start();
}

CameraCaptureView::~CameraCaptureView() { _camera->stop(); }

void CameraCaptureView::capture() {
  if (!_capture->isReadyForCapture()) {
    Q_EMIT failed(QStringLiteral("camera not ready"));
    return;
  }
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
  const QString file =
      QDir(folder).filePath(QStringLiteral("qorvi-photo-%1.jpg").arg(QUuid::createUuid().toString(QUuid::Id128)));
  (void)_capture->captureToFile(file);
}

void CameraCaptureView::frameChanged(const QVideoFrame& frame) {
  _frame = frame.toImage();
  update();
}

void CameraCaptureView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), theme::AppTheme::of(this).color().maskBackground);
  if (_frame.isNull()) return;
  const QSize fitted = _frame.size().scaled(size(), Qt::KeepAspectRatio);
  const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
  p.drawImage(target, _frame);
}

QCoro::Task<std::optional<QString>> captureStillPhoto(const QWidget* context) {
  QCoro::Task<QVariant> shown = ui::showDialog(context, [](QWidget* parent, ui::DialogContext dialog) -> QWidget* {
    auto* view = new CameraCaptureView();
    QObject::connect(view, &CameraCaptureView::saved, view, [dialog](const QString& file) { dialog.pop(file); });
    QObject::connect(view, &CameraCaptureView::failed, view, [dialog](const QString& reason) {
      app_core::QORVLog::warning(QStringLiteral("camera: ") + reason);
      dialog.pop();
    });
    auto* shoot = new ui::QORVDialogAction({.text = QStringLiteral("拍照"), .onPressed = [view] { view->capture(); }});
    ui::QORVDialogOptions options;
    options.actions = {shoot};
    options.contentChild = view;
    options.width = 520;
    return new ui::QORVDialog(std::move(options), parent);
  });
  const QVariant taken = co_await std::move(shown);
  if (taken.metaType() != QMetaType::fromType<QString>() || taken.toString().isEmpty()) co_return std::nullopt;
  co_return taken.toString();
}

}  // namespace qorvi::module
