// Reduces a stack trace to the lines a record keeps: runs of frames outside
// the application's own sources fold to the run's last frame, the source
// tree's path becomes "# ", the first four lines go and at most ten follow.
#pragma once

#include <QString>

namespace qorvi {
class ErrorReport;
}

namespace qorvi::statistic {

// At most ten lines; "" for a trace of fewer than five (folded) frames or
// one that cannot be read.
[[nodiscard]] QString parseStackString(const ErrorReport& report) noexcept;
// The same over the text of a trace, one "#N function at file:line" frame a line.
[[nodiscard]] QString parseStackString(const QString& trace) noexcept;

// The source tree's path with a trailing "/", as built in ("" when unknown).
[[nodiscard]] QString applicationSourceRoot();

// Whether a source path lies in the application's own sources (app/ and
// packages/ of the source tree).
[[nodiscard]] bool isApplicationSource(const QString& path);

}  // namespace qorvi::statistic
