#include "launcher/plugins/file_picker_plugin.h"

#include "launcher/plugins/plugin_args.h"
#include "launcher/plugins/plugin_channel.h"
#include "plugin_host/method_table.h"

namespace qorvi::launcher {

namespace {

using host::json;

QStringList filtersFor(const json& a) {
  static const QStringList images{"jpg", "jpeg", "png", "gif", "bmp", "webp", "svg", "tif", "tiff", "heic"};
  static const QStringList videos{"mp4", "mov", "avi", "mkv", "webm", "m4v"};
  static const QStringList audio{"mp3", "wav", "aac", "flac", "ogg", "m4a"};
  const QStringList custom = args::stringList(a, "allowedExtensions");
  const QString type = args::stringOr(a, "type", QStringLiteral("any"));
  std::optional<QString> filter;
  if (!custom.isEmpty()) {
    filter = nameFilter({}, custom);
  } else if (type == u"image") {
    filter = nameFilter(QStringLiteral("Images"), images);
  } else if (type == u"video") {
    filter = nameFilter(QStringLiteral("Videos"), videos);
  } else if (type == u"audio") {
    filter = nameFilter(QStringLiteral("Audio"), audio);
  } else if (type == u"media") {
    filter = nameFilter(QStringLiteral("Media"), images + videos);
  }
  return filter ? QStringList{*filter} : QStringList{};
}

// What every call of this channel gives; nullopt, answered, when the
// arguments are no map.
std::optional<FileDialogRequest> pickerRequest(const json& a, const host::MethodResult& result) {
  if (!a.is_null() && !a.is_object()) {
    result.error(QStringLiteral("bad_args"), QStringLiteral("Arguments must be a map"));
    return std::nullopt;
  }
  FileDialogRequest request;
  request.title = args::stringOr(a, "dialogTitle");
  request.initialDirectory = args::stringOr(a, "initialDirectory");
  return request;
}

}  // namespace

void FilePickerPlugin::registerWithRegistrar(host::PluginRegistrar* registrar) {
  bindChannel(registrar, QStringLiteral("file_picker"), std::make_shared<FilePickerPlugin>(registrar->view()));
}

FilePickerPlugin::FilePickerPlugin(QWidget* view) : _dialogs(view) {}

void FilePickerPlugin::handleMethodCall(const host::MethodCall& call, const host::MethodResult& result) {
  static const host::MethodTable<FilePickerPlugin> methods{
      {"pickFiles", &FilePickerPlugin::pickFiles},
      {"saveFile", &FilePickerPlugin::saveFile},
      {"getDirectoryPath", &FilePickerPlugin::getDirectoryPath},
  };
  methods.dispatch(*this, call, result);
}

void FilePickerPlugin::pickFiles(const json& a, const host::MethodResult& result) {
  auto request = pickerRequest(a, result);
  if (!request) {
    return;
  }
  const bool multiple = args::boolOr(a, "allowMultiple", false);
  request->mode = multiple ? FileDialogRequest::Mode::OpenFiles : FileDialogRequest::Mode::OpenFile;
  request->nameFilters = filtersFor(a);
  _dialogs.open(*request, result, args::textList);
}

void FilePickerPlugin::saveFile(const json& a, const host::MethodResult& result) {
  auto request = pickerRequest(a, result);
  if (!request) {
    return;
  }
  request->mode = FileDialogRequest::Mode::Save;
  request->suggestedName = args::stringOr(a, "fileName");
  request->nameFilters = filtersFor(a);
  _dialogs.open(*request, result, args::firstPath);
}

void FilePickerPlugin::getDirectoryPath(const json& a, const host::MethodResult& result) {
  auto request = pickerRequest(a, result);
  if (!request) {
    return;
  }
  request->mode = FileDialogRequest::Mode::Directory;
  _dialogs.open(*request, result, args::firstPath);
}

}  // namespace qorvi::launcher
