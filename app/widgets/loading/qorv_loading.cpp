#include "app/widgets/loading/qorv_loading.h"

namespace qorvi::ui {

namespace {

void showIconToast(LoadingIndicatorKind icon, const QString& status, const IconToastOptions& options) {
  LoadingContent content;
  content.indicator = icon;
  content.status = status;
  content.dismissOnTap = options.dismissOnTap;
  content.maskType = options.maskType;
  LoadingController::instance().present(std::move(content), options.duration);
}

}  // namespace

LoadingKey QORVLoading::show(LoadingShowOptions options) {
  LoadingContent content;
  content.indicator = LoadingIndicatorKind::spinner;
  content.status = std::move(options.status);
  content.dismissOnTap = options.dismissOnTap;
  content.maskType = options.maskType;
  return LoadingController::instance().present(std::move(content), std::nullopt);
}

void QORVLoading::showSuccess(const QString& status, IconToastOptions options) {
  showIconToast(LoadingIndicatorKind::successIcon, status, options);
}

void QORVLoading::showError(const QString& status, IconToastOptions options) {
  showIconToast(LoadingIndicatorKind::errorIcon, status, options);
}

void QORVLoading::showInfo(const QString& status, IconToastOptions options) {
  showIconToast(LoadingIndicatorKind::infoIcon, status, options);
}

void QORVLoading::showToast(const QString& status, ToastOptions options) {
  LoadingContent content;
  content.status = status;
  content.maskType = options.maskType;
  content.position = options.toastPosition;
  LoadingController::instance().present(std::move(content), options.duration);
}

void QORVLoading::showCustomToast(const QString& status) {
  LoadingContent content;
  content.indicator = LoadingIndicatorKind::customIcon;
  content.status = status;
  content.maskType = LoadingMaskType::clear;
  LoadingController::instance().present(std::move(content), LoadingController::kToastDuration);
}

void QORVLoading::showNetworkToast(const QString& message, const std::optional<QString>& code, const QString& path) {
  LoadingController::instance().presentNetworkToast(message, code, path);
}

void QORVLoading::dismiss() { LoadingController::instance().dismiss(); }

bool QORVLoading::isShow() { return LoadingController::instance().isShow(); }

}  // namespace qorvi::ui
