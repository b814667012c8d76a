// One still photo from the default video device: a dialog with the live
// picture and "拍照", which saves the frame as a JPEG readable by the user
// only, in the user's private runtime folder; whoever takes the photo
// discards it once read. The dialog's close and cancel give nothing (and
// leave no file); so does a camera that fails.
#pragma once

#include <QCoro/QCoroTask>
#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

class QCamera;
class QImageCapture;
class QMediaCaptureSession;
class QVideoFrame;
class QVideoSink;

namespace qorvi::module {

// The live picture of the camera, with the capture it saves through.
class CameraCaptureView final : public QWidget {
  Q_OBJECT

public:
  explicit CameraCaptureView(QWidget* parent = nullptr);
  ~CameraCaptureView() override;

  // Saves the next frame; `saved` or `failed` follows.
  void capture();
  [[nodiscard]] QSize sizeHint() const override { return {480, 360}; }

Q_SIGNALS:
  void saved(const QString& file);
  void failed(const QString& reason);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void frameChanged(const QVideoFrame& frame);

  std::unique_ptr<QMediaCaptureSession> _session;
  std::unique_ptr<QCamera> _camera;
  std::unique_ptr<QImageCapture> _capture;
  std::unique_ptr<QVideoSink> _sink;
  QImage _frame;
};

// The photo taken, or none.
QCoro::Task<std::optional<QString>> captureStillPhoto(const QWidget* context);

inline const QString kCameraPhotoPrefix = QStringLiteral("qorvi-photo-");
// Where photos are written: the user's runtime folder (mode 0700).
[[nodiscard]] QString cameraPhotoFolder();
// Writes the picture as "qorvi-photo-<uuid>.jpg" there, mode 0600, never
// over an existing file; the path, or nothing (and why in `why`).
[[nodiscard]] std::optional<QString> saveCameraPhoto(const QImage& image, QString* why = nullptr);
// Removes `file` when it is a photo written by saveCameraPhoto; true when removed.
bool discardCameraPhoto(const QString& file);

}  // namespace qorvi::module
