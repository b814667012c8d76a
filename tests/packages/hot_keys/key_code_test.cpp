// The key vocabulary: its order, names, labels and the keys Qt reports.
#include "hot_keys/key_code.h"
#include "hot_keys/key_modifier.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

using namespace qorvi::hot_keys;

TEST(KeyCode, OrderAndNamesRoundTrip) {
  const auto values = KeyCodeParser::values();
  ASSERT_EQ(values.size(), 240u);
  // Landmarks of the declared order.
  EXPECT_EQ(KeyCodeParser::name(values[0]), QStringLiteral("hyper"));
  EXPECT_EQ(KeyCodeParser::name(values[7]), QStringLiteral("keyA"));
  EXPECT_EQ(KeyCodeParser::name(values[33]), QStringLiteral("digit1"));
  EXPECT_EQ(KeyCodeParser::name(values[42]), QStringLiteral("digit0"));
  EXPECT_EQ(KeyCodeParser::name(values[239]), QStringLiteral("control"));
  EXPECT_LT(KeyCode::keyB, KeyCode::digit1);
  for (KeyCode code : values) {
    EXPECT_EQ(KeyCodeParser::parse(KeyCodeParser::name(code)), code) << KeyCodeParser::name(code).toStdString();
  }
  EXPECT_EQ(KeyCodeParser::name(KeyCode::delete_), QStringLiteral("delete"));
  EXPECT_EQ(KeyCodeParser::textOf(KeyCode::keyT), QStringLiteral("KeyCode.keyT"));
}

TEST(KeyCode, ParsingUnknownNamesFails) {
  EXPECT_EQ(KeyCodeParser::parse(std::nullopt), std::nullopt);
  EXPECT_THROW((void)KeyCodeParser::parse(QStringLiteral("keya")), UnknownKeyCodeError);
  EXPECT_THROW((void)KeyCodeParser::parse(QString()), UnknownKeyCodeError);
  EXPECT_EQ(KeyCodeParser::tryParse(u"KeyA"), std::nullopt);
}

TEST(KeyCode, Labels) {
  const std::pair<KeyCode, QString> table[] = {
      {KeyCode::keyA, QStringLiteral("A")},
      {KeyCode::digit0, QStringLiteral("0")},
      {KeyCode::f12, QStringLiteral("F12")},
      {KeyCode::enter, QStringLiteral("Enter")},
      {KeyCode::delete_, QStringLiteral("Delete")},
      {KeyCode::backspace, QStringLiteral("Backspace")},
      {KeyCode::add, QStringLiteral("+")},
      {KeyCode::multiply, QStringLiteral("*")},
      {KeyCode::quote, QStringLiteral("\"")},
      {KeyCode::backquote, QStringLiteral("`")},
      {KeyCode::backslash, QStringLiteral("\\")},
      {KeyCode::arrowDown, QStringLiteral(u"\u2193")},
      {KeyCode::pageUp, QStringLiteral("PgUp")},
      {KeyCode::shiftRight, QStringLiteral(u"Shift")},
      {KeyCode::meta, QStringLiteral(u"Super")},
      {KeyCode::fn, QStringLiteral("fn")},
  };
  for (const auto& [code, label] : table) {
    EXPECT_EQ(KeyCodeParser::keyLabel(code), label) << KeyCodeParser::name(code).toStdString();
  }
  // Outside the table: the toolkit's own name, never empty.
  EXPECT_EQ(KeyCodeParser::keyLabel(KeyCode::f13), QStringLiteral("F13"));
  for (KeyCode code : KeyCodeParser::values()) {
    EXPECT_FALSE(KeyCodeParser::keyLabel(code).isEmpty());
  }
  EXPECT_EQ(KeyModifierParser::keyLabel(KeyModifier::control), QStringLiteral(u"Ctrl"));
  EXPECT_EQ(KeyModifierParser::parse(u"alt"), KeyModifier::alt);
  EXPECT_EQ(KeyModifierParser::parse(u"option"), std::nullopt);
}

TEST(LogicalKey, KeysAreTheUnmodifiedOnes) {
  struct Case {
    int qtKey;
    Qt::KeyboardModifiers mods;
    KeyCode expected;
  };
  const Case table[] = {
      {Qt::Key_A, Qt::ShiftModifier, KeyCode::keyA},
      {Qt::Key_Exclam, Qt::ShiftModifier | Qt::ControlModifier, KeyCode::digit1},
      {Qt::Key_At, Qt::ShiftModifier, KeyCode::digit2},
      {Qt::Key_Question, Qt::ShiftModifier, KeyCode::slash},
      // Symbols with a key code of their own are that key, shifted or not.
      {Qt::Key_Plus, Qt::ShiftModifier, KeyCode::add},
      {Qt::Key_Plus, Qt::ShiftModifier | Qt::AltModifier, KeyCode::add},
      {Qt::Key_Plus, Qt::NoModifier, KeyCode::add},
      {Qt::Key_Equal, Qt::NoModifier, KeyCode::equal},
      {Qt::Key_Asterisk, Qt::ShiftModifier, KeyCode::multiply},
      {Qt::Key_NumberSign, Qt::ShiftModifier, KeyCode::numberSign},
      {Qt::Key_QuoteDbl, Qt::ShiftModifier, KeyCode::quote},
      {Qt::Key_Plus, Qt::KeypadModifier, KeyCode::numpadAdd},
      {Qt::Key_Asterisk, Qt::KeypadModifier, KeyCode::numpadMultiply},
      {Qt::Key_1, Qt::KeypadModifier, KeyCode::numpad1},
      {Qt::Key_Enter, Qt::KeypadModifier, KeyCode::numpadEnter},
      {Qt::Key_Return, Qt::NoModifier, KeyCode::enter},
      {Qt::Key_Backtab, Qt::ShiftModifier, KeyCode::tab},
      {Qt::Key_Down, Qt::AltModifier | Qt::KeypadModifier, KeyCode::arrowDown},  // keypad arrow, Num Lock off
      {Qt::Key_Super_L, Qt::MetaModifier, KeyCode::superKey},
  };
  for (const Case& c : table) {
    EXPECT_EQ(logicalKeyOf(c.qtKey, c.mods), KeyCodeParser::logicalKey(c.expected))
        << KeyCodeParser::name(c.expected).toStdString();
  }
  EXPECT_EQ(logicalKeyOf(Qt::Key_unknown, {}), kNoLogicalKey);
  // The apostrophe key is not the double quote.
  EXPECT_NE(logicalKeyOf(Qt::Key_Apostrophe, {}), KeyCodeParser::logicalKey(KeyCode::quote));
  EXPECT_EQ(KeyModifierParser::fromLogicalKey(KeyCodeParser::logicalKey(KeyCode::superKey)), KeyModifier::meta);
  EXPECT_EQ(KeyModifierParser::fromLogicalKey(KeyCodeParser::logicalKey(KeyCode::keyA)), std::nullopt);
}

}  // namespace
