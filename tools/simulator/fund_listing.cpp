#include "simulator/fund_listing.h"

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

const Named kThemes[] = {
    {"亚洲收益", "亞洲收益", "Asian Income", "yzsy"},     {"环球债券", "環球債券", "Global Bond", "hqzq"},
    {"中国股票", "中國股票", "China Equity", "zggp"},     {"美元货币", "美元貨幣", "USD Money Market", "myhb"},
    {"科技创新", "科技創新", "Technology Innovation", "kjcx"}, {"环球多元资产", "環球多元資產", "Global Multi-Asset", "hqdyzc"},
    {"亚洲高息债", "亞洲高息債", "Asian High Yield Bond", "yzgxz"}, {"健康护理", "健康護理", "Healthcare", "jkhl"},
    {"港元货币", "港元貨幣", "HKD Money Market", "gyhb"}, {"可持续发展", "可持續發展", "Sustainable Growth", "kcxfz"},
};
// clang-format on

}  // namespace

FundListing::FundListing(quint64 seed) {
  for (const Named& c : kCompanies) {
    _companies << FundCompany{QString::fromUtf8(c.sc), QString::fromUtf8(c.tc), QString::fromUtf8(c.en), QString::fromUtf8(c.initials)};
  }
  // Every company manages a few of the themes, in share classes A and I.
  quint64 state = seed ^ 0x46554e44ULL;
  const auto next = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state >> 33;
  };
  int serial = 1;
  for (int c = 0; c < _companies.size(); ++c) {
    const int themes = 3 + static_cast<int>(next() % 4);
    for (int t = 0; t < themes; ++t) {
      const Named& theme = kThemes[(c * 3 + t * 7) % std::size(kThemes)];
      for (const char* shareClass : {"A", "I"}) {
        ListedFund f;
        const bool lu = next() % 3 == 0;
        f.isin = QStringLiteral("%1%2").arg(lu ? QStringLiteral("LU") : QStringLiteral("HK")).arg(serial++ * 7919 % 1'000'000'000, 10, 10, QLatin1Char('0'));
        const Named& company = kCompanies[c];
        const QString shortSc = QString::fromUtf8(company.sc).section(u'(', 0, 0);
        const QString shortTc = QString::fromUtf8(company.tc).section(u'(', 0, 0);
        f.nameSc = shortSc + QString::fromUtf8(theme.sc) + QStringLiteral("基金") + QLatin1String(shareClass);
        f.nameTc = shortTc + QString::fromUtf8(theme.tc) + QStringLiteral("基金") + QLatin1String(shareClass);
        f.nameEn = QString::fromUtf8(company.en) + u' ' + QString::fromUtf8(theme.en) + QStringLiteral(" Fund ") + QLatin1String(shareClass);
        f.initials = QString::fromUtf8(company.initials) + QString::fromUtf8(theme.initials) + QStringLiteral("jj");
        f.company = c;
        f.currency = next() % 2 ? QStringLiteral("USD") : QStringLiteral("HKD");
        _funds << f;
      }
    }
  }
}

}  // namespace qorvi::sim
