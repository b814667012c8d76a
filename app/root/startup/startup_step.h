// The main window's start-up as data: numbered steps, each either awaited
// before the next one starts ("done") or started and left running while the
// later steps go on ("started"). Tests run the real table and observe the
// order and the waits through a probe.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace qorvi::startup {

enum class StepKind { done, started };

struct StartupStep {
  int number = 0;
  QString name;
  StepKind kind = StepKind::done;
  std::function<QCoro::Task<void>()> run;
};

using StepTable = std::vector<StartupStep>;

// What a probe sees: a step beginning, and a step's work having ended (for a
// started step, whenever its task finishes; `failed` when it threw).
enum class StepEvent { begin, end, failed };
using StepProbe = std::function<void(const StartupStep& step, StepEvent event)>;

// The awaited step that failed and stopped the sequence.
struct StepFailure {
  int number = 0;
  QString name;
  QString message;
};

// Where a step's failure is written besides the error guard (the start-up
// log of the data folder).
using FailureLog = std::function<void(const StepFailure& failure, StepKind kind)>;

// Runs the table in order. A done step is awaited; a failure there is
// reported to the error guard and ends the sequence (its failure is the
// result). A started step runs on; its failure is reported and changes
// nothing else. The probe, when set, sees every step's begin and end; the
// log, when set, every failure with its cause.
QCoro::Task<std::optional<StepFailure>> runSteps(const StepTable& steps, StepProbe probe = {}, FailureLog log = {});

}  // namespace qorvi::startup
