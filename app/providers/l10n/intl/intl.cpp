#include "app/providers/l10n/intl/intl.h"

#include "app/providers/l10n/intl/locale_names.h"
#include "app/providers/l10n/intl/message_lookup.h"
#include "app/providers/l10n/intl/messages_all.h"

namespace qorvi::l10n {

Intl& Intl::instance() {
  static Intl intl;
  return intl;
}

const QString* Intl::defaultTable() {
  const QString* t = MessageLookup::defaultTexts().data();
  if (!s_active) {
    s_active = t;
  }
  return t;
}

bool Intl::initializeMessages(const QString& localeName) {
  const std::optional<QString> resolved =
      verifiedLocale(localeName, [](const QString& n) { return deferredLibraries().contains(n); });
  if (!resolved) {
    return false;
  }
  _initialized = true;
  const QString& name = *resolved;
  if (!_composite.count(name)) {
    const QString canonical = canonicalizedLocale(name);
    if (const MessageLookup* found = findGeneratedMessagesFor(canonical)) {
      _composite[name] = found;
      _composite[canonical] = found;
      if (_cacheValid && _cacheLocale == name) {
        _cacheValid = false;
      }
      // The cache may hold "no catalogue" for a name that now has one.
      if (_cacheValid && !_cacheCatalogue) {
        _cacheValid = false;
      }
    }
  }
  refreshActive();
  return true;
}

QStringList Intl::registeredLocales() const {
  QStringList out;
  for (const auto& [name, lookup] : _composite) {
    out.append(name);
  }
  return out;
}

QString Intl::defaultLocale() {
  if (!_defaultLocale) {
    _defaultLocale = QStringLiteral("en_US");
  }
  return *_defaultLocale;
}

void Intl::setDefaultLocale(const QString& localeName) {
  _defaultLocale = localeName;
  refreshActive();
}

const MessageLookup* Intl::currentCatalogue() {
  if (!_initialized) {
    return nullptr;
  }
  const QString current = defaultLocale();
  if (_cacheValid && _cacheLocale == current) {
    return _cacheCatalogue;
  }
  const std::optional<QString> key = verifiedLocale(
      current, [this](const QString& n) { return _composite.count(n) > 0; },
      [](const QString& n) { return std::optional<QString>(n); });
  auto it = _composite.find(*key);
  _cacheCatalogue = it == _composite.end() ? nullptr : it->second;
  _cacheLocale = current;
  _cacheValid = true;
  return _cacheCatalogue;
}

QString Intl::message(Msg id, std::span<const MsgArg> args) {
  if (const MessageLookup* c = currentCatalogue()) {
    if (std::optional<QString> text = c->apply(id, args)) {
      return *std::move(text);
    }
  }
  return MessageLookup::defaultMessage(id, args);
}

void Intl::refreshActive() {
  if (this != &instance()) {
    return;  // only the engine's own lookup drives the accessors
  }
  const MessageLookup* c = currentCatalogue();
  s_active = c ? c->resolvedTexts() : MessageLookup::defaultTexts().data();
}

}  // namespace qorvi::l10n
