// Shared actions of the function centre's service pages.
#pragma once

#include "app_core/request/http_types.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace qorvi::module {

class FunctionUtils final {
public:
  FunctionUtils() = delete;

  static constexpr char kDownloading[] = "downloading";
  static constexpr char kFailedWith[] = "下载失败:";

  // Opens the customer portal's invitation page in the system browser; fails
  // with "无法加载链接：" and the address when the system cannot open it.
  static QCoro::Task<void> launchUrlStr();
  [[nodiscard]] static QString inviteUserUrl();

  // Lets the user save a file the server produces: asks where to put
  // fileName.fileSuffix, then posts `parameters` (with `headers`, if given)
  // to `url` and writes the answer there, under the loading box; toasts the
  // outcome. Only https is fetched; a name or suffix from outside is reduced
  // to a safe one first. Nothing is written when the user cancels.
  static QCoro::Task<void> exportFileFromServer(QString url, QString fileName, QString fileSuffix, Json parameters,
                                                std::optional<app_core::request::Headers> headers = std::nullopt);
};

}  // namespace qorvi::module
