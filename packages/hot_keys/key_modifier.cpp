#include "hot_keys/key_modifier.h"

#include <array>

namespace qorvi::hot_keys {

namespace {

constexpr std::array<KeyModifier, 5> kModifiers = {KeyModifier::fn, KeyModifier::shift, KeyModifier::alt,
                                                   KeyModifier::control, KeyModifier::meta};

}  // namespace

std::optional<KeyModifier> KeyModifierParser::parse(QStringView name) {
  for (KeyModifier m : kModifiers) {
    if (name == KeyModifierParser::name(m)) {
      return m;
    }
  }
  return std::nullopt;
}

QString KeyModifierParser::name(KeyModifier modifier) {
  switch (modifier) {
    case KeyModifier::fn: return QStringLiteral("fn");
    case KeyModifier::shift: return QStringLiteral("shift");
    case KeyModifier::alt: return QStringLiteral("alt");
    case KeyModifier::control: return QStringLiteral("control");
    case KeyModifier::meta: return QStringLiteral("meta");
  }
  return {};
}

QString KeyModifierParser::textOf(KeyModifier modifier) { return QStringLiteral("KeyModifier.") + name(modifier); }

// The names on a PC keyboard: this terminal runs on Linux desktops, where
// the Mac symbols mean nothing.
QString KeyModifierParser::keyLabel(KeyModifier modifier) {
  switch (modifier) {
    case KeyModifier::shift: return QStringLiteral("Shift");
    case KeyModifier::control: return QStringLiteral("Ctrl");
    case KeyModifier::alt: return QStringLiteral("Alt");
    case KeyModifier::meta: return QStringLiteral("Super");
    case KeyModifier::fn: return QStringLiteral("fn");
  }
  return name(modifier);
}

std::optional<KeyModifier> KeyModifierParser::fromLogicalKey(LogicalKey key) {
  switch (key) {
    case Qt::Key_Shift: return KeyModifier::shift;
    case Qt::Key_Control: return KeyModifier::control;
    case Qt::Key_Alt: return KeyModifier::alt;
    // The Super keys are what X11 reports for the meta modifier.
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R: return KeyModifier::meta;
    default: return std::nullopt;
  }
}

Qt::KeyboardModifier KeyModifierParser::modifierKey(KeyModifier modifier) {
  switch (modifier) {
    case KeyModifier::shift: return Qt::ShiftModifier;
    case KeyModifier::control: return Qt::ControlModifier;
    case KeyModifier::alt: return Qt::AltModifier;
    case KeyModifier::meta: return Qt::MetaModifier;
    case KeyModifier::fn: return Qt::NoModifier;
  }
  return Qt::NoModifier;
}

std::span<const KeyModifier> KeyModifierParser::values() { return kModifiers; }

}  // namespace qorvi::hot_keys
