// The two image pickers of the avatar: the camera and the photo library, each
// behind its permission. Granted, the picker opens and its file (none when
// the user cancelled) goes to `onPicked`; refused for this time, the toast
// "未授权相册权限，请前往授权" shows (for the camera too); refused for good, the
// caller's `onPermanentlyDenied` runs. A refusal never opens the picker.
// The photo library is the launcher's open panel ("file_selector",
// "openFile") on the picture types; the camera takes one still photo.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace qorvi::module {

using OnImagePicked = std::function<void(std::optional<QString> file)>;

QCoro::Task<void> pickImageFromCamera(const QWidget* context, OnImagePicked onPicked,
                                      std::function<void()> onPermanentlyDenied);
QCoro::Task<void> pickImageFromGallery(const QWidget* context, OnImagePicked onPicked,
                                       std::function<void()> onPermanentlyDenied);

// The picture types the photo library offers.
[[nodiscard]] QStringList galleryImageExtensions();

// Tests: what opens once a permission is granted; unset members restore the
// open panel and the camera dialog.
struct ImagePickers {
  std::function<QCoro::Task<std::optional<QString>>(const QWidget* context)> gallery;
  std::function<QCoro::Task<std::optional<QString>>(const QWidget* context)> camera;
};
void setImagePickers(ImagePickers pickers);

}  // namespace qorvi::module
