#include "app/module/utils/webview/bridge/download_commands.h"

#include "app/core/utils/app_utils.h"
#include "app/module/utils/base/function_utils.h"
#include "app/module/utils/webview/bridge/web_request.h"
#include "async/spawn.h"
#include "safe_convert/element_converters.h"

#include <stdexcept>

namespace qorvi::webview {

namespace {

// The first parameter: JSON text of an object. Throws otherwise, so the page
// receives null.
Json downloadArgument(const Json& params) {
  if (!params.is_array() || params.empty() || !params.at(0).is_string()) {
    throw std::invalid_argument("the first parameter is not JSON text");
  }
  std::optional<Json> decoded = json::parse(params.at(0).get_ref<const std::string&>());
  if (!decoded || !decoded->is_object()) throw std::invalid_argument("the first parameter is not a JSON object");
  return std::move(*decoded);
}

QString downloadText(const Json& object, const char* key) {
  if (!object.contains(key)) return {};
  return safe_convert::stringNullableConvert(object[key]).value_or(QString());
}

Json downloadMap(const Json& object, const char* key) {
  if (!object.contains(key) || !object[key].is_object()) return Json::object();
  return object[key];
}

}  // namespace

std::optional<app_core::request::Headers> exportHeaders(const Json& headers) {
  if (!headers.is_object() || headers.empty()) return std::nullopt;
  const std::optional<Json> kept = pageHeaders(headers);
  app_core::request::Headers out;
  for (auto it = kept->begin(); it != kept->end(); ++it) {
    const std::optional<QString> value = safe_convert::stringNullableConvert(it.value());
    if (value) out.set(QByteArray::fromStdString(it.key()), value->toUtf8());
  }
  return out;
}

QCoro::Task<Json> downloadFileFromServer(QWidget*, std::shared_ptr<CefWebViewController>, Json params) {
  const Json request = downloadArgument(params);
  const bool trade = request.contains("isTradeRequest")
                         ? safe_convert::boolNullableConvert(request["isTradeRequest"]).value_or(false)
                         : false;
  async::spawn(AppUtils::downloadFileToPc(downloadText(request, "fileName"), downloadText(request, "fileSuffix"), trade,
                                          downloadText(request, "downloadUrl")));
  co_return Json();
}

QCoro::Task<Json> exportFileFromServer(QWidget*, std::shared_ptr<CefWebViewController>, Json params) {
  const Json request = downloadArgument(params);
  std::optional<app_core::request::Headers> headers = exportHeaders(downloadMap(request, "headers"));
  async::spawn(module::FunctionUtils::exportFileFromServer(downloadText(request, "downloadUrl"), downloadText(request, "fileName"),
                                                           downloadText(request, "fileSuffix"), downloadMap(request, "parameters"),
                                                           std::move(headers)));
  co_return Json();
}

}  // namespace qorvi::webview
