#include "app/providers/l10n/intl/messages_all.h"

#include "app/providers/l10n/intl/intl.h"
#include "app/providers/l10n/intl/locale_names.h"
#include "app/providers/l10n/intl/message_lookup.h"

namespace qorvi::l10n {

namespace {

// Each catalogue object is made at its first read and kept for the engine's life.
const MessageLookup& messagesEnUS() {
  static const MessageLookup m(gen::kCatalogue_en_US);
  return m;
}
const MessageLookup& messagesZhCN() {
  static const MessageLookup m(gen::kCatalogue_zh_CN);
  return m;
}
const MessageLookup& messagesZhHK() {
  static const MessageLookup m(gen::kCatalogue_zh_HK);
  return m;
}

}  // namespace

const QStringList& deferredLibraries() {
  static const QStringList names = {QStringLiteral("en_US"), QStringLiteral("zh_CN"), QStringLiteral("zh_HK")};
  return names;
}

const MessageLookup* findExact(const QString& localeName) {
  if (localeName == u"en_US") return &messagesEnUS();
  if (localeName == u"zh_CN") return &messagesZhCN();
  if (localeName == u"zh_HK") return &messagesZhHK();
  return nullptr;
}

bool messagesExistFor(const QString& localeName) { return findExact(localeName) != nullptr; }

const MessageLookup* findGeneratedMessagesFor(const QString& localeName) {
  const std::optional<QString> actual = verifiedLocale(localeName, messagesExistFor);
  return actual ? findExact(*actual) : nullptr;
}

bool initializeMessages(const QString& localeName) { return Intl::instance().initializeMessages(localeName); }

}  // namespace qorvi::l10n
