// What the complete catalogues show, read as screens read them (the built
// tables through MessageLookup, Intl and L10n, fallback included). The
// catalogue files, the golden texts and the provenance are only the sources
// the expectations come from.
#include "app/providers/l10n/intl/message_lookup.h"
#include "app/providers/l10n/intl/messages_all.h"
#include "app/providers/l10n/l10n.h"
#include "json/json.h"
#include "catalogue_files.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace qorvi;
using namespace qorvi::l10n;
using namespace qorvi::l10n::test;

namespace {

// key -> text of a catalogue file, without the "@" descriptions.
std::map<std::string, QString> fileTexts(const QString& locale) {
  const Json j = catalogueFile(locale);
  std::map<std::string, QString> out;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!it.key().starts_with('@')) out[it.key()] = json::qstr(it.value());
  }
  return out;
}

std::set<std::string> templateKeys() {
  const Json j = catalogueFile(u"zh_CN"_qs);
  std::set<std::string> out;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key().starts_with('@') && it.key() != "@@locale") out.insert(it.key().substr(1));
  }
  return out;
}

const Json& golden() {
  static const Json g = readJsonFile(qEnvironmentVariable("QORVI_L10N_GOLDEN"));
  return g;
}

// Keys whose text a person gave or decided, not a machine: verbatim, mended, reviewed.
std::set<std::string> goldenKeys(const std::string& locale) {
  std::set<std::string> out;
  auto add = [&](const Json& section) {
    for (auto it = section.begin(); it != section.end(); ++it) out.insert(it.key());
  };
  if (golden().contains(locale)) add(golden()[locale]);
  for (const char* s : {"mended", "reviewed"}) {
    if (golden().contains(s) && golden()[s].contains(locale)) add(golden()[s][locale]);
  }
  return out;
}

// What a screen shows for a plain key in `locale`.
QString shown(const char* locale, const std::string& key) {
  L10n::load(QString::fromLatin1(locale));
  return L10n::text(msg(key));
}

// The row a year-on-year label belongs to.
std::optional<std::string> yoyBase(const std::string& key) {
  if (key == "hk_non_finance_income_basicEpsYoY") return std::string("hk_non_finance_income_basicEPS");
  static const QRegularExpression re(u"^((?:hk_|usa_finance_).*?)(YoY|_yoy)$"_qs);
  const QRegularExpressionMatch m = re.match(QString::fromStdString(key));
  if (!m.hasMatch()) return std::nullopt;
  return m.captured(1).toStdString();
}

bool isHan(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) ||
         c.isSurrogate();
}

QStringList placeholders(const QString& text) {
  static const QRegularExpression re(u"\\{([A-Za-z_][A-Za-z0-9_]*)\\}"_qs);
  QStringList out;
  for (auto it = re.globalMatch(text); it.hasNext();) out << it.next().captured(1);
  out.sort();
  return out;
}

}  // namespace

// Every key of the master but the ones a catalogue leaves to the default for
// good, and nothing the master lacks.
TEST(L10nCatalogueContent, KeySets) {
  const std::set<std::string> zhHkLacks = {"fund_list_funds", "login_tradeValidateInputHintPassword",
                                           "mineTab_market_toast_hk_last_bmp", "mineTab_money_amount_confirm_estimate",
                                           "quotes_profile_info_no_more_data"};
  const MessageLookup* cn = findExact(u"zh_CN"_qs);
  const MessageLookup* hk = findExact(u"zh_HK"_qs);
  ASSERT_TRUE(cn && hk);
  EXPECT_EQ(cn->size(), 3556u);
  EXPECT_EQ(hk->size(), 3551u);
  std::set<std::string> lacking;
  for (std::size_t i = 0; i < kMsgCount; ++i) {
    if (!hk->contains(static_cast<Msg>(i))) lacking.insert(gen::kKeys[i]);
  }
  EXPECT_EQ(lacking, zhHkLacks);
  for (const MessageLookup* c : {cn, hk}) {
    EXPECT_EQ(c->keys().first(), u"a_finance_balance_NetNonOperIncomeAndExp"_qs);
    EXPECT_EQ(c->keys().last(), u"window_unregister_title"_qs);
  }
  const std::map<std::string, QString> master = fileTexts(u"zh_CN"_qs);
  for (const char* locale : {"zh_HK", "en_US"}) {
    for (const auto& [key, text] : fileTexts(QString::fromLatin1(locale))) {
      EXPECT_TRUE(master.count(key)) << locale << " has " << key << ", which zh_CN lacks";
    }
  }
  const MessageLookup* en = findExact(u"en_US"_qs);
  ASSERT_NE(en, nullptr);
  for (const char* k : {"fund_list_funds", "mineTab_market_toast_hk_last_bmp", "mineTab_money_amount_confirm_estimate"}) {
    EXPECT_FALSE(en->contains(msg(k))) << k;
  }
}

// Texts corrected from what was given: the catalogue and the screen show the
// new text, which differs from the given one; reviewed texts stand as decided.
TEST(L10nCatalogueContent, MendedAndReviewedTexts) {
  for (const char* section : {"mended", "reviewed"}) {
    ASSERT_TRUE(golden().contains(section)) << section;
    for (auto loc = golden()[section].begin(); loc != golden()[section].end(); ++loc) {
      const std::map<std::string, QString> file = fileTexts(QString::fromStdString(loc.key()));
      for (auto it = loc.value().begin(); it != loc.value().end(); ++it) {
        SCOPED_TRACE(std::string(section) + " " + loc.key() + " " + it.key());
        const bool mended = it.value().is_object();
        const QString text = json::qstr(mended ? it.value()["text"] : it.value());
        ASSERT_TRUE(file.count(it.key()));
        EXPECT_EQ(file.at(it.key()), text);
        EXPECT_EQ(shown(loc.key().c_str(), it.key()), text);
        if (mended) {
          EXPECT_NE(json::qstr(it.value()["given"]), text);
          EXPECT_FALSE(json::qstr(it.value()["reason"]).isEmpty());
        }
      }
    }
  }
  EXPECT_EQ(shown("zh_HK", "input_right_account_number"), u"請輸入正確的8位數字證券帳戶號碼"_qs);
  EXPECT_EQ(shown("en_US", "tips_unbind_before_logout"), u"註銷註冊戶需先解綁證券戶"_qs);
  EXPECT_EQ(shown("en_US", "marketTab_market_not_open"), u"Not opened"_qs);
}

// Texts the screens use by their shape rather than their letters.
TEST(L10nCatalogueContent, DescribedTexts) {
  const QRegularExpression tips(
      u"^溫馨提示：\\n請完整填寫開戶時預留的證件號，包括字母及符號，字母請大寫。 例如：[A-Z]\\d{6}（\\d）、\\d{17}X$"_qs);
  EXPECT_TRUE(tips.match(shown("zh_HK", "retrieve_account_tips")).hasMatch()) << shown("zh_HK", "retrieve_account_tips").toStdString();
  // The samples are the simplified catalogue's, with the check digit bracketed the Hong Kong way.
  static const QRegularExpression samples(u"[A-Z]\\d{6}.\\d.、\\d{17}X$"_qs);
  EXPECT_EQ(samples.match(shown("zh_HK", "retrieve_account_tips")).captured().remove(u'（').remove(u'）'),
            samples.match(shown("zh_CN", "retrieve_account_tips")).captured().remove(u'(').remove(u')'));
  EXPECT_EQ(shown("zh_HK", "mineTab_tips_service_tel"), shown("zh_CN", "mineTab_tips_service_tel"));
  // English: the heading on a line of its own, then the same two samples.
  const QString en = shown("en_US", "retrieve_account_tips");
  const QRegularExpressionMatch m =
      QRegularExpression(u"^[^\\n]+\\n[^\\n]+ ([A-Z]\\d{6}\\(\\d\\)), (\\d{17}X)$"_qs).match(en);
  ASSERT_TRUE(m.hasMatch()) << en.toStdString();
  EXPECT_TRUE(shown("zh_CN", "retrieve_account_tips").endsWith(m.captured(1) + u"、"_qs + m.captured(2)));
}

// A translated template keeps every value of the master's, repeats included,
// and a plain text holds no placeholder brace.
TEST(L10nCatalogueContent, Placeholders) {
  const std::set<std::string> templates = templateKeys();
  ASSERT_EQ(templates.size(), 24u);
  const std::map<std::string, QString> cn = fileTexts(u"zh_CN"_qs);
  EXPECT_EQ(placeholders(cn.at("tradePage_zht_stock_split_desc")).count(u"maxLots"_qs), 2);
  for (const char* locale : {"zh_HK", "en_US"}) {
    for (const auto& [key, text] : fileTexts(QString::fromLatin1(locale))) {
      SCOPED_TRACE(std::string(locale) + " " + key);
      if (templates.count(key)) {
        EXPECT_EQ(placeholders(text), placeholders(cn.at(key)));
      } else {
        EXPECT_FALSE(text.contains(u'{') || text.contains(u'}'));
      }
    }
  }
  // Templates the catalogues share word for word.
  const std::map<std::string, QString> hk = fileTexts(u"zh_HK"_qs);
  const std::map<std::string, QString> en = fileTexts(u"en_US"_qs);
  EXPECT_EQ(en.at("crpq_expired_reminder_title"), hk.at("crpq_expired_reminder_title"));
  for (const char* k : {"marketTab_updateTime", "quotes_asset_detail_before_value", "tradePage_tips_filled_amount"}) {
    EXPECT_EQ(cn.at(k), hk.at(k)) << k;
  }
  // Applied as screens apply them: a value used twice shows twice.
  L10n::load(u"zh_HK"_qs);
  const L10n l;
  for (const QString& t : {l.tradePage_zht_stock_split_desc(3000), l.tradePage_tips_title_hk_stock_hands_over_3000_tip1(3000)}) {
    EXPECT_EQ(t.count(u"3000"_qs), 2) << t.toStdString();
  }
  EXPECT_TRUE(l.marketTab_warm_prompt1(50, 100).endsWith(u"100 元；\n"_qs)) << l.marketTab_warm_prompt1(50, 100).toStdString();
}

// Every traditional-Chinese template applied to the edge values its callers
// pass: empty texts, a price step and price, two fees, a lot limit used twice.
TEST(L10nCatalogueContent, TraditionalTemplatesWithEdgeValues) {
  struct Row {
    const char* key;
    std::vector<MsgArg> args;
    QString expected;
  };
  const QString none;
  const std::vector<Row> rows = {
      {"accountFind_tips_2fa", {none}, u"是否交易二次確認"_qs},
      {"accountFind_tips_use_biometric", {none}, u"是否生物認證登錄"_qs},
      {"crpq_expired_reminder_title", {none}, u"閣下的CRPQ記錄將於到期，請在到期日前盡快重新填寫，避免影響使用本行服務。"_qs},
      {"crpq_force_dialog_cancel", {2, 3}, u"稍後評測(2/3次)"_qs},
      {"custom_tips_delete_template", {none}, u"確定要永久刪除模板嗎?"_qs},
      {"marketTab_trading_suspend_a", {50, 100}, u"注：A股市場漲停 50, 跌停 100 家"_qs},
      {"marketTab_trading_suspend_hk", {"--"}, u"注：港股市場停牌 -- 家"_qs},
      {"marketTab_updateTime", {"---"}, u"更新：---"_qs},
      {"marketTab_warm_prompt1", {50, 100},
       u"1、認購金額將於招股結束日直接從客戶戶口內扣除，而成功配發之新股將於配發日撥入客戶戶口。無論申請成功與否，現金認購將收取手續費港幣 50 元，融資認購將收取手續費港幣 100 元；\n"_qs},
      {"newsTab_unit_rmb", {none}, u"單位:元"_qs},
      {"newsTab_update_time_estimated", {"--:--"}, u"更新時間:--:--(估算數據)"_qs},
      {"quotes_asset_detail_before_value", {50}, u"前50"_qs},
      {"tradePage_orderedSubmitted_partial", {0}, u"部分訂單提交成功，其中0筆訂單失敗"_qs},
      {"tradePage_tips_content_min_price_unit", {none, 0.01, 350.0},
       u"當前的委託價格最小單位為0.01，您的報價350.0可能無法提交至交易所，建議將價格修改至最小變動單位的整數倍後再次提交"_qs},
      {"tradePage_tips_filled_amount", {none}, u"其中股已成交"_qs},
      {"tradePage_tips_title_hk_stock_hands_over_3000_tip1", {3000},
       u"香港交易所單筆最大委託數量為3000手，系統將自動將您的大額訂單拆分成多筆不大於3000手的訂單。"_qs},
      {"tradePage_zht_stock_split_desc", {3000},
       u"根據中華通交易規則單筆最大委託數量為3000手，系統將自動將您的大額訂單拆分成多筆不大於3000手的訂單。"_qs},
      {"tradeTab_add_to_self", {none}, u"已添加到自選"_qs},
      {"tradeTab_apply_permission_success", {none}, u"申請權限成功"_qs},
      {"tradeTab_delete_from_self", {none}, u"已從自選移除"_qs},
      {"tradeTab_view_detail_success", {none}, u"已成功查看詳情"_qs},
      {"version_subtitle_download_ing", {none}, u"正在下載版本  請耐心等待！"_qs},
      {"version_subtitle_newest_version", {none}, u"宏川證券國際版  已是最新版本，請繼續使用"_qs},
      {"version_title_has_new_version", {none}, u"檢測到新版本 , 是否更新？"_qs},
  };
  std::set<std::string> covered;
  L10n::load(u"zh_HK"_qs);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.key);
    covered.insert(r.key);
    EXPECT_EQ(Intl::instance().message(msg(r.key), std::span<const MsgArg>(r.args)), r.expected);
  }
  EXPECT_EQ(covered, templateKeys());
}

// Statement tables file each year-on-year value under the label's text and find
// it under the row's text followed by finance_yoy_1.
TEST(L10nCatalogueContent, YearOnYearLabelsMatchTheirRows) {
  for (const char* locale : {"zh_CN", "zh_HK", "en_US"}) {
    SCOPED_TRACE(locale);
    L10n::load(QString::fromLatin1(locale));
    const QString suffix = L10n().finance_yoy_1();
    QHash<QString, int> filed;
    std::vector<std::string> bases;
    for (std::size_t i = 0; i < kMsgCount; ++i) {
      if (auto base = yoyBase(gen::kKeys[i])) {
        filed.insert(L10n::text(static_cast<Msg>(i)), 1);
        bases.push_back(*base);
      }
    }
    EXPECT_EQ(bases.size(), 381u);
    QStringList misses;
    for (const std::string& b : bases) {
      const QString label = L10n::text(msg(b)) + suffix;
      if (!filed.contains(label)) misses << label;
    }
    EXPECT_TRUE(misses.isEmpty()) << misses.join(u", "_qs).toStdString();
  }
  // English: every label whose row the catalogue has.
  const MessageLookup* en = findExact(u"en_US"_qs);
  ASSERT_NE(en, nullptr);
  int englishPairs = 0;
  for (std::size_t i = 0; i < kMsgCount; ++i) {
    const auto base = yoyBase(gen::kKeys[i]);
    if (!base || !en->contains(msg(*base))) continue;
    EXPECT_EQ(shown("en_US", gen::kKeys[i]), shown("en_US", *base) + shown("en_US", "finance_yoy_1")) << gen::kKeys[i];
    ++englishPairs;
  }
  EXPECT_GT(englishPairs, 0);
  EXPECT_EQ(shown("zh_HK", "hk_bank_income_adjustedBookNAVYoY"), u"經調整每股資產淨值同比%"_qs);
  EXPECT_EQ(shown("zh_HK", "hk_bank_income_netProfitYoY"), u"淨利潤（純利)同比%"_qs);
  EXPECT_EQ(shown("zh_HK", "hk_cash_netIncreaseInCashYoY"), u"現金及等同現金之新增/(减少)淨額(現金淨流量)同比%"_qs);
}

// Rows of one statement are told apart by their texts; related keys share one.
TEST(L10nCatalogueContent, DistinctAndSharedTexts) {
  const char* families[] = {"a_finance_balance_", "usa_finance_balance_", "usa_finance_cash_", "usa_finance_income_",
                            "hk_cash_", "hk_non_finance_balance_", "hk_non_finance_income_", "hk_bank_balance_",
                            "hk_balance_insurance_", "hk_bank_income_", "hk_insurance_income_"};
  for (const char* locale : {"zh_CN", "zh_HK", "en_US"}) {
    L10n::load(QString::fromLatin1(locale));
    for (const char* fam : families) {
      QHash<QString, std::string> seen;
      for (std::size_t i = 0; i < kMsgCount; ++i) {
        const std::string key = gen::kKeys[i];
        if (!key.starts_with(fam)) continue;
        const QString text = L10n::text(static_cast<Msg>(i));
        EXPECT_FALSE(seen.contains(text)) << locale << " " << key << " and " << seen.value(text);
        seen.insert(text, key);
      }
    }
  }
  const std::map<std::string, QString> cn = fileTexts(u"zh_CN"_qs);
  // Mainland cash-flow and income rows read as the balance-sheet row of the same wording.
  for (const auto& [key, text] : cn) {
    if (!(key.starts_with("a_finance_cash_") || key.starts_with("a_finance_income_")) || yoyBase(key)) continue;
    for (const auto& [twin, twinText] : cn) {
      if (!twin.starts_with("a_finance_balance_") || twinText != text) continue;
      if (key == "a_finance_income_nonOperRevenue") {
        EXPECT_NE(shown("zh_HK", key), shown("zh_HK", twin));
      } else {
        EXPECT_EQ(shown("zh_HK", key), shown("zh_HK", twin)) << key << " " << twin;
      }
    }
  }
  EXPECT_EQ(shown("zh_HK", "a_finance_income_nonOperRevenue"), u"營業外收入淨額"_qs);
  // A field the bank and insurer statements share reads alike, but for the
  // opening bracket of the bank income statement.
  std::map<QString, std::set<QString>> shared;
  for (const char* fam : {"hk_bank_balance_", "hk_balance_insurance_", "hk_bank_income_", "hk_insurance_income_"}) {
    for (const auto& [key, text] : cn) {
      if (key.starts_with(fam)) shared[text].insert(shown("zh_HK", key).replace(u'（', u'('));
    }
  }
  for (const auto& [text, traditional] : shared) EXPECT_EQ(traditional.size(), 1u) << text.toStdString();
  // Every filter's "all" entry, and the hot-key descriptions that describe one action.
  for (const char* k : {"custom_template_all", "fund_filter_fund_companies_all", "fund_filter_fund_currency_type_all",
                        "fund_filter_fund_found_time_all", "fund_filter_fund_risk_level_all",
                        "fund_filter_fund_share_type_all", "fund_filter_fund_type_all"}) {
    EXPECT_EQ(shown("zh_HK", k), u"全部"_qs) << k;
  }
  for (const char* locale : {"zh_CN", "zh_HK", "en_US"}) {
    QSet<QString> fills, steps;
    for (const auto& [key, text] : cn) {
      const std::string_view k(key);
      if (!k.starts_with("hotKeyDescriptionListDetailInfo_trade")) continue;
      if (k.find("tradeFill") != k.npos && k.find("Price") == k.npos) fills.insert(shown(locale, key));
      if (k.find("InputAdd") != k.npos || k.find("InputSubtract") != k.npos) steps.insert(shown(locale, key));
    }
    EXPECT_EQ(fills.size(), 1) << locale;
    EXPECT_EQ(steps.size(), 1) << locale;
  }
}

// No screen shows an empty text or a programmer's key.
TEST(L10nCatalogueContent, NothingUnshown) {
  for (const char* locale : {"zh_CN", "zh_HK", "en_US"}) {
    const MessageLookup* c = findExact(QString::fromLatin1(locale));
    ASSERT_NE(c, nullptr);
    for (std::size_t i = 0; i < kMsgCount; ++i) {
      const Msg id = static_cast<Msg>(i);
      if (!c->contains(id) || gen::kArgCounts[i] != 0) continue;
      const QString text = c->apply(id, {}).value_or(QString());
      EXPECT_FALSE(text.isEmpty()) << locale << " " << gen::kKeys[i];
      EXPECT_NE(text.compare(QString::fromLatin1(gen::kKeys[i]), Qt::CaseInsensitive), 0)
          << locale << " " << gen::kKeys[i];
    }
  }
}

// Every traditional text nobody wrote by hand is the simplified text converted
// character for character, in traditional characters only, and records the
// simplified text it came from.
TEST(L10nCatalogueContent, TraditionalTextsAreConversions) {
  QSet<QChar> simplifiedOnly;
  {
    QFile f(qEnvironmentVariable("QORVI_L10N_SIMPLIFIED_ONLY"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
      if (!line.isEmpty() && !line.startsWith(u'#')) simplifiedOnly.insert(line.at(0));
    }
  }
  EXPECT_FALSE(simplifiedOnly.contains(u'后')) << "后 is a traditional character too";
  ASSERT_TRUE(simplifiedOnly.contains(u'这'));
  const Json provenance = readJsonFile(dataDir() + u"/provenance_zh_HK.json"_qs)["entries"];
  const std::map<std::string, QString> cn = fileTexts(u"zh_CN"_qs);
  const std::set<std::string> given = goldenKeys("zh_HK");
  const std::set<std::string> templates = templateKeys();
  const MessageLookup* hk = findExact(u"zh_HK"_qs);
  ASSERT_NE(hk, nullptr);
  int converted = 0;
  for (std::size_t i = 0; i < kMsgCount; ++i) {
    const std::string key = gen::kKeys[i];
    if (given.count(key) || templates.count(key) || !hk->contains(static_cast<Msg>(i))) continue;
    SCOPED_TRACE(key);
    const QString from = cn.at(key);
    const QString text = hk->apply(static_cast<Msg>(i), {}).value_or(QString());
    ASSERT_EQ(text.size(), from.size()) << text.toStdString();
    for (qsizetype p = 0; p < text.size(); ++p) {
      if (!isHan(from[p])) EXPECT_EQ(text[p], from[p]) << "at " << p;
      EXPECT_FALSE(simplifiedOnly.contains(text[p])) << QString(text[p]).toStdString() << " in " << text.toStdString();
    }
    ASSERT_TRUE(provenance.contains(key));
    EXPECT_EQ(json::qstr(provenance[key]), from) << "made from an older simplified text";
    ++converted;
  }
  EXPECT_GT(converted, 2000);
  // Hong Kong choices the converter alone would miss.
  const std::pair<const char*, QString> choices[] = {
      {"stockIndexBar_hsIndex", u"恆生指數"_qs},      {"marketTab_indexNameHSTECH", u"恆生科技指數"_qs},
      {"tradeTab_createLink3", u"了解開戶流程"_qs},   {"setting_info_nickname", u"用戶昵稱"_qs},
      {"trade_summary", u"交易匯總"_qs},             {"appUpgrade_button3", u"後台下載"_qs},
      {"locationTab_tabBar2", u"海外及港澳台"_qs},   {"tradePage_tips_title_min_price_unit", u"最小價格單位提醒"_qs},
      {"crpq_force_dialog_content", u"您的風險測評尚未完成，請盡快完成測評"_qs},
  };
  for (const auto& [key, text] : choices) EXPECT_EQ(shown("zh_HK", key), text) << key;
}

// English nobody gave word for word is English: no Han character, no
// full-width mark but in the hot-key description form, and the blanks and
// final line break of the simplified text, which screens join.
TEST(L10nCatalogueContent, EnglishTextsAreEnglish) {
  const std::map<std::string, QString> cn = fileTexts(u"zh_CN"_qs);
  const std::set<std::string> given = goldenKeys("en_US");
  const std::set<std::string> templates = templateKeys();
  static const QRegularExpression hotKeyForm(u"^description：[^\\n]+\\nUse condition："_qs);
  const Json provenance = readJsonFile(dataDir() + u"/provenance_en_US.json"_qs)["entries"];
  for (const auto& [key, text] : fileTexts(u"en_US"_qs)) {
    SCOPED_TRACE(key);
    const bool hotKeyDescription = key.starts_with("hotKeyDescriptionListDetailInfo_");
    if (hotKeyDescription) EXPECT_TRUE(hotKeyForm.match(text).hasMatch()) << text.toStdString();
    if (given.count(key) || templates.count(key)) continue;
    for (QChar c : text) {
      const bool fullWidth = (c.unicode() >= 0x3000 && c.unicode() <= 0x303F) || (c.unicode() >= 0xFF00 && c.unicode() <= 0xFFEF);
      EXPECT_FALSE(isHan(c) || (fullWidth && !hotKeyDescription)) << text.toStdString();
    }
    const QString& from = cn.at(key);
    ASSERT_TRUE(provenance.contains(key));
    EXPECT_EQ(json::qstr(provenance[key]), from) << "written from an older simplified text";
    EXPECT_EQ(text.startsWith(u' '), from.startsWith(u' ')) << text.toStdString();
    EXPECT_EQ(text.endsWith(u' '), from.endsWith(u' ')) << text.toStdString();
    EXPECT_EQ(text.endsWith(u'\n'), from.endsWith(u'\n')) << text.toStdString();
  }
  EXPECT_EQ(shown("en_US", "hk_cash_netIncreaseInCashYoY"),
            shown("en_US", "hk_cash_netIncreaseInCash") + u" yoy%"_qs);
  // Every action the description window lists reads in English.
  for (const auto& [key, text] : cn) {
    if (key.starts_with("hotKeyDescriptionListDetailInfo_")) {
      EXPECT_TRUE(hotKeyForm.match(shown("en_US", key)).hasMatch()) << key;
    }
  }
}

// English texts that follow from a rule rather than a table: statement rows
// named by their code word, rows every Hong Kong statement shares, and texts
// that stay in Chinese.
TEST(L10nCatalogueContent, EnglishTextsByRule) {
  EXPECT_EQ(golden()["en_US"].size(), 1053u);
  EXPECT_EQ(golden()["mended"]["en_US"].size(), 21u);
  const std::map<std::string, QString> cn = fileTexts(u"zh_CN"_qs);
  const std::map<std::string, QString> hk = fileTexts(u"zh_HK"_qs);
  // Code words: the key without its family, "_" read as a blank in the US
  // income statement, and a year-on-year label its row's word plus the suffix.
  const QString suffix = shown("en_US", "finance_yoy_1");
  EXPECT_EQ(suffix, u" yoy%"_qs);
  const std::map<std::string, QString> exceptions = {
      {"usa_finance_income_equityI_in_earnings_of_affiliates", u"equity in earnings of affiliates"_qs},
      {"usa_finance_income_profit_before_taxation_1", u"profit before taxation"_qs},
  };
  int codeWords = 0;
  for (const auto& [key, text] : cn) {
    QString expected;
    const auto base = yoyBase(key);
    const std::string row = base.value_or(key);
    for (const std::string fam : {"a_finance_cash_", "a_finance_income_", "usa_finance_cash_", "usa_finance_income_"}) {
      if (!row.starts_with(fam)) continue;
      expected = QString::fromStdString(row.substr(fam.size()));
      if (fam == "usa_finance_income_") expected.replace(u'_', u' ');
    }
    if (expected.isEmpty() || row == "usa_finance_income_profit_before_taxation") continue;
    if (auto e = exceptions.find(row); e != exceptions.end()) expected = e->second;
    if (base) expected += suffix;
    EXPECT_EQ(shown("en_US", key), expected) << key;
    ++codeWords;
  }
  EXPECT_EQ(shown("en_US", "a_finance_cash_sbutotalCashInFina"), u"sbutotalCashInFina"_qs);
  EXPECT_EQ(shown("en_US", "usa_finance_income_basic_eps_yoy"), u"basic eps yoy%"_qs);
  EXPECT_GT(codeWords, 100);
  // Every statement has every row and label in English, and the US income
  // statement tells earnings before interest and tax from profit before tax.
  const MessageLookup* en = findExact(u"en_US"_qs);
  ASSERT_NE(en, nullptr);
  for (const auto& [key, text] : cn) {
    for (const char* fam : {"a_finance_", "usa_finance_", "hk_cash_", "hk_non_finance_", "hk_bank_balance_",
                            "hk_balance_insurance_", "hk_bank_income_", "hk_insurance_income_"}) {
      if (key.starts_with(fam)) EXPECT_TRUE(en->contains(msg(key))) << key;
    }
  }
  // Deductions and additions are marked in the general income statement only.
  for (const auto& [key, text] : fileTexts(u"en_US"_qs)) {
    if (text.startsWith(u"(-) "_qs) || text.startsWith(u"(+) "_qs)) {
      EXPECT_TRUE(key.starts_with("hk_non_finance_income_")) << key;
    }
  }
  EXPECT_NE(shown("en_US", "usa_finance_income_profit_before_taxation"),
            shown("en_US", "usa_finance_income_profit_before_taxation_1"));
  // Every Hong Kong statement opens with the same two rows.
  QSet<QString> cover, rate;
  int coverKeys = 0, rateKeys = 0;
  for (const auto& [key, text] : cn) {
    if (!key.starts_with("hk_")) continue;
    if (key.ends_with("coverMonths")) {
      cover.insert(shown("en_US", key));
      ++coverKeys;
    }
    if (key.ends_with("rateHKD") || key.ends_with("rateHkd")) {
      rate.insert(shown("en_US", key));
      ++rateKeys;
    }
  }
  EXPECT_EQ(coverKeys, 7);
  EXPECT_EQ(rateKeys, 7);
  EXPECT_EQ(cover, QSet<QString>{u"Coverage period (month)"_qs});
  EXPECT_EQ(rate, QSet<QString>{u"Exchange rate (reporting currency to Hong Kong dollar)"_qs});
  // Texts that English shows in the simplified or traditional wording.
  for (const char* k : {"window_exchange_title", "window_person_profile_title", "title_accept_rules",
                        "title_accept_rules_not", "title_contact_hot_line", "title_logout_succ",
                        "title_main_land_hot_line", "page_title_logout_user", "marketTab_return_1m",
                        "marketTab_return_1y", "marketTab_return_3y", "mainland_investor_declaration_agreement",
                        "mainland_investor_declaration_content_1", "mainland_investor_declaration_content_6"}) {
    EXPECT_EQ(shown("en_US", k), cn.at(k)) << k;
  }
  EXPECT_TRUE(shown("en_US", "title_main_land_hot_line").endsWith(u' '));
  EXPECT_EQ(shown("en_US", "marketTab_nav_change"), hk.at("marketTab_nav_change"));
  EXPECT_NE(shown("en_US", "marketTab_nav_change"), cn.at("marketTab_nav_change"));
  // One word for one thing: the hot-key column, the alert title and the side-bar entry.
  for (const char* k : {"hotKeyDescriptionListKey", "hotKeyAlert_hotkey", "hotKeySideBar"}) {
    EXPECT_EQ(shown("en_US", k), u"Hot Key"_qs) << k;
  }
  // Link labels that the risk notice joins: the first ends its line.
  EXPECT_EQ(shown("en_US", "bStockTrade_risk_tips_sh_text"), u"Shanghai Stock Exchange | Investor Education\n"_qs);
  EXPECT_EQ(shown("en_US", "bStockTrade_risk_tips_sz_text"), u"Shenzhen Stock Exchange | Investor Education"_qs);
}

// Keys a catalogue lacks show the simplified default; the rest find their own.
TEST(L10nCatalogueContent, FallbackOfLackingKeys) {
  const std::map<std::string, QString> cn = fileTexts(u"zh_CN"_qs);
  EXPECT_EQ(shown("zh_HK", "fund_list_funds"), u"只基金"_qs);
  EXPECT_EQ(shown("zh_HK", "quotes_profile_info_no_more_data"), u"没有更多数据"_qs);
  EXPECT_EQ(shown("zh_HK", "login_tradeValidateInputHintPassword"), cn.at("login_tradeValidateInputHintPassword"));
  L10n::load(u"zh_HK"_qs);
  const L10n l;
  EXPECT_EQ(l.hk_bank_income_adjustedBookNAV(), u"經調整每股資產淨值"_qs);
  EXPECT_EQ(l.hk_bank_income_adjustedBookNAVYoY(), l.hk_bank_income_adjustedBookNAV() + l.finance_yoy_1());
  for (const char* k : {"fund_list_funds", "mineTab_market_toast_hk_last_bmp", "mineTab_money_amount_confirm_estimate"}) {
    EXPECT_EQ(shown("en_US", k), cn.at(k)) << k;
  }
}

// Every key whose text a screen's own description gives shows that text in
// simplified Chinese (the shown form for plain keys, the template with its
// values blanked for the others).
TEST(L10nCatalogueContent, ScreensShowTheTextsTheirPagesGive) {
  const Json given = readJsonFile(qEnvironmentVariable("QORVI_L10N_SCREEN_TEXTS"));
  ASSERT_TRUE(given.is_object() && !given.empty());
  const std::map<std::string, QString> file = fileTexts(u"zh_CN"_qs);
  static const QRegularExpression value(u"\\{[A-Za-z_0-9]+\\}"_qs);
  for (auto it = given.begin(); it != given.end(); ++it) {
    SCOPED_TRACE(it.key());
    const QString text = json::qstr(it.value());
    ASSERT_TRUE(file.count(it.key()));
    if (text.contains(u"{}"_qs)) {
      EXPECT_EQ(QString(file.at(it.key())).replace(value, u"{}"_qs), text);
    } else {
      EXPECT_EQ(shown("zh_CN", it.key()), text);
    }
  }
  // The statement summary's rows and the order tables' buttons, which once read otherwise.
  EXPECT_EQ(shown("zh_CN", "marketTab_total_equity"), u"权益总额"_qs);
  EXPECT_EQ(shown("zh_HK", "marketTab_net_cash_flow_operating"), u"經營現金流淨額"_qs);
  EXPECT_EQ(shown("en_US", "marketTab_total_equity"), u"Total Equity"_qs);
  EXPECT_EQ(shown("zh_HK", "tradeTab_tableIcon3"), u"撤單"_qs);
}
