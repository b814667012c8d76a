#include "app/providers/l10n/intl/msg_arg.h"

#include "safe_convert/text_reading.h"

namespace qorvi::l10n {

QString realText(double value) { return safe_convert::realText(value); }

void MsgArg::appendTo(QString& out) const {
  if (const auto* s = std::get_if<QString>(&_v)) {
    out += *s;
  } else if (const auto* i = std::get_if<qint64>(&_v)) {
    out += QString::number(*i);
  } else {
    out += realText(std::get<double>(_v));
  }
}

QString MsgArg::toString() const {
  QString out;
  appendTo(out);
  return out;
}

qsizetype MsgArg::sizeHint() const {
  if (const auto* s = std::get_if<QString>(&_v)) {
    return s->size();
  }
  return 24;
}

}  // namespace qorvi::l10n
