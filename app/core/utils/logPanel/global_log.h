// Diagnostic lines that must be followed on an installed build: each goes into
// the engine's debug log (shown by the debug log panel) and to the console, in
// every build. Callers start their text with a short mark of their feature,
// such as "[Revoke]".
#pragma once

#include <QString>

namespace qorvi::core {

class ConsolePrinter;
class DebugLogger;

class GlobalLog final {
public:
  GlobalLog(DebugLogger& logger, ConsolePrinter& printer);
  GlobalLog(const GlobalLog&) = delete;
  GlobalLog& operator=(const GlobalLog&) = delete;

  // The engine's instance, bound to DebugLogger::instance(), made on first use.
  [[nodiscard]] static GlobalLog& instance();

  // Logs the text with the tag "DEBUG" and prints "[DEBUG] <text>".
  void debug(const QString& text);

  [[nodiscard]] DebugLogger& logger() const { return _logger; }

private:
  DebugLogger& _logger;
  ConsolePrinter& _printer;
};

}  // namespace qorvi::core
