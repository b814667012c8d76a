#include "app/providers/dynamic_config/default_document_config.h"

#include <initializer_list>
#include <optional>

namespace qorvi::providers::default_document_config {

namespace {

struct Section {
  const char* heading;
  std::initializer_list<const char*> paragraphs;
};

// One language of a document: HTML with level-4 headings and the same text as Markdown.
Json variant(const char* language, const char* title, std::initializer_list<Section> sections,
             std::optional<qint64> operateTime = std::nullopt) {
  QString html;
  QString md;
  for (const Section& section : sections) {
    const QString heading = QString::fromUtf8(section.heading);
    html += QStringLiteral("<h4>") + heading.toHtmlEscaped() + QStringLiteral("</h4>");
    md += QStringLiteral("#### ") + heading + QStringLiteral("\n\n");
    for (const char* paragraph : section.paragraphs) {
      const QString text = QString::fromUtf8(paragraph);
      html += QStringLiteral("<p>") + text.toHtmlEscaped() + QStringLiteral("</p>");
      md += text + QStringLiteral("\n\n");
    }
  }
  Json out{{"content", html.toStdString()},
           {"contentMd", md.trimmed().toStdString()},
           {"language", language},
           {"title", title}};
  if (operateTime) out["operateTime"] = *operateTime;
  return out;
}

SpecifiedDocConfig document(Json zhCN, Json zhHK, Json en) {
  return SpecifiedDocConfig::fromJson(Json{{"0", std::move(zhCN)}, {"1", std::move(zhHK)}, {"2", std::move(en)}});
}

constexpr qint64 kCalculationEnglishTime = 1650962625000;
constexpr qint64 kGreyTipsTime = 1776306862000;

const std::initializer_list<Section> kGreyTipsCN = {
    {"什么是暗盘交易",
     {"暗盘交易是指新股在正式上市前一个交易日，于交易所以外进行的买卖。暗盘交易在收市后进行，成交价格仅供参考，"
      "不代表新股上市后的表现。"}},
    {"交易时间",
     {"暗盘交易时间为上市前一个交易日的16:15至18:30；如该日为半日市，则为14:15至16:30。"}},
};

}  // namespace

const SpecifiedDocConfig& computationInstruction() {
  static const SpecifiedDocConfig doc = document(
      variant("0", "计算说明",
              {
                  {"总资产(港元等值)", {"账户内全部持仓市值与现金结余按参考汇率折算为港元后的合计。"}},
                  {"今日盈亏",
                   {"今日盈亏=(今日市值-昨日市值)+(今日卖出成交额－今日买入成交额)",
                    "今日市值等于实时持仓市值；昨日市值等于昨日收盘价乘以昨日持仓数量"}},
                  {"持仓市值",
                   {"各持仓证券的现价乘以持仓数量之和。", "持仓盈亏=持仓市值+累计卖出金额－累计买入金额－交易费用"}},
                  {"最大购买力",
                   {"最大购买力=使用货币港元等值账面结余-适用货币港元等值冻结资金+港元信用额+适用市场按揭价值(受限于账户的按揭价值上限)"}},
                  {"冻结资金", {"已委托未成交的买入订单及其他待交收事项所占用的资金。"}},
                  {"按揭价值", {"持仓证券按其按揭比率可用作融资的价值，受限于账户的按揭价值上限。"}},
              }),
      variant("1", "計算說明",
              {
                  {"總資產(港元等值)", {"賬戶內全部持倉市值與現金結餘按參考匯率折算為港元後的合計。"}},
                  {"今日盈虧",
                   {"今日盈虧=(今日市值-昨日市值)+(今日賣出成交額－今日買入成交額)",
                    "今日市值等於實時持倉市值；昨日市值等於昨日收盤價乘以昨日持倉數量"}},
                  {"持倉市值",
                   {"各持倉證券的現價乘以持倉數量之和。", "持倉盈虧=持倉市值+累計賣出金額－累計買入金額－交易費用"}},
                  {"最大購買力",
                   {"最大購買力=使用貨幣港元等值賬面結餘-適用貨幣港元等值凍結資金+港元信用額+適用市場按揭價值(受限於賬戶的按揭價值上限)"}},
                  {"凍結資金", {"已委託未成交的買入訂單及其他待交收事項所佔用的資金。"}},
                  {"按揭價值", {"持倉證券按其按揭比率可用作融資的價值，受限於賬戶的按揭價值上限。"}},
              }),
      variant("2", "Calculation Description",
              {
                  {"Equivalent total assets (HKD)",
                   {"The market value of all positions plus the cash balance, converted to HKD at the reference rates."}},
                  {"Today's profit and loss",
                   {"Today's P/L = (today's market value - yesterday's market value) + (today's sell turnover - today's "
                    "buy turnover)",
                    "Today's market value is the real-time market value of the positions; yesterday's market value is "
                    "yesterday's closing price times yesterday's quantity."}},
                  {"Market value of positions",
                   {"The sum of each position's current price times its quantity.",
                    "Position P/L = market value + total sell amount - total buy amount - trading fees"}},
                  {"Maximum purchasing power",
                   {"Maximum purchasing power = HKD-equivalent ledger balance of the currency used - HKD-equivalent frozen "
                    "cash of the applicable currency + HKD credit line + margin value of the applicable market (capped by "
                    "the account's margin limit)"}},
                  {"Frozen cash", {"Cash held by buy orders not yet filled and by other items awaiting settlement."}},
              },
              kCalculationEnglishTime));
  return doc;
}

const SpecifiedDocConfig& positionInstruction() {
  static const SpecifiedDocConfig doc = document(
      variant("0", "持仓说明",
              {
                  {"成本价", {"平均成本价=（买入前的平均成本价×数量 + 此次买入的价格×数量）÷ 买入后持有数量"}},
                  {"可卖数量", {"当前持仓中可以委托卖出的数量，不含已委托卖出未成交及冻结的部分。"}},
                  {"持仓占比", {"该持仓市值占账户全部持仓市值的比例。"}},
              }),
      variant("1", "持倉說明",
              {
                  {"成本價", {"平均成本價=（買入前的平均成本價×數量 + 此次買入的價格×數量）÷ 買入後持有數量"}},
                  {"可賣數量", {"當前持倉中可以委託賣出的數量，不含已委託賣出未成交及凍結的部分。"}},
                  {"持倉佔比", {"該持倉市值佔賬戶全部持倉市值的比例。"}},
              }),
      variant("2", "Position Description",
              {
                  {"Cost price",
                   {"Average cost = (average cost before the purchase × quantity + price of this purchase × quantity) ÷ "
                    "quantity held after the purchase"}},
                  {"Sellable position",
                   {"The quantity of the position that can be sold now, excluding pending sell orders and frozen shares."}},
                  {"Position proportion", {"The position's market value as a share of the market value of all positions."}},
              }));
  return doc;
}

const SpecifiedDocConfig& premiumRateInstruction() {
  static const SpecifiedDocConfig doc = document(
      variant("0", "比价计算说明",
              {
                  {"计算公式", {"X股价/（Y股价*汇率）"}},
                  {"备注",
                   {"若X为存托凭证，比价=（X股价/换股比例）/（Y股价*汇率）；若Y为存托凭证，比价=X股价/（Y股价/换股比例 *汇率）。",
                    "换股比例指一份存托凭证对应的正股股数。"}},
                  {"含义", {"比价大于1，表示X相对Y较贵；小于1，表示X相对Y较便宜。"}},
                  {"举例", {"A/H比价：A股股价/（H股股价*汇率）。", "H/ADR比价：H股股价/（ADR股价/换股比例 *汇率）。"}},
              }),
      variant("1", "比價計算說明",
              {
                  {"計算公式", {"X股價/（Y股價*匯率）"}},
                  {"備註",
                   {"若X為存託憑證，比價=（X股價/換股比例）/（Y股價*匯率）；若Y為存託憑證，比價=X股價/（Y股價/換股比例 *匯率）。",
                    "換股比例指一份存託憑證對應的正股股數。"}},
                  {"含義", {"比價大於1，表示X相對Y較貴；小於1，表示X相對Y較便宜。"}},
                  {"舉例", {"A/H比價：A股股價/（H股股價*匯率）。", "H/ADR比價：H股股價/（ADR股價/換股比例 *匯率）。"}},
              }),
      variant("2", "Price comparison calculation instructions",
              {
                  {"Formula", {"X price / (Y price × exchange rate)"}},
                  {"Remarks",
                   {"When X is a depositary receipt: (X price / conversion ratio) / (Y price × exchange rate); when Y is "
                    "one: X price / (Y price / conversion ratio × exchange rate).",
                    "The conversion ratio is the number of underlying shares one depositary receipt stands for."}},
                  {"Meaning", {"Above 1, X is relatively expensive against Y; below 1, relatively cheap."}},
                  {"Examples",
                   {"A/H: A-share price / (H-share price × exchange rate).",
                    "H/ADR: H-share price / (ADR price / conversion ratio × exchange rate)."}},
              }));
  return doc;
}

const SpecifiedDocConfig& greyMarketPopTips() {
  static const SpecifiedDocConfig doc = document(
      variant("0", "暗盘交易提示", kGreyTipsCN, kGreyTipsTime),
      variant("1", "暗盤交易提示",
              {
                  {"什麼是暗盤交易",
                   {"暗盤交易是指新股在正式上市前一個交易日，於交易所以外進行的買賣。暗盤交易在收市後進行，成交價格僅供參考，"
                    "不代表新股上市後的表現。"}},
                  {"交易時間", {"暗盤交易時間為上市前一個交易日的16:15至18:30；如該日為半日市，則為14:15至16:30。"}},
              },
              kGreyTipsTime),
      variant("2", "暗盘交易提示", kGreyTipsCN, kGreyTipsTime));
  return doc;
}

}  // namespace qorvi::providers::default_document_config
