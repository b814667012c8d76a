// The length and decimal input rules: which edits are kept and which give the
// previous value back, selection included.
#include "app/module/utils/base/formatter.h"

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

namespace {

TextEditingValue caret(const char* text, int at) { return TextEditingValue::withCaret(QString::fromUtf8(text), at); }
TextEditingValue range(const char* text, int from, int to) { return {QString::fromUtf8(text), from, to}; }

TEST(FormatterTest, CharacterClassFormattersTable) {
  struct Case {
    const char* name;
    std::shared_ptr<const TextInputFormatter> f;
    const char* text;
    bool kept;
  };
  const auto dflt = std::make_shared<DefaultFormatter>();
  const auto number = std::make_shared<NumberFormatter>();
  const auto password = std::make_shared<PasswordFormatter>();
  const auto code = std::make_shared<VerifyCodeFormatter>();
  const Case cases[] = {
      {"default", dflt, "aZ09", true},           {"default", dflt, "a b", false},
      {"default", dflt, "a-", false},            {"default", dflt, "", true},
      {"number", number, "0123456789", true},    {"number", number, "12a", false},
      {"number", number, "١٢", false},           {"password", password, "Abc123Abc123Abc", true},
      {"password", password, "Abc123Abc123Abc1", false}, {"password", password, "abc!", false},
      {"code", code, "123456", true},            {"code", code, "1234567", false},
      {"code", code, "12a", false},              {"code", code, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.text);
    const TextEditingValue before = range("x", 0, 1);
    const TextEditingValue after = caret(c.text, 1);
    EXPECT_EQ(c.f->formatEditUpdate(before, after), c.kept ? after : before);
  }
}

TEST(FormatterTest, CommonFormatterWithOnlyAPatternOrOnlyAMaximum) {
  const CommonFormatter pattern(QStringLiteral("^[a-zA-Z0-9\\(\\)]*$"));
  const TextEditingValue before = caret("A1", 2);
  EXPECT_EQ(pattern.formatEditUpdate(before, caret("A1(", 3)).text, "A1(");
  EXPECT_EQ(pattern.formatEditUpdate(before, caret("-", 1)), before) << "short but not matching";
  const CommonFormatter maximum(std::nullopt, 10);
  EXPECT_EQ(maximum.formatEditUpdate(before, caret("名字 !@#$%^&", 10)).text, "名字 !@#$%^&");
  EXPECT_EQ(maximum.formatEditUpdate(before, caret("12345678901", 11)), before);
  EXPECT_EQ(CommonFormatter().formatEditUpdate(before, caret("A", 1)), before) << "neither given";
}

TEST(FormatterTest, QuantityFormatterGroupsAndKeepsTheCaretFromTheEnd) {
  struct Case {
    const char* what;
    TextEditingValue before;
    TextEditingValue typed;
    TextEditingValue expected;
  };
  const Case cases[] = {
      {"digit at the end", caret("1,234", 5), caret("1,2345", 6), caret("12,345", 6)},
      {"digit in front", caret("1,234", 0), caret("91,234", 1), caret("91,234", 1)},
      {"digit in the middle", caret("123,456", 2), caret("1273,456", 3), caret("1,273,456", 4)},
      {"leading zero", caret("1,234", 0), caret("01,234", 1), range("1,234", 0, 0)},
      {"zero after a cleared start", caret("", 0), caret("0", 1), range("", 0, 0)},
      {"tenth digit", caret("123,456,789", 11), caret("123,456,7890", 12), caret("123,456,789", 11)},
      {"letter", caret("12", 2), caret("12a", 3), caret("12", 2)},
      {"cleared", range("1,234", 0, 5), caret("", 0), caret("", 0)},
      {"backspace behind a separator", caret("1,234", 2), caret("1234", 1), caret("1,234", 1)},
      {"backspace of a digit", caret("12,345", 6), caret("12,34", 5), caret("1,234", 5)},
      {"selected separator deleted", range("1,234", 1, 2), caret("1234", 1), caret("1,234", 1)},
      {"selected separator replaced", range("1,234", 1, 2), caret("15234", 2), caret("15,234", 3)},
      {"selected digits deleted", range("12,345", 3, 5), caret("12,5", 3), caret("125", 3)},
      {"paste with separators", caret("", 0), caret("9,876,543", 9), caret("9,876,543", 9)},
  };
  const QuantityFormatter f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(f.formatEditUpdate(c.before, c.typed), c.expected);
  }
}

TEST(FormatterTest, PhoneFormattersRegroupAndPutTheCaretAtTheEnd) {
  const CNPhoneFormatter cn;
  EXPECT_EQ(cn.formatEditUpdate(caret("138 0013 800", 12), caret("138 0013 8000", 13)), caret("138 0013 8000", 13));
  EXPECT_EQ(cn.formatEditUpdate(caret("138 0013", 2), caret("1398 0013", 3)), caret("139 8001 3", 10))
      << "a digit inserted in the middle";
  EXPECT_EQ(cn.formatEditUpdate({}, caret(" 138 00 1381 23\t", 16)), caret("138 0013 8123", 13)) << "pasted";
  const TextEditingValue full = caret("138 0013 8000", 13);
  EXPECT_EQ(cn.formatEditUpdate(full, caret("138 0013 80001", 14)), full) << "a twelfth digit";
  EXPECT_EQ(cn.formatEditUpdate(full, caret("138 0013 800a", 13)), full);
  EXPECT_EQ(cn.formatEditUpdate(full, caret("", 0)), caret("", 0));

  const IntlPhoneFormatter hk(8);
  EXPECT_EQ(hk.formatEditUpdate({}, caret("61234567", 8)), caret("6123 4567", 9));
  EXPECT_EQ(hk.formatEditUpdate(caret("6123 4567", 9), caret("6123 45678", 10)), caret("6123 4567", 9));
  const IntlPhoneFormatter intl;
  EXPECT_EQ(intl.formatEditUpdate({}, caret("12345678901234567890", 20)).text, "1234 5678 9012 3456 7890");
  EXPECT_EQ(intl.formatEditUpdate(caret("1", 1), caret("123456789012345678901", 21)), caret("1", 1));
}

TEST(FormatterTest, SuggestedFormattersByRegionAndForTheCaptcha) {
  using qorvi::providers::NationCodeListElement;
  const auto phoneOf = [](const char* code) {
    NationCodeListElement r;
    r.code = QString::fromLatin1(code);
    return suggestionFormattersByRegion(r);
  };
  const auto maxOf = [](const TextInputFormatters& fs) {
    const auto* intl = dynamic_cast<const IntlPhoneFormatter*>(fs.at(0).get());
    return intl ? intl->maxDigits() : -1;
  };
  for (const auto& fs : {phoneOf("+86"), phoneOf(""), suggestionFormattersByRegion(std::nullopt)}) {
    ASSERT_EQ(fs.size(), 2u);
    EXPECT_TRUE(dynamic_cast<const CNPhoneFormatter*>(fs[0].get()));
    EXPECT_TRUE(dynamic_cast<const SingleLineFormatter*>(fs[1].get()));
  }
  EXPECT_EQ(maxOf(phoneOf("+852")), 8);
  EXPECT_EQ(maxOf(phoneOf("+853")), IntlPhoneFormatter::kDefaultMaxDigits);
  EXPECT_EQ(maxOf(phoneOf("+1")), 20);
  // A pasted line break is dropped before the phone rule sees the text.
  const TextInputFormatters hk = phoneOf("+852");
  EXPECT_EQ(applyFormatters(hk, {}, caret("6123\n4567", 9)).text, "6123 4567");

  const TextInputFormatters captcha = suggestionFormattersCaptcha();
  EXPECT_EQ(applyFormatters(captcha, caret("ab", 2), caret("ab\nc", 4)), caret("abc", 3));
  EXPECT_EQ(applyFormatters(captcha, caret("abcd", 4), caret("abcde", 5)), caret("abcd", 4));
}

}  // namespace

#include <QLineEdit>
#include <QTest>

namespace {

// The rules in a real field: typing, a middle insertion and a refused digit.
TEST(FormatterTest, PhoneRulesInTheFormField) {
  ui::GeneralTextFormField::Options options;
  options.formatters = suggestionFormattersByRegion(qorvi::providers::NationCodeListElement::defaultRegion());
  ui::GeneralTextFormField field(std::move(options));
  QLineEdit& edit = *field.lineEdit();
  QTest::keyClicks(&edit, QStringLiteral("13800138000"));
  EXPECT_EQ(edit.text(), "138 0013 8000");
  EXPECT_EQ(edit.cursorPosition(), 13);
  QTest::keyClicks(&edit, QStringLiteral("1"));
  EXPECT_EQ(edit.text(), "138 0013 8000") << "a twelfth digit";
  edit.setCursorPosition(1);
  QTest::keyClick(&edit, Qt::Key_Backspace);
  EXPECT_EQ(edit.text(), "380 0138 000");
  EXPECT_EQ(edit.cursorPosition(), 12) << "the caret goes to the end";
  edit.setCursorPosition(2);
  QTest::keyClicks(&edit, QStringLiteral("a"));
  EXPECT_EQ(edit.text(), "380 0138 000");
  EXPECT_EQ(edit.cursorPosition(), 2) << "a refused edit keeps the previous caret";

  ui::GeneralTextFormField::Options quantityOptions;
  quantityOptions.formatters = {std::make_shared<QuantityFormatter>()};
  ui::GeneralTextFormField quantity(std::move(quantityOptions));
  QLineEdit& q = *quantity.lineEdit();
  QTest::keyClicks(&q, QStringLiteral("1234"));
  EXPECT_EQ(q.text(), "1,234");
  q.setCursorPosition(2);
  QTest::keyClick(&q, Qt::Key_Backspace);
  EXPECT_EQ(q.text(), "1,234") << "deleting the separator only moves the caret";
  EXPECT_EQ(q.cursorPosition(), 1);
  q.setCursorPosition(0);
  QTest::keyClicks(&q, QStringLiteral("9"));
  EXPECT_EQ(q.text(), "91,234");
  EXPECT_EQ(q.cursorPosition(), 1);
}

}  // namespace
