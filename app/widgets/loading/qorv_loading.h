// The window's loading box and toasts, callable from anywhere in the engine
// without a widget at hand. Everything acts on LoadingController::instance();
// only one content shows at a time: a new one replaces the one showing.
#pragma once

#include "app/widgets/loading/loading_controller.h"
#include "app/widgets/loading/loading_types.h"

#include <QString>
#include <chrono>
#include <optional>

namespace qorvi::ui {

inline const QString kDefaultLoadingStatus = QStringLiteral("加载中...");

struct LoadingShowOptions {
  QString status = kDefaultLoadingStatus;
  LoadingMaskType maskType = LoadingMaskType::clear;
  std::optional<bool> dismissOnTap;
};

struct IconToastOptions {
  std::chrono::milliseconds duration = LoadingController::kToastDuration;
  LoadingMaskType maskType = LoadingMaskType::none;
  std::optional<bool> dismissOnTap;
};

struct ToastOptions {
  std::chrono::milliseconds duration = LoadingController::kToastDuration;
  LoadingMaskType maskType = LoadingMaskType::none;
  LoadingToastPosition toastPosition = LoadingToastPosition::center;
};

class QORVLoading final {
public:
  QORVLoading() = delete;

  // The spinner with a status until dismissed or replaced; gives its key.
  static LoadingKey show(LoadingShowOptions options = {});
  // Icon toasts, two seconds unless told otherwise.
  static void showSuccess(const QString& status, IconToastOptions options = {});
  static void showError(const QString& status, IconToastOptions options = {});
  static void showInfo(const QString& status, IconToastOptions options = {});
  // Text only.
  static void showToast(const QString& status, ToastOptions options = {});
  // The desktop icon toast; it blocks clicks for its two seconds.
  static void showCustomToast(const QString& status);
  // A failed request: message, its code (absent or "null" is left out) and its
  // path; a repeat of the message or of the path within 10 s is dropped.
  static void showNetworkToast(const QString& message, const std::optional<QString>& code, const QString& path);
  static void dismiss();
  [[nodiscard]] static bool isShow();
};

}  // namespace qorvi::ui
