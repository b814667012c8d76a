#include "statistic/stack_string.h"

#include "error_guard/error_report.h"

#include <QRegularExpression>
#include <QStringList>
#include <optional>

namespace qorvi::statistic {

namespace detail {
extern const char* const kBuiltSourceRoot;  // source_root.cpp, generated
}

namespace {

constexpr int kDropped = 4;
constexpr int kKept = 10;

QString builtSourceRoot() {
  QString root = QString::fromUtf8(detail::kBuiltSourceRoot);
  if (!root.isEmpty() && !root.endsWith(u'/')) {
    root += u'/';
  }
  return root;
}

// The path relative to the source tree, when it is the tree's (or already relative).
std::optional<QString> treeRelative(const QString& path) {
  static const QString root = builtSourceRoot();
  if (!root.isEmpty() && path.startsWith(root)) {
    return path.mid(root.size());
  }
  if (!path.startsWith(u'/')) {
    return path;
  }
  return std::nullopt;
}

struct Frame {
  bool parsed = false;
  bool application = false;
  QString text;  // the location text, or the whole line when unparsed
};

Frame readFrame(const QString& line) {
  static const QRegularExpression frameLine(QStringLiteral(R"(^\s*#\d+\s+(.*)$)"));
  const QRegularExpressionMatch m = frameLine.match(line);
  if (!m.hasMatch()) {
    return {false, false, line};
  }
  const QString rest = m.captured(1);
  const qsizetype at = rest.lastIndexOf(QLatin1String(" at "));
  if (at < 0) {
    // No source known: the function or address is all there is.
    return {true, false, rest};
  }
  const QString location = rest.mid(at + 4).trimmed();
  const std::optional<QString> relative = treeRelative(location);
  const bool application = relative && isApplicationSource(*relative);
  return {true, application, application ? QStringLiteral("# ") + *relative : location};
}

}  // namespace

QString applicationSourceRoot() { return builtSourceRoot(); }

bool isApplicationSource(const QString& path) {
  const std::optional<QString> relative = treeRelative(path);
  return relative && (relative->startsWith(QLatin1String("app/")) || relative->startsWith(QLatin1String("packages/")));
}

QString parseStackString(const QString& trace) noexcept {
  try {
    std::vector<Frame> folded;
    for (const QString& line : trace.split(u'\n', Qt::SkipEmptyParts)) {
      Frame frame = readFrame(line);
      // A run outside the application keeps only its last frame.
      if (frame.parsed && !frame.application && !folded.empty() && folded.back().parsed &&
          !folded.back().application) {
        folded.back() = std::move(frame);
      } else {
        folded.push_back(std::move(frame));
      }
    }
    QStringList lines;
    for (std::size_t i = kDropped; i < folded.size() && lines.size() < kKept; ++i) {
      lines << folded[i].text;
    }
    return lines.join(u'\n');
  } catch (...) {
    return {};
  }
}

QString parseStackString(const ErrorReport& report) noexcept {
  try {
    return parseStackString(report.stackTrace());
  } catch (...) {
    return {};
  }
}

}  // namespace qorvi::statistic
