// The X tools real-window tests drive the display with; a test skips with a
// reason when one is missing.
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace qorvi::test {

inline bool haveTool(const char* name) {
  return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}
inline bool haveXdotool() { return haveTool("xdotool"); }
inline bool haveXwininfo() { return haveTool("xwininfo"); }

// True when xdotool ran and succeeded.
inline bool xdotool(const QStringList& args) { return QProcess::execute(QStringLiteral("xdotool"), args) == 0; }

// Raises the widget's window and clicks the left button `times` times at
// `local`, as a user's pointer does.
inline bool clickWidget(const QWidget* widget, QPoint local, int times = 1) {
  const QPoint at = widget->mapToGlobal(local);
  if (!xdotool({QStringLiteral("windowraise"), QString::number(widget->window()->winId())})) return false;
  QStringList args{QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                   QStringLiteral("click")};
  if (times > 1) {
    args << QStringLiteral("--repeat") << QString::number(times) << QStringLiteral("--delay") << QStringLiteral("60");
  }
  args << QStringLiteral("1");
  return xdotool(args);
}

}  // namespace qorvi::test
