#include "app/providers/l10n/app_localization_delegate.h"
#include "app/providers/l10n/intl/locale_names.h"
#include "app/providers/l10n/intl/message_lookup.h"
#include "app/providers/l10n/intl/messages_all.h"
#include "app/providers/l10n/l10n.h"
#include "json/json.h"
#include "catalogue_files.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::l10n;
using namespace qorvi::l10n::test;

namespace {

QString inLocale(const char* locale, Msg id, std::initializer_list<MsgArg> args = {}) {
  L10n::load(QString::fromLatin1(locale));
  return Intl::instance().message(id, args);
}

}  // namespace

// Count, first and last key of each catalogue, and the keys it lacks for good.
TEST(L10nCatalogue, KeySetPerLocale) {
  struct Row {
    const char* locale;
    std::size_t count;  // entries the shipped catalogue file holds
    std::vector<const char*> lacks;
  };
  const Row rows[] = {
      {"zh_CN", kMsgCount, {}},
      {"zh_HK",
       3551,
       {"fund_list_funds", "mineTab_market_toast_hk_last_bmp", "mineTab_money_amount_confirm_estimate",
        "quotes_profile_info_no_more_data", "login_tradeValidateInputHintPassword"}},
      {"en_US", 3553, {"fund_list_funds", "mineTab_market_toast_hk_last_bmp", "mineTab_money_amount_confirm_estimate"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.locale);
    const MessageLookup* c = findExact(QString::fromLatin1(r.locale));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->localeName(), QString::fromLatin1(r.locale));
    const QStringList keys = c->keys();
    ASSERT_FALSE(keys.isEmpty());
    for (qsizetype i = 1; i < keys.size(); ++i) {
      ASSERT_LT(keys[i - 1], keys[i]) << "keys in ascending code-unit order";
    }
    EXPECT_EQ(c->size(), r.count);
    EXPECT_EQ(std::size_t(keys.size()), r.count);
    // Every entry of the data file made it into the table, and nothing else.
    const Json file = catalogueFile(QString::fromLatin1(r.locale));
    QStringList fileKeys;
    for (const auto& [key, value] : file.items()) {
      if (!QString::fromStdString(key).startsWith(u'@')) fileKeys << QString::fromStdString(key);
    }
    fileKeys.sort();
    EXPECT_EQ(keys, fileKeys);
    for (const char* k : r.lacks) {
      EXPECT_FALSE(c->contains(msg(k))) << k;
      EXPECT_FALSE(keys.contains(QString::fromLatin1(k))) << k;
    }
  }
  const MessageLookup* zhCN = findExact(QStringLiteral("zh_CN"));
  EXPECT_EQ(zhCN->keys().first(), u"a_finance_balance_NetNonOperIncomeAndExp");
  EXPECT_EQ(zhCN->keys().last(), u"window_unregister_title");
  EXPECT_EQ(findExact(QStringLiteral("zh_cn")), nullptr) << "exact names only";
  EXPECT_EQ(findExact(QStringLiteral("zh_CN")), findExact(QStringLiteral("zh_CN"))) << "one object per engine";
}

// The parameterised messages with the edge cases of their values.
TEST(L10nCatalogue, ParameterisedMessages) {
  struct Row {
    const char* locale;
    const char* key;
    std::vector<MsgArg> args;
    QString expected;
  };
  const std::vector<Row> rows = {
      {"zh_CN", "tradePage_tips_content_min_price_unit", {QString(), 0.01, 350.0},
       u"当前的委托价格最小单位为0.01，您的报价350.0可能无法提交至交易所，建议将价格修改至最小变动单位的整数倍后再次提交"_qs},
      {"zh_CN", "tradePage_tips_content_min_price_unit", {u"腾讯控股(00700)"_qs, 0.2, 10.0},
       u"腾讯控股(00700)当前的委托价格最小单位为0.2，您的报价10.0可能无法提交至交易所，建议将价格修改至最小变动单位的整数倍后再次提交"_qs},
      {"zh_CN", "marketTab_trading_suspend_a", {3, 0}, u"注：A股市场涨停 3, 跌停 0 家"_qs},
      {"zh_CN", "marketTab_trading_suspend_hk", {"--"}, u"注：港股市场停牌 -- 家"_qs},
      {"zh_CN", "tradeTab_delete_from_self", {QString()}, u"已从自选移除"_qs},
      {"zh_CN", "crpq_force_dialog_cancel", {0, 3}, u"稍后评测(0/3次)"_qs},
      {"zh_CN", "tradePage_zht_stock_split_desc", {3000},
       u"根据中华通交易规则单笔最大委托数量为3000手，系统将自动将您的大额订单拆分成多笔不大于3000手的订单。"_qs},
      {"zh_CN", "tradePage_tips_title_hk_stock_hands_over_3000_tip1", {30},
       u"香港交易所单笔最大委托数量为30手，系统将自动将您的大额订单拆分成多笔不大于30手的订单。"_qs},
      {"zh_CN", "version_subtitle_download_ing", {QString()}, u"正在下载版本  请耐心等待！"_qs},
      {"zh_CN", "version_title_has_new_version", {QString()}, u"检测到新版本 , 是否更新？"_qs},
      {"zh_CN", "marketTab_warm_prompt1", {50, 100},
       u"1、认购金额将于招股结束日直接从客户户口内扣除，而成功配发之新股将于配发日拨入客户户口。无论申请成功与否，现金认购将收取手续费港币 50 元，融资认购将收取手续费港币 100 元；\n"_qs},
      {"zh_CN", "marketTab_warm_prompt1", {50.0, 100.5},
       u"1、认购金额将于招股结束日直接从客户户口内扣除，而成功配发之新股将于配发日拨入客户户口。无论申请成功与否，现金认购将收取手续费港币 50.0 元，融资认购将收取手续费港币 100.5 元；\n"_qs},
      {"zh_CN", "quotes_asset_detail_before_value", {50}, u"前50"_qs},
      {"zh_CN", "tradePage_orderedSubmitted_partial", {-1}, u"部分订单提交成功，其中-1笔订单失败"_qs},
      {"zh_HK", "crpq_force_dialog_cancel", {2, 3}, u"稍後評測(2/3次)"_qs},
      {"zh_HK", "tradePage_tips_content_min_price_unit", {QString(), 0.01, 10.0},
       u"當前的委託價格最小單位為0.01，您的報價10.0可能無法提交至交易所，建議將價格修改至最小變動單位的整數倍後再次提交"_qs},
      {"zh_HK", "marketTab_updateTime", {"---"}, u"更新：---"_qs},
      {"en_US", "tradePage_tips_filled_amount", {"300"}, u"300has filled"_qs},
      {"en_US", "crpq_force_dialog_cancel", {2, 3}, u"Review later(2/3)"_qs},
      {"en_US", "version_subtitle_download_ing", {"1.2"}, u"Downloading version 1.2 please be patient! "_qs},
      {"en_US", "crpq_expired_reminder_title", {"2025-01-01"},
       u"閣下的CRPQ記錄將於2025-01-01到期，請在到期日前盡快重新填寫，避免影響使用本行服務。"_qs},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.locale) + " " + r.key);
    L10n::load(QString::fromLatin1(r.locale));
    EXPECT_EQ(Intl::instance().message(msg(r.key), std::span<const MsgArg>(r.args)), r.expected);
  }
  // Typed accessors pass their arguments in order.
  L10n::load(QStringLiteral("zh_CN"));
  const L10n l;
  EXPECT_EQ(l.tradeTab_add_to_self(u"00700.HK"_qs), u"已添加00700.HK到自选"_qs);
  EXPECT_EQ(l.crpq_force_dialog_cancel(1, 3), u"稍后评测(1/3次)"_qs);
}

TEST(L10nCatalogue, RealTextForm) {
  const std::pair<double, const char*> cases[] = {
      {0.01, "0.01"}, {350.0, "350.0"}, {5.0, "5.0"}, {0.001, "0.001"}, {-0.0, "-0.0"}, {0.1 + 0.2, "0.30000000000000004"},
      {1e21, "1e+21"}, {1e20, "100000000000000000000.0"}, {1e-7, "1e-7"}, {123456.789, "123456.789"},
  };
  for (const auto& [v, text] : cases) {
    EXPECT_EQ(realText(v), QString::fromLatin1(text)) << text;
  }
}

// A key a catalogue lacks, a locale without one, and a lookup before any load
// all answer the simplified-Chinese default.
TEST(L10nCatalogue, Fallback) {
  const L10n l;
  EXPECT_EQ(inLocale("zh_HK", msg("quotes_profile_info_no_more_data")), u"没有更多数据"_qs);
  EXPECT_EQ(l.quotes_profile_info_no_more_data(), u"没有更多数据"_qs);
  EXPECT_EQ(l.hk_bank_income_adjustedBookNAVYoY(), u"經調整每股資產淨值同比%"_qs) << "its row finds it";
  EXPECT_EQ(l.fund_list_funds(), u"只基金"_qs);
  EXPECT_EQ(l.marketChangeKline(), u"切換分時/K線"_qs) << "a key the traditional catalogue has";
  EXPECT_EQ(inLocale("en_US", msg("mineTab_money_amount_confirm_estimate")), u"金额(估算)"_qs);
  EXPECT_EQ(l.changeSkin(), u"Change Skin"_qs);
  // Unknown locales move the current locale and show the defaults.
  for (const char* name : {"zh_TW", "en_GB", "zh", "ja_JP"}) {
    L10n::load(QString::fromLatin1(name));
    EXPECT_EQ(Intl::instance().defaultLocale(), QString::fromLatin1(name));
    EXPECT_EQ(l.marketChangeKline(), u"切换分时/K线"_qs) << name;
  }
  // Other spellings resolve to the registered names.
  L10n::load(u"zh_Hant_HK"_qs);
  EXPECT_EQ(Intl::instance().defaultLocale(), u"zh_Hant_HK"_qs);
  EXPECT_EQ(l.marketChangeKline(), u"切換分時/K線"_qs);
  EXPECT_TRUE(initializeMessages(QStringLiteral("zh-cn")));
  EXPECT_FALSE(initializeMessages(QStringLiteral("ja_JP")));
  L10n::load(QStringLiteral("zh-hk"));
  EXPECT_EQ(Intl::instance().defaultLocale(), u"zh_HK"_qs);
  EXPECT_EQ(l.splash_skip(), u"跳過"_qs);
  // Qt's likely script is no part of the name: zh_HK and zh_CN stay as they are.
  L10n::load(QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::HongKong));
  EXPECT_EQ(Intl::instance().defaultLocale(), u"zh_HK"_qs);
  L10n::load(QLocale(QLocale::Chinese, QLocale::China));
  EXPECT_EQ(Intl::instance().defaultLocale(), u"zh_CN"_qs);
  EXPECT_EQ(l.splash_skip(), u"跳过"_qs);
}

TEST(L10nCatalogue, LocaleNames) {
  const std::pair<const char*, const char*> canonical[] = {
      {"zh-hk", "zh_HK"}, {"zh_Hant_HK", "zh_Hant_HK"}, {"zh", "zh"}, {"C", "en_ISO"}, {"en-us", "en_US"}};
  for (const auto& [in, out] : canonical) {
    EXPECT_EQ(canonicalizedLocale(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
  }
  EXPECT_EQ(languageAndRegionOnly(u"zh_Hant_HK"_qs), u"zh_HK"_qs);
  EXPECT_EQ(shortLocale(u"zh_TW"_qs), u"zh"_qs);
  const AppLocalizationDelegate d;
  EXPECT_TRUE(d.isSupported(QLocale(QLocale::Chinese, QLocale::Taiwan)));
  EXPECT_TRUE(d.isSupported(QLocale(QLocale::English, QLocale::UnitedKingdom)));
  EXPECT_FALSE(d.isSupported(QLocale(QLocale::Japanese, QLocale::Japan)));
  EXPECT_FALSE(d.shouldReload(d));
}

// Every text of the golden table equals the catalogue file and what the
// catalogue answers at run time.
TEST(L10nCatalogue, GoldenTexts) {
  const Json golden = readJsonFile(qEnvironmentVariable("QORVI_L10N_GOLDEN"));
  ASSERT_TRUE(golden.is_object());
  int compared = 0;
  for (auto loc = golden.begin(); loc != golden.end(); ++loc) {
    if (loc.key() == "mended" || loc.key() == "reviewed") continue;  // corrected texts: checked on their own
    const QString locale = QString::fromStdString(loc.key());
    const Json file = catalogueFile(locale);
    const MessageLookup* c = findExact(locale);
    ASSERT_NE(c, nullptr);
    for (auto it = loc.value().begin(); it != loc.value().end(); ++it) {
      SCOPED_TRACE(loc.key() + " " + it.key());
      ASSERT_TRUE(file.contains(it.key()));
      EXPECT_EQ(file[it.key()], it.value());
      EXPECT_EQ(c->apply(msg(it.key().c_str()), {}).value_or(QString()), json::qstr(it.value()));
      ++compared;
    }
  }
  EXPECT_GT(compared, 2000);
}

TEST(L10nCatalogue, Invariants) {
  const Json zh = catalogueFile(QStringLiteral("zh_CN"));
  const std::vector<QString>& defaults = MessageLookup::defaultTexts();
  const QRegularExpression yoy(QStringLiteral("^((?:hk_|usa_finance_).*?)(YoY|_yoy)$"));
  int pairs = 0;
  for (std::size_t i = 0; i < kMsgCount; ++i) {
    const QString key = QString::fromLatin1(gen::kKeys[i]);
    SCOPED_TRACE(key.toStdString());
    ASSERT_TRUE(zh.contains(key.toStdString()));
    const QString text = json::qstr(zh[key.toStdString()]);
    EXPECT_FALSE(text.trimmed().isEmpty());
    EXPECT_NE(text, key);
    if (gen::kArgCounts[i] == 0) {
      EXPECT_EQ(defaults[i], text) << "the accessor's default is the simplified text";
    }
    const QRegularExpressionMatch m = yoy.match(key);
    if (m.hasMatch()) {
      QString base = m.captured(1);
      if (key == u"hk_non_finance_income_basicEpsYoY") base = QStringLiteral("hk_non_finance_income_basicEPS");
      const std::string b = base.toStdString();
      ASSERT_TRUE(zh.contains(b)) << "row key of a year-on-year key";
      EXPECT_EQ(text, json::qstr(zh[b]) + json::qstr(zh["finance_yoy_1"]));
      ++pairs;
    }
  }
  EXPECT_GT(pairs, 370);
  // The positions card maps a chosen market label back by comparing texts.
  for (const char* loc : {"zh_CN", "zh_HK", "en_US"}) {
    L10n::load(QString::fromLatin1(loc));
    const L10n l;
    const QSet<QString> labels = {l.table_header_all_position(), l.quotesAssetDetail_marketType_hk(),
                                  l.quotesAssetDetail_marketType_us(), l.quotesAssetDetail_marketType_hs(),
                                  l.marketTab_other()};
    EXPECT_EQ(labels.size(), 5) << loc;
  }
  // Row labels of one statement family are distinct: the tables file values under them.
  const char* families[] = {"a_finance_balance_", "usa_finance_balance_", "usa_finance_cash_", "usa_finance_income_",
                            "hk_cash_", "hk_non_finance_balance_", "hk_non_finance_income_", "hk_bank_balance_",
                            "hk_balance_insurance_", "hk_bank_income_", "hk_insurance_income_"};
  for (const char* fam : families) {
    QHash<QString, QString> seen;
    for (std::size_t i = 0; i < kMsgCount; ++i) {
      const QString key = QString::fromLatin1(gen::kKeys[i]);
      if (!key.startsWith(QLatin1String(fam))) continue;
      const QString text = json::qstr(zh[key.toStdString()]);
      EXPECT_FALSE(seen.contains(text)) << key.toStdString() << " and " << seen.value(text).toStdString();
      seen.insert(text, key);
    }
  }
}

TEST(L10nCatalogue, ExportKeyAccessor) {
  L10n::load(QStringLiteral("zh_CN"));
  EXPECT_EQ(L10n().export_(), L10n::text(Msg::export_));
  EXPECT_EQ(QString::fromLatin1(gen::kKeys[static_cast<std::size_t>(Msg::export_)]), u"export"_qs);
}
