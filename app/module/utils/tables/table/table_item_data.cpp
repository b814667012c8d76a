#include "app/module/utils/tables/table/table_item_data.h"

#include <charconv>
#include <cmath>
#include <string>

namespace qorvi::module::tables {

std::optional<double> parseDecimal(QStringView text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
  int digits = 0;
  while (i < n && text[i].isDigit() && text[i].unicode() < 128) ++i, ++digits;
  if (i < n && text[i] == u'.') {
    ++i;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < n && (text[i] == u'e' || text[i] == u'E')) {
    ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
    int exp = 0;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) ++i, ++exp;
    if (exp == 0) return std::nullopt;
  }
  if (i != n) return std::nullopt;
  // from_chars takes no leading "+".
  const std::string ascii = text.mid(text[0] == u'+' ? 1 : 0).toLatin1().toStdString();
  double value = 0;
  const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  if (ec != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

TableItemData::TableItemData(Fields f)
    : content(std::move(f.content)),
      rawValue(f.rawValue ? *f.rawValue : parseDecimal(content).value_or(0)),
      contentColor(f.contentColor),
      icon(f.icon),
      iconColor(f.iconColor),
      actionItems(std::move(f.actionItems)),
      supportPrivateMode(f.supportPrivateMode),
      isPrivateMode(f.isPrivateMode),
      autoSize(f.autoSize),
      element(std::move(f.element)) {}

}  // namespace qorvi::module::tables
