// MessageLookup: one locale's catalogue, built from its generated table on the
// engine's first use and read-only afterwards. Besides the entries it keeps a
// resolved table of plain texts (its own text, or the simplified-Chinese
// default where it has none) so an accessor is one array read.
#pragma once

#include "app/providers/l10n/intl/catalogue_data.h"
#include "app/providers/l10n/intl/msg_arg.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <vector>

namespace qorvi::l10n {

class MessageLookup final {
public:
  explicit MessageLookup(const gen::CatalogueData& data);
  MessageLookup(const MessageLookup&) = delete;
  MessageLookup& operator=(const MessageLookup&) = delete;

  [[nodiscard]] const QString& localeName() const noexcept { return _localeName; }
  [[nodiscard]] std::size_t size() const noexcept { return _data.count; }
  [[nodiscard]] bool contains(Msg id) const noexcept { return _entry[static_cast<std::size_t>(id)] >= 0; }
  // Keys of the table in its order (ascending code-unit order).
  [[nodiscard]] QStringList keys() const;

  // The entry's message applied to `args` (a plain text ignores them);
  // nullopt when the catalogue has no entry for the key.
  [[nodiscard]] std::optional<QString> apply(Msg id, std::span<const MsgArg> args) const;

  // Plain text per message id: the entry's text, else the default text.
  [[nodiscard]] const QString* resolvedTexts() const noexcept { return _resolved.data(); }

  // The defaults of every accessor: the simplified-Chinese texts, one table
  // per engine, built on first use without copying any text.
  [[nodiscard]] static const std::vector<QString>& defaultTexts();
  // The default of a key with its arguments joined in.
  [[nodiscard]] static QString defaultMessage(Msg id, std::span<const MsgArg> args);

private:
  static QString join(const gen::CatalogueData& data, const gen::TextRef& ref, std::span<const MsgArg> args);

  const gen::CatalogueData& _data;
  QString _localeName;
  std::vector<std::int32_t> _entry;  // message id -> entry index, -1 when absent
  std::vector<QString> _resolved;
};

}  // namespace qorvi::l10n
