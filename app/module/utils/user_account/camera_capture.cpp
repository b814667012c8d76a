#include "app/module/utils/user_account/camera_capture.h"

#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

#include <QBuffer>
#include <QCamera>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPainter>
#include <QStandardPaths>
#include <QUuid>
#include <QVideoFrame>
#include <QVideoSink>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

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
  // Captured to memory and written here, so the file is private from its
  // first byte; a dialog closed before the picture comes writes nothing.
  connect(_capture.get(), &QImageCapture::imageCaptured, this, [this](int, const QImage& image) {
    QString why;
    if (const std::optional<QString> file = saveCameraPhoto(image, &why)) {
      Q_EMIT saved(*file);
    } else {
      Q_EMIT failed(why);
    }
  });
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
  (void)_capture->capture();
}

QString cameraPhotoFolder() {
  // The user's runtime folder: owned by the user, mode 0700, emptied at log-out.
  return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

std::optional<QString> saveCameraPhoto(const QImage& image, QString* why) {
  const auto refuse = [why](QString reason) -> std::optional<QString> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  if (image.isNull()) return refuse(QStringLiteral("no picture"));
  const QString folder = cameraPhotoFolder();
  if (folder.isEmpty()) return refuse(QStringLiteral("no private folder"));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "JPEG", 95)) return refuse(QStringLiteral("photo not encoded"));
  const QString file = QDir(folder).filePath(kCameraPhotoPrefix + QUuid::createUuid().toString(QUuid::Id128) +
                                             QStringLiteral(".jpg"));
  const QByteArray native = QFile::encodeName(file);
  const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return refuse(QString::fromLocal8Bit(std::strerror(errno)));
  qsizetype written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += n;
  }
  const bool complete = written == bytes.size() && ::fsync(fd) == 0;
  ::close(fd);
  if (!complete) {
    (void)QFile::remove(file);
    return refuse(QStringLiteral("photo not written"));
  }
  return file;
}

bool discardCameraPhoto(const QString& file) {
  const QFileInfo info(file);
  const QString folder = cameraPhotoFolder();
  if (folder.isEmpty() || !info.fileName().startsWith(kCameraPhotoPrefix)) return false;
  if (QDir::cleanPath(info.absolutePath()) != QDir::cleanPath(QDir(folder).absolutePath())) return false;
  return QFile::remove(file);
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
