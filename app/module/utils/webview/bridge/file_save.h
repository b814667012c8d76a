// The bridge command "file_save": a page hands over a file it built (name,
// extension, bytes); the user picks where it goes in the save panel and the
// bytes are written there whole. Unlike the other commands it answers status
// 0 when saved and 1 for every failure.
#pragma once

#include "json/json.h"
#include "webview/cef_web_view_controller.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>

namespace qorvi::webview {

struct FileSaveRequest {
  QString name;
  QString ext;  // lower case
  QByteArray bytes;
};

class FileSave final {
public:
  FileSave() = delete;

  static constexpr char kEmptyParams[] = "参数为空";
  static constexpr char kNotJson[] = "参数解析出错，非JSON字符串";
  static constexpr char kMissingField[] = "name or bytes or ext参数为空";
  static constexpr char kUnsupportedExt[] = "不支持的ext类型：";
  static constexpr char kSupported[] = ", 支持类型：";
  static constexpr char kSaved[] = "保存成功";
  static constexpr char kFailed[] = "保存失败";

  // The accepted extensions, in their order.
  [[nodiscard]] static const QStringList& supportedExt();

  // Reads the description in one pass: the byte list goes straight into the
  // byte array (each item's low eight bits), never into a JSON tree. None when
  // the text is not a JSON object; throws when a byte item is not a whole
  // number. A missing or ill-typed field reads as empty.
  [[nodiscard]] static std::optional<FileSaveRequest> parse(std::string_view text);
};

// The handler of "file_save".
QCoro::Task<Json> fileSave(QWidget* context, std::shared_ptr<CefWebViewController> controller, Json params);

}  // namespace qorvi::webview
