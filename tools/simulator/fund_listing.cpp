#include "simulator/fund_listing.h"

#include <algorithm>
#include <cmath>

namespace qorvi::sim {

namespace {

struct Named {
  const char* sc;
  const char* tc;
  const char* en;
  const char* initials;
};

// clang-format off
const Named kCompanies[] = {
    {"贝莱德", "貝萊德", "BlackRock", "bld"},           {"富达国际", "富達國際", "Fidelity International", "fdgj"},
    {"摩根资产管理", "摩根資產管理", "J.P. Morgan Asset Management", "mgzcgl"},
    {"安联投资", "安聯投資", "Allianz Global Investors", "altz"},   {"施罗德", "施羅德", "Schroders", "sld"},
    {"景顺", "景順", "Invesco", "js"},                   {"富兰克林邓普顿", "富蘭克林鄧普頓", "Franklin Templeton", "flkldpd"},
    {"霸菱", "霸菱", "Barings", "bl"},                   {"东方汇理", "東方匯理", "Amundi", "dfhl"},
    {"惠理", "惠理", "Value Partners", "hl"},            {"华夏基金(香港)", "華夏基金(香港)", "ChinaAMC (HK)", "hxjj"},
    {"南方东英", "南方東英", "CSOP Asset Management", "nfdy"},     {"易方达(香港)", "易方達(香港)", "E Fund (HK)", "yfd"},
    {"嘉实国际", "嘉實國際", "Harvest Global Investments", "jsgj"},
    {"博时国际", "博時國際", "Bosera International", "bsgj"},       {"汇丰环球投资管理", "滙豐環球投資管理", "HSBC Global Asset Management", "hfhqtzgl"},
    {"恒生投资管理", "恒生投資管理", "Hang Seng Investment Management", "hstzgl"},
    {"东亚联丰", "東亞聯豐", "BEA Union Investment", "dylf"},       {"中银香港资产管理", "中銀香港資產管理", "BOCHK Asset Management", "zyxgzcgl"},
    {"工银亚洲投资", "工銀亞洲投資", "ICBC Asia Investment", "gyyztz"},
    {"平安资产管理(香港)", "平安資產管理(香港)", "Ping An of China Asset Management (HK)", "pazcgl"},
    {"招银国际资产管理", "招銀國際資產管理", "CMB International Asset Management", "zygjzcgl"},
    {"中金国际资产管理", "中金國際資產管理", "CICC International Asset Management", "zjgjzcgl"},
    {"瑞银资产管理", "瑞銀資產管理", "UBS Asset Management", "ryzcgl"}, {"安本", "安本", "abrdn", "ab"},
    {"天达资产管理", "天達資產管理", "Ninety One", "tdzcgl"},        {"晋达", "晉達", "Jupiter", "jd"},
    {"宏利投资管理", "宏利投資管理", "Manulife Investment Management", "hltzgl"},
    {"惠灵顿", "惠靈頓", "Wellington Management", "hld"},          {"品浩", "品浩", "PIMCO", "ph"},
};

struct Theme {
  Named name;
  int baseType;  // 1 money market, 2 equity, 3 bond, 4 mixed
};

const Theme kThemes[] = {
    {{"亚洲收益", "亞洲收益", "Asian Income", "yzsy"}, 4},     {{"环球债券", "環球債券", "Global Bond", "hqzq"}, 3},
    {{"中国股票", "中國股票", "China Equity", "zggp"}, 2},     {{"货币市场", "貨幣市場", "Money Market", "hbsc"}, 1},
    {{"科技创新", "科技創新", "Technology Innovation", "kjcx"}, 2}, {{"环球多元资产", "環球多元資產", "Global Multi-Asset", "hqdyzc"}, 4},
    {{"亚洲高息债", "亞洲高息債", "Asian High Yield Bond", "yzgxz"}, 3}, {{"健康护理", "健康護理", "Healthcare", "jkhl"}, 2},
    {{"短期债券", "短期債券", "Short Duration Bond", "dqzq"}, 3}, {{"可持续发展", "可持續發展", "Sustainable Growth", "kcxfz"}, 2},
    {{"美国股票", "美國股票", "US Equity", "mggp"}, 2},         {{"亚太平衡", "亞太平衡", "Asia Pacific Balanced", "ytph"}, 4},
};
// clang-format on

}  // namespace

FundListing::FundListing(quint64 seed) {
  for (const Named& c : kCompanies) {
    _companies << FundCompany{QString::fromUtf8(c.sc), QString::fromUtf8(c.tc), QString::fromUtf8(c.en), QString::fromUtf8(c.initials)};
  }
  quint64 state = seed ^ 0x46554e44ULL;
  const auto next = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state >> 33;
  };
  const auto unit = [&next] { return double(next() % 1'000'000) / 1'000'000.0; };
  // Roughly normal: the sum of four uniforms, centred and scaled.
  const auto normal = [&unit] { return (unit() + unit() + unit() + unit() - 2.0) * 1.732; };

  // Every company runs every theme in share classes by currency; the 12
  // themes over 30 companies give one money-market theme in twelve.
  constexpr int kCount = 5000;
  const int companies = int(std::size(kCompanies));
  const int themes = int(std::size(kThemes));
  static const char* kClasses[] = {"A", "I", "C", "E", "X"};
  static const char* kCurrencies[] = {"USD", "HKD", "CNY"};
  static const char* kCurrencySc[] = {"美元", "港元", "人民币"};
  static const char* kCurrencyTc[] = {"美元", "港元", "人民幣"};
  static const char* kCountries[] = {"LU", "IE", "HK", "KY"};
  static const char kAlnum[] = "0123456789ABCDEFGHJKLMNPQRSTUVWXYZ";
  _funds.reserve(kCount);
  for (int k = 0; k < kCount; ++k) {
    const int combo = k % (companies * themes);
    const int variant = k / (companies * themes);
    const int c = combo % companies;
    const Theme& theme = kThemes[(combo / companies + c) % themes];
    const Named& company = kCompanies[c];
    const int ccy = (variant / int(std::size(kClasses)) + c) % 3;
    const char* shareClass = kClasses[variant % std::size(kClasses)];

    ListedFund f;
    do {
      QString body = QString::fromLatin1(kCountries[next() % std::size(kCountries)]);
      // Mostly digits, as the registries issue them.
      for (int i = 0; i < 9; ++i) body += QLatin1Char(next() % 5 ? kAlnum[next() % 10] : kAlnum[next() % (sizeof kAlnum - 1)]);
      f.isin = body + QString::number(isinCheckDigit(body));
    } while (_byIsin.contains(f.isin));
    f.company = c;
    f.currency = QString::fromLatin1(kCurrencies[ccy]);
    f.baseType = theme.baseType;
    f.income = theme.baseType != 1 && next() % 5 < 2;
    const QString shortSc = QString::fromUtf8(company.sc).section(u'(', 0, 0);
    const QString shortTc = QString::fromUtf8(company.tc).section(u'(', 0, 0);
    const QString classSc = QStringLiteral(" %1类%2%3").arg(QLatin1String(shareClass), QString::fromUtf8(kCurrencySc[ccy]),
                                                          f.income ? QStringLiteral("派息") : QStringLiteral("累积"));
    const QString classTc = QStringLiteral(" %1類%2%3").arg(QLatin1String(shareClass), QString::fromUtf8(kCurrencyTc[ccy]),
                                                          f.income ? QStringLiteral("派息") : QStringLiteral("累積"));
    f.nameSc = shortSc + QString::fromUtf8(theme.name.sc) + QStringLiteral("基金") + classSc;
    f.nameTc = shortTc + QString::fromUtf8(theme.name.tc) + QStringLiteral("基金") + classTc;
    f.nameEn = QString::fromUtf8(company.en) + u' ' + QString::fromUtf8(theme.name.en) + QStringLiteral(" Fund ") +
               QLatin1String(shareClass) + u' ' + f.currency + (f.income ? QStringLiteral(" Dis") : QStringLiteral(" Acc"));
    f.initials = QString::fromUtf8(company.initials) + QString::fromUtf8(theme.name.initials) + QStringLiteral("jj");

    // Risk follows the type: money market lowest, equity highest.
    static const int kRiskBase[] = {0, 0, 3, 1, 2};
    f.risk = std::min(4, kRiskBase[f.baseType] + int(next() % 2));
    f.ageDays = 20 + int(next() % (15 * 365));
    static const double kDrift[] = {0, 0.028, 0.07, 0.035, 0.05};
    static const double kVol[] = {0, 0.002, 0.2, 0.05, 0.1};
    const double drift = kDrift[f.baseType] + normal() * 0.01;
    const double vol = kVol[f.baseType];
    const auto over = [&](double years) {
      const double r = drift * years + vol * std::sqrt(years) * normal();
      return f.baseType == 1 ? std::max(0.0, r) * 100 : (std::exp(r) - 1) * 100;
    };
    for (int p = 0; p < int(kFundReturnDays.size()); ++p) {
      if (f.ageDays >= kFundReturnDays[p]) f.returns[p] = std::round(over(kFundReturnDays[p] / 365.0) * 100) / 100;
    }
    f.returnSinceInception = std::round(over(f.ageDays / 365.0) * 100) / 100;
    const double start = f.baseType == 1 ? 1.0 : 10.0;
    f.nav = std::round(std::max(0.1, start * (1 + f.returnSinceInception / 100)) * 10000) / 10000;
    const double day = f.returns[0].value_or(0);
    f.navChange = std::round((f.nav - f.nav / (1 + day / 100)) * 10000) / 10000;
    f.asset = std::round(std::exp(17.0 + 3.0 * unit() + 0.5 * normal()));
    static const double kFeeBase[] = {0, 0.1, 1.0, 0.5, 0.75};
    f.managementFee = kFeeBase[f.baseType] + 0.05 * int(next() % 11);
    f.minimumInitial = f.currency == u"USD" ? 1000.0 * (1 + next() % 3) : 10000.0 * (1 + next() % 3);
    if (f.baseType == 1) f.weekToYearIncome = std::round((0.012 + 0.035 * unit()) * 100000) / 100000;

    // The preset boards the broker's pages jump to: 1 the flagships, 2 the
    // income funds of bonds and mixed assets, 3 the steady funds, 4 the new.
    if (f.asset >= 8.0e8) f.boards |= 1;
    if (f.income && (f.baseType == 3 || f.baseType == 4)) f.boards |= 2;
    if (f.risk <= 1) f.boards |= 4;
    if (f.ageDays < 3 * 365) f.boards |= 8;

    _byIsin.insert(f.isin, int(_funds.size()));
    _funds << std::move(f);
  }
}

int ListedFund::durationIndex() const {
  const int years = ageDays / 365;
  return years < 1 ? 0 : years <= 3 ? 1 : years <= 6 ? 2 : years <= 10 ? 3 : 4;
}

int isinCheckDigit(const QString& first11) {
  if (first11.size() != 11) return -1;
  QString digits;
  for (const QChar ch : first11) {
    if (ch >= u'0' && ch <= u'9') digits += ch;
    else if (ch >= u'A' && ch <= u'Z') digits += QString::number(ch.unicode() - u'A' + 10);
    else return -1;
  }
  // Luhn: doubling from the rightmost digit, the check digit being appended.
  int sum = 0;
  for (int i = int(digits.size()) - 1, n = 0; i >= 0; --i, ++n) {
    int d = digits.at(i).unicode() - u'0';
    if (n % 2 == 0) d *= 2;
    sum += d / 10 + d % 10;
  }
  return (10 - sum % 10) % 10;
}

bool isIsin(const QString& text) {
  const auto letter = [](QChar c) { return c >= u'A' && c <= u'Z'; };
  if (text.size() != 12 || !letter(text.at(0)) || !letter(text.at(1))) return false;
  const int check = isinCheckDigit(text.left(11));
  return check >= 0 && text.at(11) == QChar(u'0' + check);
}

const ListedFund* FundListing::fund(const QString& isin) const {
  const auto it = _byIsin.constFind(isin);
  return it == _byIsin.constEnd() ? nullptr : &_funds.at(*it);
}

Json FundListing::screen(const Json& body) const {
  const auto allowed = [&body](const char* key, const Json& value) {
    if (!body.is_object() || !body.contains(key) || !body[key].is_array() || body[key].empty()) return true;
    for (const Json& v : body[key]) {
      if (v == value) return true;
    }
    return false;
  };
  std::optional<int> board;
  if (body.is_object() && body.value("boardCode", Json()).is_number_integer() && body["boardCode"].get<int>() != 0) {
    board = body["boardCode"].get<int>();
  }
  Json rows = Json::array();
  for (const ListedFund& f : _funds) {
    const char* distribution = f.income ? "Income" : "Accumulated";
    const std::string company =
        f.company < _companies.size() ? _companies.at(f.company).hant.toStdString() : std::string();
    if (!allowed("baseTypes", f.baseType) || !allowed("ccyTypes", f.currency.toStdString()) ||
        !allowed("fundRatingIndexs", kFundRiskLevels[f.risk]) || !allowed("distributionStatuses", distribution) ||
        !allowed("fundDurations", kFundDurations[f.durationIndex()]) || !allowed("fundCompanies", company) ||
        (board && !f.onBoard(*board))) {
      continue;
    }
    Json row{{"assetId", f.quoteAssetId().toStdString()}, {"baseType", f.baseType},
             {"ccyType", f.currency.toStdString()},       {"dayEndNav", f.nav},
             {"distributionStatus", distribution},         {"fundNameHans", f.nameSc.toStdString()},
             {"fundNameHant", f.nameTc.toStdString()},     {"fundNameUs", f.nameEn.toStdString()},
             {"isin", f.isin.toStdString()},               {"isStatus", 1}};
    // A period longer than the fund's life is left out.
    for (std::size_t p = 0; p < kFundReturnKeys.size(); ++p) {
      if (f.returns[p]) row[kFundReturnKeys[p]] = *f.returns[p];
    }
    row["returnSinceInception"] = f.returnSinceInception;
    row["asset"] = f.asset;
    row["maximumManagementFee"] = f.managementFee;
    row["minimumInitial"] = f.minimumInitial;
    if (f.weekToYearIncome) row["weekToYearIncome"] = *f.weekToYearIncome;
    rows.push_back(std::move(row));
  }
  return rows;
}

void FundListing::holdScreener(int ms, int count) const {
  _holdMs = ms;
  _holds = count;
}

void FundListing::failCompanies(int count) const { _companyFailures = count; }

int FundListing::takeScreenerHold() const {
  int left = _holds.load();
  while (left > 0 && !_holds.compare_exchange_weak(left, left - 1)) {
  }
  return left > 0 ? _holdMs.load() : 0;
}

bool FundListing::takeCompanyFailure() const {
  int left = _companyFailures.load();
  while (left > 0 && !_companyFailures.compare_exchange_weak(left, left - 1)) {
  }
  return left > 0;
}

}  // namespace qorvi::sim
