// The X tools real-window tests drive the display with; a test skips with a
// reason when one is missing.
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace qorvi::test {

inline bool haveTool(const char* name) {
  return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}
inline bool haveXdotool() { return haveTool("xdotool"); }
inline bool haveXwininfo() { return haveTool("xwininfo"); }

// True when xdotool ran and succeeded.
inline bool xdotool(const QStringList& args) { return QProcess::execute(QStringLiteral("xdotool"), args) == 0; }

}  // namespace qorvi::test
