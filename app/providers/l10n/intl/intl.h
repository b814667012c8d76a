// The message lookup of one engine (one process): the registered catalogues,
// the current (default) locale and the table that plain accessors read.
// Before any catalogue is registered, and for a locale or key a catalogue
// lacks, the simplified-Chinese default answers.
#pragma once

#include "app/providers/l10n/generated/l10n_msg.h"
#include "app/providers/l10n/intl/msg_arg.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>

namespace qorvi::l10n {

class MessageLookup;

class Intl final {
public:
  // This engine's lookup.
  [[nodiscard]] static Intl& instance();

  // The text of a plain key in the current locale: one array read.
  [[nodiscard]] static const QString& plainText(Msg id) noexcept {
    const QString* t = s_active;
    if (!t) [[unlikely]] {
      t = defaultTable();
    }
    return t[static_cast<std::size_t>(id)];
  }

  Intl() = default;
  Intl(const Intl&) = delete;
  Intl& operator=(const Intl&) = delete;

  // Registers the catalogue the name resolves to; false when there is none.
  bool initializeMessages(const QString& localeName);
  [[nodiscard]] bool isInitialized() const noexcept { return _initialized; }
  [[nodiscard]] QStringList registeredLocales() const;

  // The current locale; set to "en_US" the first time it is asked while unset.
  [[nodiscard]] QString defaultLocale();
  void setDefaultLocale(const QString& localeName);

  // The catalogue answering for the current locale, or null.
  [[nodiscard]] const MessageLookup* currentCatalogue();

  // The text of a key with its arguments: the current catalogue's message, or
  // the default with the arguments joined in.
  [[nodiscard]] QString message(Msg id, std::span<const MsgArg> args);
  [[nodiscard]] QString message(Msg id, std::initializer_list<MsgArg> args) {
    return message(id, std::span<const MsgArg>(args.begin(), args.size()));
  }

private:
  static const QString* defaultTable();
  void refreshActive();

  static inline const QString* s_active = nullptr;

  bool _initialized = false;
  std::optional<QString> _defaultLocale;
  std::map<QString, const MessageLookup*> _composite;
  bool _cacheValid = false;
  QString _cacheLocale;
  const MessageLookup* _cacheCatalogue = nullptr;
};

}  // namespace qorvi::l10n
