// Usage statistics of this application: the main window's manager with its
// endpoint, key and record providers, uncaught errors as exception records,
// the main window's "report" method for other windows, and the console-only
// manager of a sub-window.
#pragma once

#include "json/json.h"

namespace qorvi {

class ErrorReport;

// The main window's start-up step: the manager, its ping filter, then the
// error guard's reporter (errors raised earlier wait in the guard and arrive
// now, in order).
void initStatistics();

// The guard's reporter: an exception record of the current manager. Never throws.
void reportException(const ErrorReport& report) noexcept;

// The main window's method "report" of group "main": another window's record.
void registerStatisticsWindowMethods();
// {"data", "priority", "level", "type"} as a record of this window's manager.
void reportForWindow(const Json& message) noexcept;

// A sub-window's start-up step: a console-only manager and the guard's reporter.
void registerSubWindowStatistics();

}  // namespace qorvi
