// The length and decimal input rules: which edits are kept and which give the
// previous value back, selection included.
#include "app/module/utils/formatter.h"

#include <gtest/gtest.h>

using namespace qorvi::module;

namespace {

TEST(FormatterTest, DoubleFormatterTable) {
  struct Case {
    bool positiveOnly;
    std::optional<int> decimals;
    const char* text;
    bool kept;
  };
  const Case cases[] = {
      {true, 2, "", true},        {true, 2, "12", true},       {true, 2, "12.", true},
      {true, 2, ".5", true},      {true, 2, "12.34", true},    {true, 2, "12.345", false},
      {true, 2, "1.2.", false},   {true, 2, "-", false},       {true, 2, "-1", false},
      {true, 2, "1a", false},     {true, 2, " 1", false},      {false, 2, "-", true},
      {false, 2, "-12.", true},   {false, 2, "-12.34", true},  {false, 2, "--1", false},
      {false, 2, "1-", false},    {true, {}, "1.23456789", true}, {true, 0, "1.234", true},
      {true, 4, "6.0001", true},  {true, 4, "6.00011", false}, {true, {}, "1e5", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const DoubleFormatter f(c.positiveOnly, c.decimals);
    const TextEditingValue before{QStringLiteral("9"), 1, 1};
    const TextEditingValue after{QString::fromLatin1(c.text), 0, 0};
    EXPECT_EQ(f.formatEditUpdate(before, after), c.kept ? after : before);
  }
}

TEST(FormatterTest, LengthFormatterRefusesTheFifthCharacterButAcceptsClearing) {
  const LengthFormatter f(4);
  const TextEditingValue four{QStringLiteral("abcd"), 2, 3};
  EXPECT_EQ(f.formatEditUpdate(four, {QStringLiteral("abcde"), 5, 5}), four);
  EXPECT_EQ(f.formatEditUpdate(four, {QString(), 0, 0}).text, QString());
  // One user-perceived character each, though two code units.
  EXPECT_EQ(f.formatEditUpdate({}, {QStringLiteral("😀😀😀😀")}).text, QStringLiteral("😀😀😀😀"));
  const ui::InputFormatter step = asInputFormatter(std::make_shared<LengthFormatter>(2));
  EXPECT_EQ(step(QStringLiteral("ab"), QStringLiteral("abc")), QStringLiteral("ab"));
  EXPECT_EQ(step(QStringLiteral("a"), QStringLiteral("ab")), QStringLiteral("ab"));
}

}  // namespace
