#include "app/module/utils/webview/bridge/file_save.h"

#include "app/core/utils/app_utils.h"
#include "app/core/utils/download_client.h"
#include "app/module/utils/base/file_util.h"
#include "app/module/utils/webview/bridge/webview_handler.h"
#include "app_core/log/qorv_log.h"
#include "json/json.h"

#include <QFileInfo>
#include <cstdint>
#include <stdexcept>

namespace qorvi::webview {

namespace {

using app_core::QORVLog;

// Reads the top-level members; values of other members and composite values
// are skipped (they read as empty).
class FileSaveSax final : public nlohmann::json_sax<Json> {
public:
  explicit FileSaveSax(FileSaveRequest& out) : _out(out) {}

  bool null() override { return scalar(); }
  bool boolean(bool) override {
    if (inBytes()) throw std::invalid_argument("a byte item is not a whole number");
    return scalar();
  }
  bool number_integer(number_integer_t v) override { return integer(static_cast<std::uint64_t>(v)); }
  bool number_unsigned(number_unsigned_t v) override { return integer(v); }
  bool number_float(number_float_t, const string_t&) override {
    if (inBytes()) throw std::invalid_argument("a byte item is not a whole number");
    return scalar();
  }
  bool string(string_t& v) override {
    if (inBytes()) throw std::invalid_argument("a byte item is not a whole number");
    scalar();
    if (_depth == 1 && _key == kName) _out.name = QString::fromStdString(v);
    if (_depth == 1 && _key == kExt) _out.ext = QString::fromStdString(v);
    return true;
  }
  bool binary(binary_t&) override { return scalar(); }
  bool start_object(std::size_t) override {
    if (inBytes()) throw std::invalid_argument("a byte item is not a whole number");
    if (_depth == 0) _isObject = true;
    composite();
    ++_depth;
    return true;
  }
  bool key(string_t& k) override {
    if (_depth == 1) _key = k;
    return true;
  }
  bool end_object() override {
    --_depth;
    return true;
  }
  bool start_array(std::size_t) override {
    if (inBytes()) throw std::invalid_argument("a byte item is not a whole number");
    composite();
    ++_depth;
    if (_depth == 2 && _key == kBytes) {
      _out.bytes.clear();
      _collecting = true;
    }
    return true;
  }
  bool end_array() override {
    if (_depth == 2) _collecting = false;
    --_depth;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

  [[nodiscard]] bool isObject() const { return _isObject; }

private:
  static constexpr std::string_view kName = "name";
  static constexpr std::string_view kExt = "ext";
  static constexpr std::string_view kBytes = "bytes";

  [[nodiscard]] bool inBytes() const { return _collecting && _depth == 2; }

  bool integer(std::uint64_t v) {
    if (inBytes()) {
      _out.bytes.append(static_cast<char>(static_cast<std::uint8_t>(v & 0xffu)));
      return true;
    }
    return scalar();
  }
  // A scalar member value: a later member of the same name replaces an earlier.
  bool scalar() {
    if (_depth == 1) clearMember();
    return true;
  }
  void composite() {
    if (_depth == 1) clearMember();
  }
  void clearMember() {
    if (_key == kBytes) _out.bytes.clear();
    if (_key == kName) _out.name.clear();
    if (_key == kExt) _out.ext.clear();
  }

  FileSaveRequest& _out;
  std::string _key;
  int _depth = 0;
  bool _isObject = false;
  bool _collecting = false;
};

Json fileSaveReply(int status, const QString& message) { return bridgeStatusReply(status, message); }
Json fileSaveReply(int status, const char* message) { return fileSaveReply(status, QString::fromUtf8(message)); }

}  // namespace

const QStringList& FileSave::supportedExt() {
  static const QStringList kExt{
      QStringLiteral("pdf"),  QStringLiteral("zip"),  QStringLiteral("csv"),  QStringLiteral("jpeg"),
      QStringLiteral("text"), QStringLiteral("json"), QStringLiteral("gif"),  QStringLiteral("png"),
      QStringLiteral("xlsx"), QStringLiteral("docx"), QStringLiteral("pptx"), QStringLiteral("rar"),
  };
  return kExt;
}

std::optional<FileSaveRequest> FileSave::parse(std::string_view text) {
  FileSaveRequest out;
  FileSaveSax sax(out);
  if (!Json::sax_parse(text.begin(), text.end(), &sax, nlohmann::detail::input_format_t::json, true) ||
      !sax.isObject()) {
    return std::nullopt;
  }
  out.ext = out.ext.toLower();
  return out;
}

QCoro::Task<Json> fileSave(QWidget*, std::shared_ptr<CefWebViewController>, Json params) {
  if (!params.is_array() || params.empty()) co_return fileSaveReply(1, FileSave::kEmptyParams);
  const Json& first = params.at(0);
  if (!first.is_string()) co_return fileSaveReply(1, FileSave::kNotJson);
  std::optional<FileSaveRequest> request = FileSave::parse(first.get_ref<const std::string&>());
  if (!request) co_return fileSaveReply(1, FileSave::kNotJson);
  // Only a base name is ever suggested: the page cannot steer the folder.
  const QString name = core::DownloadClient::safeFileName(request->name);
  if (name.isEmpty() || request->bytes.isEmpty() || request->ext.isEmpty()) co_return fileSaveReply(1, FileSave::kMissingField);
  if (!FileSave::supportedExt().contains(request->ext)) {
    co_return fileSaveReply(1, QString::fromUtf8(FileSave::kUnsupportedExt) + request->ext + QString::fromUtf8(FileSave::kSupported) +
                           u'[' + FileSave::supportedExt().join(QStringLiteral(", ")) + u']');
  }
  std::optional<QString> path;
  try {
    QCoro::Task<std::optional<QString>> asking = AppUtils::savePath(name + u'.' + request->ext, request->ext);
    path = co_await std::move(asking);
  } catch (const std::exception& e) {
    QORVLog::debug(QStringLiteral("保存失败: ") + QString::fromUtf8(e.what()));
  }
  if (!path || path->isEmpty()) co_return fileSaveReply(1, FileSave::kFailed);
  const auto written = module::FileUtil::writeDataToFile(request->bytes, *path);
  if (!written) {
    QORVLog::debug(QStringLiteral("保存失败: ") + written.error().message);
    co_return fileSaveReply(1, FileSave::kFailed);
  }
  co_return QFileInfo::exists(*path) ? fileSaveReply(0, FileSave::kSaved) : fileSaveReply(1, FileSave::kFailed);
}

}  // namespace qorvi::webview
