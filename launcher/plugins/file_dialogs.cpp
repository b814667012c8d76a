#include "launcher/plugins/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace qorvi::launcher {

std::optional<QString> nameFilter(const QString& label, const QStringList& extensions) {
  // Plain extensions only: anything else could break the filter's syntax.
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_+-]+(\\.[A-Za-z0-9_+-]+)*$"));
  QStringList patterns;
  for (QString ext : extensions) {
    ext = ext.trimmed();
    if (ext.startsWith(QLatin1String("*."))) {
      ext.remove(0, 2);
    } else if (ext.startsWith(QLatin1Char('.'))) {
      ext.remove(0, 1);
    }
    if (plain.match(ext).hasMatch()) {
      const QString pattern = QStringLiteral("*.") + ext;
      if (!patterns.contains(pattern)) {
        patterns << pattern;
      }
    }
  }
  if (patterns.isEmpty()) {
    return std::nullopt;
  }
  QString name = label.simplified();
  name.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
  if (name.isEmpty()) {
    name = QFileDialog::tr("Files");
  }
  return QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' ')));
}

FileDialogs::FileDialogs(QWidget* view) : _view(view) {}

FileDialogs::~FileDialogs() {
  // The engine is going: its caller hears a cancel.
  delete _open.data();
}

void FileDialogs::open(const FileDialogRequest& request, const host::MethodResult& result, Answer answer) {
  if (_view == nullptr) {
    result.error(QStringLiteral("no_window"), QStringLiteral("The engine has no window"));
    return;
  }
  if (_open != nullptr) {
    result.error(QStringLiteral("already_active"), QStringLiteral("A file dialog is already open"));
    return;
  }
  auto* dialog = new QFileDialog(_view->window());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  if (!request.title.isEmpty()) {
    dialog->setWindowTitle(request.title);
  }
  const QFileInfo initial(request.initialDirectory);
  dialog->setDirectory(!request.initialDirectory.isEmpty() && initial.isDir() ? initial.absoluteFilePath()
                                                                               : QDir::homePath());
  switch (request.mode) {
  case FileDialogRequest::Mode::OpenFile:
    dialog->setFileMode(QFileDialog::ExistingFile);
    break;
  case FileDialogRequest::Mode::OpenFiles:
    dialog->setFileMode(QFileDialog::ExistingFiles);
    break;
  case FileDialogRequest::Mode::Save:
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    if (!request.suggestedName.isEmpty()) {
      dialog->selectFile(QFileInfo(request.suggestedName).fileName());
    }
    break;
  case FileDialogRequest::Mode::Directory:
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    break;
  }
  if (!request.nameFilters.isEmpty() && request.mode != FileDialogRequest::Mode::Directory) {
    dialog->setNameFilters(request.nameFilters);
    if (request.mode == FileDialogRequest::Mode::Save) {
      // A name typed without an extension gets the first filter's.
      static const QRegularExpression firstExt(QStringLiteral("\\*\\.([^ )]+)"));
      const auto m = firstExt.match(request.nameFilters.first());
      if (m.hasMatch()) {
        dialog->setDefaultSuffix(m.captured(1));
      }
    }
  }
  if (!request.acceptLabel.isEmpty()) {
    dialog->setLabelText(QFileDialog::Accept, request.acceptLabel);
  }

  QObject::connect(dialog, &QDialog::finished, dialog, [dialog, result, answer](int code) {
    const QStringList chosen = dialog->selectedFiles();
    if (code == QDialog::Accepted && !chosen.isEmpty()) {
      result.success(answer(chosen));
    } else {
      result.success(nullptr);
    }
  });
  // A dialog closed any other way answers as a cancel; a call already
  // answered ignores it.
  QObject::connect(dialog, &QObject::destroyed, [result] { result.success(nullptr); });
  _open = dialog;
  dialog->open();
}

}  // namespace qorvi::launcher
