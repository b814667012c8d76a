#include "launcher/plugins/file_selector_plugin.h"

#include "launcher/plugins/plugin_args.h"
#include "launcher/plugins/plugin_channel.h"
#include "plugin_host/method_table.h"

#include <QMimeDatabase>

namespace qorvi::launcher {

namespace {

using host::json;

// What every call of this channel gives; nullopt, answered, when the
// arguments are no map.
std::optional<FileDialogRequest> selectorRequest(const json& a, const host::MethodResult& result) {
  if (!a.is_null() && !a.is_object()) {
    result.error(QStringLiteral("bad_args"), QStringLiteral("Arguments must be a map"));
    return std::nullopt;
  }
  FileDialogRequest request;
  request.initialDirectory = args::stringOr(a, "initialDirectory");
  request.acceptLabel = args::stringOr(a, "confirmButtonText");
  return request;
}

}  // namespace

QStringList FileSelectorPlugin::filtersFor(const json& arguments) {
  QStringList filters;
  const json* groups = args::find(arguments, "acceptedTypeGroups");
  if (groups == nullptr || !groups->is_array()) {
    return filters;
  }
  QMimeDatabase mimes;
  for (const json& group : *groups) {
    if (!group.is_object()) {
      continue;
    }
    const QString label = args::stringOr(group, "label");
    QStringList extensions = args::stringList(group, "extensions");
    const QStringList mimeTypes = args::stringList(group, "mimeTypes");
    for (const QString& name : mimeTypes) {
      const QMimeType type = mimes.mimeTypeForName(name);
      if (!type.isValid()) {
        continue;
      }
      for (const QString& suffix : type.suffixes()) {
        extensions << suffix;
      }
    }
    if (extensions.isEmpty() && mimeTypes.isEmpty()) {
      filters << QStringLiteral("%1 (*)").arg(label.isEmpty() ? QStringLiteral("All files") : label);
    } else if (auto filter = nameFilter(label, extensions)) {
      filters << *filter;
    }
  }
  return filters;
}

void FileSelectorPlugin::registerWithRegistrar(host::PluginRegistrar* registrar) {
  bindChannel(registrar, QStringLiteral("file_selector"), std::make_shared<FileSelectorPlugin>(registrar->view()));
}

FileSelectorPlugin::FileSelectorPlugin(QWidget* view) : _dialogs(view) {}

void FileSelectorPlugin::handleMethodCall(const host::MethodCall& call, const host::MethodResult& result) {
  static const host::MethodTable<FileSelectorPlugin> methods{
      {"openFile", [](FileSelectorPlugin& p, const json& a, const host::MethodResult& r) { p.open(a, r, false); }},
      {"openFiles", [](FileSelectorPlugin& p, const json& a, const host::MethodResult& r) { p.open(a, r, true); }},
      {"getSavePath", &FileSelectorPlugin::getSavePath},
      {"getDirectoryPath", &FileSelectorPlugin::getDirectoryPath},
  };
  methods.dispatch(*this, call, result);
}

void FileSelectorPlugin::open(const json& a, const host::MethodResult& result, bool multiple) {
  auto request = selectorRequest(a, result);
  if (!request) {
    return;
  }
  request->mode = multiple ? FileDialogRequest::Mode::OpenFiles : FileDialogRequest::Mode::OpenFile;
  request->nameFilters = filtersFor(a);
  _dialogs.open(*request, result, multiple ? FileDialogs::Answer(args::textList) : FileDialogs::Answer(args::firstPath));
}

void FileSelectorPlugin::getSavePath(const json& a, const host::MethodResult& result) {
  auto request = selectorRequest(a, result);
  if (!request) {
    return;
  }
  request->mode = FileDialogRequest::Mode::Save;
  request->suggestedName = args::stringOr(a, "suggestedName");
  request->nameFilters = filtersFor(a);
  _dialogs.open(*request, result, args::firstPath);
}

void FileSelectorPlugin::getDirectoryPath(const json& a, const host::MethodResult& result) {
  auto request = selectorRequest(a, result);
  if (!request) {
    return;
  }
  request->mode = FileDialogRequest::Mode::Directory;
  _dialogs.open(*request, result, args::firstPath);
}

}  // namespace qorvi::launcher
