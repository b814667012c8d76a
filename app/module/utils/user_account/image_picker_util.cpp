#include "app/module/utils/user_account/image_picker_util.h"

#include "app/core/utils/app_utils.h"
#include "app/module/utils/user_account/camera_capture.h"
#include "app/module/utils/user_account/permission_helper.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/loading/qorv_loading.h"

#include <QPointer>
#include <QWidget>

namespace qorvi::module {

namespace {

ImagePickers& pickers() {
  static ImagePickers p;
  return p;
}

QCoro::Task<std::optional<QString>> openGallery(const QWidget*) {
  QCoro::Task<std::optional<QString>> asking = AppUtils::openFilePath(QStringLiteral("图片"), galleryImageExtensions());
  co_return co_await std::move(asking);
}

enum class Outcome { none, granted, denied, permanentlyDenied };

QCoro::Task<void> pick(Permission permission, const QWidget* context, OnImagePicked onPicked,
                       std::function<void()> onPermanentlyDenied) {
  QPointer<const QWidget> anchor(context);
  Outcome outcome = Outcome::none;
  QCoro::Task<void> checking = PermissionHelper::check(
      {permission}, [&outcome] { outcome = Outcome::denied; }, [&outcome] { outcome = Outcome::permanentlyDenied; },
      [&outcome] { outcome = Outcome::granted; });
  co_await std::move(checking);
  switch (outcome) {
    case Outcome::granted: {
      const ImagePickers& p = pickers();
      auto open = permission == Permission::camera ? (p.camera ? p.camera : captureStillPhoto)
                                                   : (p.gallery ? p.gallery : openGallery);
      QCoro::Task<std::optional<QString>> opening = open(anchor.data());
      std::optional<QString> file = co_await std::move(opening);
      if (onPicked) onPicked(std::move(file));
      break;
    }
    case Outcome::denied:
      ui::QORVLoading::showToast(l10n::L10nHelper::l10n().accountFind_tips_no_photo_permission());
      break;
    case Outcome::permanentlyDenied:
      if (onPermanentlyDenied) onPermanentlyDenied();
      break;
    case Outcome::none: break;
  }
}

}  // namespace

QStringList galleryImageExtensions() {
  return {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
          QStringLiteral("bmp"), QStringLiteral("gif"),  QStringLiteral("webp")};
}

QCoro::Task<void> pickImageFromCamera(const QWidget* context, OnImagePicked onPicked,
                                      std::function<void()> onPermanentlyDenied) {
  QCoro::Task<void> picking = pick(Permission::camera, context, std::move(onPicked), std::move(onPermanentlyDenied));
  co_await std::move(picking);
}

QCoro::Task<void> pickImageFromGallery(const QWidget* context, OnImagePicked onPicked,
                                       std::function<void()> onPermanentlyDenied) {
  QCoro::Task<void> picking = pick(Permission::photos, context, std::move(onPicked), std::move(onPermanentlyDenied));
  co_await std::move(picking);
}

void setImagePickers(ImagePickers p) { pickers() = std::move(p); }

}  // namespace qorvi::module
