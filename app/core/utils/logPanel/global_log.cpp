#include "app/core/utils/logPanel/global_log.h"

#include "app/core/utils/logPanel/console_printer.h"
#include "app/core/utils/logPanel/debug_logger.h"

namespace qorvi::core {

GlobalLog::GlobalLog(DebugLogger& logger, ConsolePrinter& printer) : _logger(logger), _printer(printer) {}

GlobalLog& GlobalLog::instance() {
  static GlobalLog log(DebugLogger::instance(), ConsolePrinter::instance());
  return log;
}

void GlobalLog::debug(const QString& text) {
  const QString tag = QString::fromLatin1(DebugLogger::kDebugTag);
  _logger.log(text, tag);
  _printer.print(QLatin1Char('[') + tag + QLatin1String("] ") + text);
}

}  // namespace qorvi::core
