// The application's entry: the main window's start-up or a sub-window's.
#pragma once

#include "app/config/app_title.h"

#include <QString>
#include <QStringList>

namespace qorvi {

// The engine's entry with its argument list: an empty list (or anything not
// starting with "multi_window") starts the main window; "multi_window", the
// id and the description start a sub-window. Errors reach the error guard.
void main(const QStringList& arguments);

// True for "multi_window" as the first argument (with or without the id and
// the description): those never run the main window's start-up.
[[nodiscard]] bool isSubWindowEntry(const QStringList& arguments);

// A sub-window's start-up under its own error guard.
void runSubWindow(const QStringList& arguments);

// A sub-window's kind: the description's "type" when it is a non-empty text,
// else "sub_window".
[[nodiscard]] QString subWindowFlag(const QStringList& arguments);

using config::kMainWindowTitle;

}  // namespace qorvi
