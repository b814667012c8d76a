#include "app/providers/l10n/intl/msg_arg.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace qorvi::l10n {

QString realText(double value) {
  if (std::isnan(value)) {
    return QStringLiteral("NaN");
  }
  if (std::isinf(value)) {
    return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
  }
  char buf[64];
  const double mag = std::fabs(value);
  // Plain digits between 1e-6 and 1e21, an exponent outside, as number texts
  // are written elsewhere in the system.
  const bool scientific = mag != 0.0 && (mag >= 1e21 || mag < 1e-6);
  auto r = std::to_chars(buf, buf + sizeof buf, value,
                         scientific ? std::chars_format::scientific : std::chars_format::fixed);
  std::string s(buf, r.ptr);
  if (scientific) {
    // "1e+21", "1e-07" -> "1e-7": no leading zeros in the exponent.
    auto e = s.find('e');
    if (e != std::string::npos && e + 2 < s.size()) {
      std::size_t digits = e + 2;
      while (digits + 1 < s.size() && s[digits] == '0') {
        s.erase(digits, 1);
      }
    }
  } else if (s.find('.') == std::string::npos) {
    s += ".0";
  }
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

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
