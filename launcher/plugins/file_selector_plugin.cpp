#include "launcher/plugins/file_selector_plugin.h"

#include "launcher/plugins/plugin_args.h"
#include "launcher/plugins/plugin_channel.h"

#include <QMimeDatabase>

namespace qorvi::launcher {

namespace {

using host::json;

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
  const QString& m = call.method;
  if (m != u"openFile" && m != u"openFiles" && m != u"getSavePath" && m != u"getDirectoryPath") {
    result.notImplemented();
    return;
  }
  const json& a = call.arguments;
  if (!a.is_null() && !a.is_object()) {
    result.error(QStringLiteral("bad_args"), QStringLiteral("Arguments must be a map"));
    return;
  }
  FileDialogRequest request;
  request.initialDirectory = args::stringOr(a, "initialDirectory");
  request.acceptLabel = args::stringOr(a, "confirmButtonText");
  if (m == u"openFile" || m == u"openFiles") {
    const bool multiple = m == u"openFiles";
    request.mode = multiple ? FileDialogRequest::Mode::OpenFiles : FileDialogRequest::Mode::OpenFile;
    request.nameFilters = filtersFor(a);
    _dialogs.open(request, result, multiple ? FileDialogs::Answer(args::textList) : FileDialogs::Answer(args::firstPath));
  } else if (m == u"getSavePath") {
    request.mode = FileDialogRequest::Mode::Save;
    request.suggestedName = args::stringOr(a, "suggestedName");
    request.nameFilters = filtersFor(a);
    _dialogs.open(request, result, args::firstPath);
  } else {
    request.mode = FileDialogRequest::Mode::Directory;
    _dialogs.open(request, result, args::firstPath);
  }
}

}  // namespace qorvi::launcher
