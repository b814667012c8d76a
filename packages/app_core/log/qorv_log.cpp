#include "app_core/log/qorv_log.h"

#include <cstdio>

namespace qorvi::app_core {

const char* logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::verbose: return "VERBOSE";
    case LogLevel::debug: return "DEBUG";
    case LogLevel::info: return "INFO";
    case LogLevel::warning: return "WARNING";
    case LogLevel::error: return "ERROR";
  }
  return "DEBUG";
}

Logger::Logger() { reset(); }

void Logger::log(LogLevel level, const QString& message, const QString& error) {
  if (!_filter(level)) return;
  _output(level, printLine(level, message, error));
}

Logger::Filter Logger::developmentFilter(bool debugBuild) {
  return [debugBuild](LogLevel) { return debugBuild; };
}

namespace {

QString oneLine(const QString& text) {
  if (!text.contains(u'\n') && !text.contains(u'\r')) return text;
  QString escaped = text;
  escaped.replace(u'\r', QLatin1String("\\r"));
  escaped.replace(u'\n', QLatin1String("\\n"));
  return escaped;
}

}  // namespace

QString Logger::printLine(LogLevel level, const QString& message, const QString& error) {
  QString line = QLatin1Char('[') + QLatin1String(logLevelName(level)) + QLatin1String("] ") + oneLine(message);
  if (!error.isEmpty()) line += QLatin1String(" error: ") + oneLine(error);
  return line;
}

void Logger::consoleOutput(LogLevel, const QString& line) {
  const QByteArray bytes = line.toUtf8();
  std::fprintf(stderr, "%s\n", bytes.constData());
}

void Logger::setFilter(Filter filter) { _filter = filter ? std::move(filter) : developmentFilter(); }
void Logger::setOutput(Output output) { _output = output ? std::move(output) : Output(&consoleOutput); }

void Logger::reset() {
  _filter = developmentFilter();
  _output = &consoleOutput;
}

Logger& QORVLog::logger() {
  static Logger instance;
  return instance;
}

void QORVLog::verbose(const QString& message) { logger().log(LogLevel::verbose, message); }
void QORVLog::debug(const QString& message, const QString& error) { logger().log(LogLevel::debug, message, error); }
void QORVLog::info(const QString& message) { logger().log(LogLevel::info, message); }
void QORVLog::warning(const QString& message) { logger().log(LogLevel::warning, message); }
void QORVLog::error(const QString& message) { logger().log(LogLevel::error, message); }
void QORVLog::log(const QString& message, LogLevel level, const QString& error) { logger().log(level, message, error); }

}  // namespace qorvi::app_core
