// File choosing on the channel "file_picker":
//   "pickFiles" {allowMultiple, type ("any", "image", "video", "audio",
//     "media", "custom"), allowedExtensions, dialogTitle, initialDirectory}
//     → list of paths
//   "saveFile" {fileName, dialogTitle, allowedExtensions, initialDirectory}
//     → path
//   "getDirectoryPath" {dialogTitle, initialDirectory} → path
// Each answers null when the user cancels.
#pragma once

#include "launcher/plugins/file_dialogs.h"

namespace qorvi::host {
class PluginRegistrar;
}  // namespace qorvi::host

namespace qorvi::launcher {

class FilePickerPlugin final {
public:
  static void registerWithRegistrar(host::PluginRegistrar* registrar);

  explicit FilePickerPlugin(QWidget* view);

  void handleMethodCall(const host::MethodCall& call, const host::MethodResult& result);

private:
  void pickFiles(const host::json& arguments, const host::MethodResult& result);
  void saveFile(const host::json& arguments, const host::MethodResult& result);
  void getDirectoryPath(const host::json& arguments, const host::MethodResult& result);

  FileDialogs _dialogs;
};

}  // namespace qorvi::launcher
