// Open and save panels on the channel "file_selector":
//   "openFile" / "openFiles" {acceptedTypeGroups, initialDirectory,
//     confirmButtonText} → path / list of paths
//   "getSavePath" {acceptedTypeGroups, initialDirectory, suggestedName,
//     confirmButtonText} → path
//   "getDirectoryPath" {initialDirectory, confirmButtonText} → path
// A type group is {label, extensions, mimeTypes}; a group with neither
// extensions nor MIME types accepts any file. Each answers null when the user
// cancels.
#pragma once

#include "launcher/plugins/file_dialogs.h"

namespace qorvi::host {
class PluginRegistrar;
}  // namespace qorvi::host

namespace qorvi::launcher {

class FileSelectorPlugin final {
public:
  static void registerWithRegistrar(host::PluginRegistrar* registrar);

  explicit FileSelectorPlugin(QWidget* view);

  void handleMethodCall(const host::MethodCall& call, const host::MethodResult& result);

  // The dialog filters for App's type groups.
  [[nodiscard]] static QStringList filtersFor(const host::json& arguments);

private:
  void open(const host::json& arguments, const host::MethodResult& result, bool multiple);
  void getSavePath(const host::json& arguments, const host::MethodResult& result);
  void getDirectoryPath(const host::json& arguments, const host::MethodResult& result);

  FileDialogs _dialogs;
};

}  // namespace qorvi::launcher
