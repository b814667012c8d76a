// The catalogue registry of this engine: which locale names have a catalogue
// and the catalogue objects themselves, each made on its first use and kept
// for the engine's life.
#pragma once

#include <QString>
#include <QStringList>

namespace qorvi::l10n {

class MessageLookup;

// Locale names that have a catalogue, in this order: en_US, zh_CN, zh_HK.
[[nodiscard]] const QStringList& deferredLibraries();

// The catalogue registered under exactly this name (case-sensitive), or null.
[[nodiscard]] const MessageLookup* findExact(const QString& localeName);
[[nodiscard]] bool messagesExistFor(const QString& localeName);
// Resolves the name against the existing catalogues first (zh-cn -> zh_CN).
[[nodiscard]] const MessageLookup* findGeneratedMessagesFor(const QString& localeName);

// Registers the catalogue of `localeName` with this engine's lookup; false
// when the name resolves to no catalogue.
bool initializeMessages(const QString& localeName);

}  // namespace qorvi::l10n
