#include "app/providers/l10n/intl/message_lookup.h"

namespace qorvi::l10n {

namespace {

QString rawText(const char16_t* s, std::uint32_t n) {
  // The texts are program constants: the QString refers to them, no copy.
  return QString::fromRawData(reinterpret_cast<const QChar*>(s), static_cast<qsizetype>(n));
}

}  // namespace

MessageLookup::MessageLookup(const gen::CatalogueData& data)
    : _data(data), _localeName(QString::fromLatin1(data.localeName)), _entry(kMsgCount, -1) {
  const std::vector<QString>& defaults = defaultTexts();
  _resolved = defaults;
  for (std::size_t i = 0; i < data.count; ++i) {
    const std::size_t id = data.ids[i];
    _entry[id] = static_cast<std::int32_t>(i);
    const gen::TextRef& t = data.texts[i];
    if (t.s) {
      _resolved[id] = rawText(t.s, t.n);
    }
  }
}

QStringList MessageLookup::keys() const {
  QStringList out;
  out.reserve(static_cast<qsizetype>(_data.count));
  for (std::size_t i = 0; i < _data.count; ++i) {
    out.append(QString::fromLatin1(gen::kKeys[_data.ids[i]]));
  }
  return out;
}

QString MessageLookup::join(const gen::CatalogueData& data, const gen::TextRef& ref, std::span<const MsgArg> args) {
  if (ref.s) {
    return rawText(ref.s, ref.n);
  }
  qsizetype size = 0;
  for (std::uint32_t k = 0; k < ref.pieces; ++k) {
    const gen::PieceRef& p = data.pieces[ref.n + k];
    size += p.arg < 0 ? static_cast<qsizetype>(p.n)
                      : (static_cast<std::size_t>(p.arg) < args.size() ? args[p.arg].sizeHint() : 0);
  }
  QString out;
  out.reserve(size);
  for (std::uint32_t k = 0; k < ref.pieces; ++k) {
    const gen::PieceRef& p = data.pieces[ref.n + k];
    if (p.arg < 0) {
      out.append(QStringView(p.s, static_cast<qsizetype>(p.n)));
    } else if (static_cast<std::size_t>(p.arg) < args.size()) {
      args[p.arg].appendTo(out);
    }
  }
  return out;
}

std::optional<QString> MessageLookup::apply(Msg id, std::span<const MsgArg> args) const {
  const std::int32_t e = _entry[static_cast<std::size_t>(id)];
  if (e < 0) {
    return std::nullopt;
  }
  return join(_data, _data.texts[e], args);
}

const std::vector<QString>& MessageLookup::defaultTexts() {
  static const std::vector<QString> table = [] {
    const gen::CatalogueData& d = gen::kCatalogue_zh_CN;
    std::vector<QString> t(kMsgCount);
    for (std::size_t i = 0; i < d.count; ++i) {
      if (d.texts[i].s) {
        t[d.ids[i]] = rawText(d.texts[i].s, d.texts[i].n);
      }
    }
    return t;
  }();
  return table;
}

QString MessageLookup::defaultMessage(Msg id, std::span<const MsgArg> args) {
  // The master catalogue holds every key, in id order.
  const gen::CatalogueData& d = gen::kCatalogue_zh_CN;
  return join(d, d.texts[static_cast<std::size_t>(id)], args);
}

}  // namespace qorvi::l10n
