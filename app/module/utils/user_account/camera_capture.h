// One still photo from the default video device: a dialog with the live
// picture and "拍照", which saves the frame as a JPEG in the temporary folder.
// The dialog's close and cancel give nothing; so does a camera that fails.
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

}  // namespace qorvi::module
