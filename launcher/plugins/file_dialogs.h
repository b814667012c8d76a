// The file dialogs behind the file-picker and file-selector channels. A dialog
// is window-modal on the engine's window and never runs a nested event loop:
// the call is answered when the user closes it, with null for a cancel.
#pragma once

#include "plugin_host/method_channel.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

class QFileDialog;
class QWidget;

namespace qorvi::launcher {

struct FileDialogRequest {
  enum class Mode { OpenFile, OpenFiles, Save, Directory };
  Mode mode = Mode::OpenFile;
  QString title;
  // Used only when it names an existing directory.
  QString initialDirectory;
  // Save only: a file name; any directory part is dropped.
  QString suggestedName;
  // "Label (*.ext ...)" entries, from `nameFilter`.
  QStringList nameFilters;
  QString acceptLabel;
};

// A dialog filter for `extensions` ("png", ".png" or "*.png"); entries that
// are not plain extensions are dropped. nullopt when none is left.
[[nodiscard]] std::optional<QString> nameFilter(const QString& label, const QStringList& extensions);

// One engine's file dialogs, one open at a time.
class FileDialogs final {
public:
  using Answer = std::function<host::json(const QStringList& chosen)>;

  explicit FileDialogs(QWidget* view);
  ~FileDialogs();
  FileDialogs(const FileDialogs&) = delete;
  FileDialogs& operator=(const FileDialogs&) = delete;

  // Opens the dialog and answers `result` with `answer` of the chosen paths,
  // or null when cancelled.
  void open(const FileDialogRequest& request, const host::MethodResult& result, Answer answer);

private:
  QPointer<QWidget> _view;
  QPointer<QFileDialog> _open;
};

}  // namespace qorvi::launcher
