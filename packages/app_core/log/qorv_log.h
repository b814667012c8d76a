// The logging facade every subsystem calls. One logger per engine: a record is
// one line with its level, written to the console only in a development build;
// a release build writes and keeps nothing (the filter drops every record
// before it is formatted).
#pragma once

#include <QString>
#include <functional>

namespace qorvi::app_core {

enum class LogLevel { verbose, debug, info, warning, error };

[[nodiscard]] const char* logLevelName(LogLevel level);

// A logger: a filter decides, a printer makes the line, an output writes it.
class Logger final {
public:
  using Filter = std::function<bool(LogLevel)>;
  using Output = std::function<void(LogLevel, const QString& line)>;

  Logger();

  void log(LogLevel level, const QString& message, const QString& error = {});
  // Whether a record of the level would be written: costly texts are built only then.
  [[nodiscard]] bool enabled(LogLevel level) const { return _filter(level); }

#ifdef NDEBUG
  static constexpr bool kDebugBuild = false;
#else
  static constexpr bool kDebugBuild = true;
#endif

  // Passes every record in a debug build and none in a release build.
  [[nodiscard]] static Filter developmentFilter(bool debugBuild = kDebugBuild);
  // "[LEVEL] message" and, with an error, " error: <error>". Line breaks inside
  // are escaped: one record stays one line, and text from outside cannot forge
  // further records.
  [[nodiscard]] static QString printLine(LogLevel level, const QString& message, const QString& error);
  static void consoleOutput(LogLevel level, const QString& line);

  // Tests and developer tools swap these; the defaults are the above.
  void setFilter(Filter filter);
  void setOutput(Output output);
  void reset();

private:
  Filter _filter;
  Output _output;
};

class QORVLog final {
public:
  QORVLog() = delete;

  static void verbose(const QString& message);
  static void debug(const QString& message, const QString& error = {});
  static void info(const QString& message);
  static void warning(const QString& message);
  static void error(const QString& message);
  static void log(const QString& message, LogLevel level = LogLevel::debug, const QString& error = {});
  [[nodiscard]] static bool enabled(LogLevel level) { return logger().enabled(level); }

  // The engine's logger, made on first use.
  [[nodiscard]] static Logger& logger();
};

}  // namespace qorvi::app_core
