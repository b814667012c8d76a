#include "utils/date_time_utils.h"

namespace qorvi::utils {

bool sameDay(const QDateTime& a, const QDateTime& b) {
  return a.isValid() && b.isValid() && a.date() == b.date();
}

}  // namespace qorvi::utils
