#include "simulator/market_tab_listings.h"

#include "simulator/market_book.h"
#include "simulator/well_known_listings.h"

#include <QHash>
#include <QMutex>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace qorvi::sim {

namespace {

struct Listing {
  const char* code;
  Exchange exchange;
  const char* sc;
  const char* tc;
  const char* en;
  int lot;
  qint64 price;   // thousandths
  qint64 volume;  // shares a day
  const char* initials;  // of the simplified name's pinyin, for the search
};

using E = Exchange;

// clang-format off
// H shares the other tables lack; 00939, 01398, 02318 and 01211 are there already.
const Listing kHShares[] = {
    {"03988", E::hk, "中国银行", "中國銀行", "BANK OF CHINA", 1000, 3'620, 280'000'000, "zgyh"},
    {"03968", E::hk, "招商银行", "招商銀行", "CM BANK", 500, 36'150, 20'000'000, "zsyh"},
    {"00857", E::hk, "中国石油股份", "中國石油股份", "PETROCHINA", 2000, 5'870, 180'000'000, "zgsygf"},
    {"00386", E::hk, "中国石油化工股份", "中國石油化工股份", "SINOPEC CORP", 2000, 4'310, 150'000'000, "zgsyhggf"},
    {"00728", E::hk, "中国电信", "中國電信", "CHINA TELECOM", 2000, 4'560, 90'000'000, "zgdx"},
    {"02628", E::hk, "中国人寿", "中國人壽", "CHINA LIFE", 1000, 11'840, 60'000'000, "zgrs"},
    {"01088", E::hk, "中国神华", "中國神華", "CHINA SHENHUA", 500, 31'250, 18'000'000, "zgsh"},
    {"00914", E::hk, "海螺水泥", "海螺水泥", "CONCH CEMENT", 500, 19'020, 12'000'000, "hlsn"},
    {"02333", E::hk, "长城汽车", "長城汽車", "GREATWALL MOTOR", 500, 12'560, 25'000'000, "ccqc"},
    {"06030", E::hk, "中信证券", "中信證券", "CITIC SEC", 500, 18'340, 22'000'000, "zxzq"},
    {"01658", E::hk, "邮储银行", "郵儲銀行", "PSBC", 1000, 4'620, 60'000'000, "ycyh"},
    {"03328", E::hk, "交通银行", "交通銀行", "BANKCOMM", 1000, 5'830, 55'000'000, "jtyh"},
    {"01288", E::hk, "农业银行", "農業銀行", "ABC", 1000, 3'910, 200'000'000, "nyyh"},
    {"00998", E::hk, "中信银行", "中信銀行", "CITIC BANK", 1000, 5'510, 40'000'000, "zxyh"},
    {"02202", E::hk, "万科企业", "萬科企業", "CHINA VANKE", 100, 4'520, 45'000'000, "wkqy"},
    {"00753", E::hk, "中国国航", "中國國航", "AIR CHINA", 2000, 4'630, 30'000'000, "zggh"},
    {"00390", E::hk, "中国中铁", "中國中鐵", "CHINA RAILWAY", 1000, 4'210, 35'000'000, "zgzt"},
    {"01186", E::hk, "中国铁建", "中國鐵建", "CHINA RAIL CONS", 500, 5'140, 20'000'000, "zgtj"},
    {"01800", E::hk, "中国交通建设", "中國交通建設", "CHINA COMM CONS", 1000, 4'730, 28'000'000, "zgjtjs"},
    {"00168", E::hk, "青岛啤酒股份", "青島啤酒股份", "TSINGTAO BREW", 2000, 55'300, 4'000'000, "qdpjgf"},
    {"02196", E::hk, "复星医药", "復星醫藥", "FOSUN PHARMA", 500, 16'120, 9'000'000, "fxyy"},
    {"02899", E::hk, "紫金矿业", "紫金礦業", "ZIJIN MINING", 2000, 15'080, 70'000'000, "zjky"},
    {"00347", E::hk, "鞍钢股份", "鞍鋼股份", "ANGANG STEEL", 2000, 1'620, 20'000'000, "agfg"},
    {"01339", E::hk, "中国人民保险集团", "中國人民保險集團", "PICC GROUP", 1000, 3'580, 50'000'000, "zgrmbxjt"},
    {"00902", E::hk, "华能国际电力股份", "華能國際電力股份", "HUANENG POWER", 2000, 4'280, 30'000'000, "hngjdlgf"},
    {"03993", E::hk, "洛阳钼业", "洛陽鉬業", "CMOC", 3000, 6'240, 60'000'000, "lymy"},
};

// A shares: the A legs the hand-written table lacks, then the Shenzhen and
// ChiNext names of the northbound list.
const Listing kAShares[] = {
    {"601939", E::sh, "建设银行", "建設銀行", "China Construction Bank", 100, 7'040, 90'000'000, "jsyh"},
    {"601398", E::sh, "工商银行", "工商銀行", "ICBC", 100, 6'020, 200'000'000, "gsyh"},
    {"601988", E::sh, "中国银行", "中國銀行", "Bank of China", 100, 4'610, 180'000'000, "zgyh"},
    {"601857", E::sh, "中国石油", "中國石油", "PetroChina", 100, 8'510, 80'000'000, "zgsy"},
    {"600028", E::sh, "中国石化", "中國石化", "Sinopec", 100, 6'030, 90'000'000, "zgsh"},
    {"601728", E::sh, "中国电信", "中國電信", "China Telecom", 100, 6'320, 60'000'000, "zgdx"},
    {"601628", E::sh, "中国人寿", "中國人壽", "China Life Insurance", 100, 36'150, 12'000'000, "zgrs"},
    {"601088", E::sh, "中国神华", "中國神華", "China Shenhua Energy", 100, 38'420, 15'000'000, "zgsh"},
    {"600585", E::sh, "海螺水泥", "海螺水泥", "Anhui Conch Cement", 100, 23'150, 14'000'000, "hlsn"},
    {"002594", E::sz, "比亚迪", "比亞迪", "BYD", 100, 241'300, 9'000'000, "byd"},
    {"601633", E::sh, "长城汽车", "長城汽車", "Great Wall Motor", 100, 24'080, 20'000'000, "ccqc"},
    {"600030", E::sh, "中信证券", "中信證券", "CITIC Securities", 100, 24'360, 60'000'000, "zxzq"},
    {"601658", E::sh, "邮储银行", "郵儲銀行", "Postal Savings Bank", 100, 5'210, 70'000'000, "ycyh"},
    {"601328", E::sh, "交通银行", "交通銀行", "Bank of Communications", 100, 7'020, 65'000'000, "jtyh"},
    {"601288", E::sh, "农业银行", "農業銀行", "Agricultural Bank of China", 100, 4'920, 220'000'000, "nyyh"},
    {"601998", E::sh, "中信银行", "中信銀行", "China CITIC Bank", 100, 7'130, 30'000'000, "zxyh"},
    {"000002", E::sz, "万科A", "萬科A", "China Vanke", 100, 6'840, 90'000'000, "wka"},
    {"601111", E::sh, "中国国航", "中國國航", "Air China", 100, 7'310, 40'000'000, "zggh"},
    {"601390", E::sh, "中国中铁", "中國中鐵", "China Railway Group", 100, 5'820, 50'000'000, "zgzt"},
    {"601186", E::sh, "中国铁建", "中國鐵建", "China Railway Construction", 100, 7'420, 30'000'000, "zgtj"},
    {"601800", E::sh, "中国交建", "中國交建", "China Communications Construction", 100, 8'910, 25'000'000, "zgjj"},
    {"600600", E::sh, "青岛啤酒", "青島啤酒", "Tsingtao Brewery", 100, 70'120, 5'000'000, "qdpj"},
    {"600196", E::sh, "复星医药", "復星醫藥", "Fosun Pharma", 100, 24'030, 12'000'000, "fxyy"},
    {"601899", E::sh, "紫金矿业", "紫金礦業", "Zijin Mining", 100, 17'260, 150'000'000, "zjky"},
    {"000898", E::sz, "鞍钢股份", "鞍鋼股份", "Angang Steel", 100, 2'310, 40'000'000, "agfg"},
    {"601319", E::sh, "中国人保", "中國人保", "PICC", 100, 6'210, 35'000'000, "zgrb"},
    {"600011", E::sh, "华能国际", "華能國際", "Huaneng Power", 100, 6'940, 30'000'000, "hngj"},
    {"603993", E::sh, "洛阳钼业", "洛陽鉬業", "CMOC Group", 100, 7'560, 120'000'000, "lymy"},
    {"000333", E::sz, "美的集团", "美的集團", "Midea Group", 100, 72'450, 20'000'000, "mdjt"},
    {"000651", E::sz, "格力电器", "格力電器", "Gree Electric", 100, 40'120, 25'000'000, "gldq"},
    {"002415", E::sz, "海康威视", "海康威視", "Hikvision", 100, 30'180, 30'000'000, "hkws"},
    {"300059", E::sz, "东方财富", "東方財富", "East Money", 100, 22'050, 150'000'000, "dfcf"},
    {"300760", E::sz, "迈瑞医疗", "邁瑞醫療", "Mindray", 100, 262'400, 4'000'000, "mryl"},
    {"300124", E::sz, "汇川技术", "匯川技術", "Inovance", 100, 60'350, 12'000'000, "hcjs"},
    {"002475", E::sz, "立讯精密", "立訊精密", "Luxshare", 100, 36'420, 40'000'000, "lxjm"},
    {"000725", E::sz, "京东方A", "京東方A", "BOE Technology", 100, 4'230, 400'000'000, "jdfa"},
    {"300015", E::sz, "爱尔眼科", "愛爾眼科", "Aier Eye Hospital", 100, 13'120, 60'000'000, "aeyk"},
    {"002714", E::sz, "牧原股份", "牧原股份", "Muyuan Foods", 100, 40'560, 18'000'000, "mygf"},
    {"300274", E::sz, "阳光电源", "陽光電源", "Sungrow Power", 100, 80'240, 20'000'000, "ygdy"},
};

// Hong Kong shares listed within the last sixty trading days.
const Listing kNewListings[] = {
    {"02097", E::hk, "蜜雪集团", "蜜雪集團", "MIXUE GROUP", 100, 418'600, 3'000'000, "mxjt"},
    {"06613", E::hk, "蓝思科技", "藍思科技", "LENS", 100, 20'150, 15'000'000, "lskj"},
    {"03750", E::hk, "宁德时代", "寧德時代", "CATL", 20, 216'400, 8'000'000, "ndsd"},
    {"01276", E::hk, "恒瑞医药", "恒瑞醫藥", "HENGRUI PHARMA", 200, 60'250, 9'000'000, "hryy"},
    {"03288", E::hk, "海天味业", "海天味業", "HAITIAN FLAVOUR", 200, 38'100, 6'000'000, "htwy"},
    {"02050", E::hk, "三花智控", "三花智控", "SANHUA", 200, 25'300, 10'000'000, "shzk"},
    {"09660", E::hk, "地平线机器人-W", "地平線機器人-W", "HORIZONROBOT-W", 600, 6'520, 120'000'000, "dpxjqr"},
    {"02589", E::hk, "沪上阿姨", "滬上阿姨", "HUSHANG AYI", 100, 120'400, 1'500'000, "hsay"},
};

const char* const kPairs[][2] = {
    {"00939.hk", "601939.sh"}, {"01398.hk", "601398.sh"}, {"03988.hk", "601988.sh"}, {"02318.hk", "601318.sh"},
    {"03968.hk", "600036.sh"}, {"00857.hk", "601857.sh"}, {"00386.hk", "600028.sh"}, {"00728.hk", "601728.sh"},
    {"02628.hk", "601628.sh"}, {"01088.hk", "601088.sh"}, {"00914.hk", "600585.sh"}, {"01211.hk", "002594.sz"},
    {"02333.hk", "601633.sh"}, {"06030.hk", "600030.sh"}, {"01658.hk", "601658.sh"}, {"03328.hk", "601328.sh"},
    {"01288.hk", "601288.sh"}, {"00998.hk", "601998.sh"}, {"02202.hk", "000002.sz"}, {"00753.hk", "601111.sh"},
    {"00390.hk", "601390.sh"}, {"01186.hk", "601186.sh"}, {"01800.hk", "601800.sh"}, {"00168.hk", "600600.sh"},
    {"02196.hk", "600196.sh"}, {"02899.hk", "601899.sh"}, {"00347.hk", "000898.sz"}, {"01339.hk", "601319.sh"},
    {"00902.hk", "600011.sh"}, {"03993.hk", "603993.sh"}, {"03750.hk", "300750.sz"},
};

// More real A/H companies for the premium ranking, each leg as a listing
// (the Stock Connect lists keep to the pairs above).
struct PairListing {
  const char* hCode;
  const char* aCode;
  Exchange aExchange;
  const char* sc;
  const char* tc;
  const char* en;
  int hLot;
  qint64 hPrice;  // thousandths of a Hong Kong dollar
  qint64 aPrice;  // thousandths of a renminbi
  const char* initials;
};
const PairListing kMorePairs[] = {
    {"01766", "601766", E::sh, "中国中车", "中國中車", "CRRC", 1000, 5'200, 7'400, "zgzc"},
    {"03898", "688187", E::sh, "时代电气", "時代電氣", "CRRC TIMES ELEC", 100, 32'000, 48'000, "sddq"},
    {"00763", "000063", E::sz, "中兴通讯", "中興通訊", "ZTE", 200, 24'500, 32'000, "zxtx"},
    {"02601", "601601", E::sh, "中国太保", "中國太保", "CPIC", 200, 27'000, 33'500, "zgtb"},
    {"01336", "601336", E::sh, "新华保险", "新華保險", "NCI", 100, 38'000, 52'000, "xhbx"},
    {"06837", "600837", E::sh, "海通证券", "海通證券", "HAITONG SEC", 400, 6'900, 12'100, "htzq"},
    {"06886", "601688", E::sh, "华泰证券", "華泰證券", "HTSC", 200, 12'800, 17'600, "htzq"},
    {"03908", "601995", E::sh, "中金公司", "中金公司", "CICC", 400, 15'600, 35'200, "zjgs"},
    {"06099", "600999", E::sh, "招商证券", "招商證券", "CM SEC", 200, 8'900, 18'300, "zszq"},
    {"06881", "601881", E::sh, "中国银河", "中國銀河", "CGS", 500, 8'600, 16'200, "zgyh"},
    {"01776", "000776", E::sz, "广发证券", "廣發證券", "GF SEC", 200, 11'200, 16'800, "gfzq"},
    {"03958", "600958", E::sh, "东方证券", "東方證券", "DFZQ", 400, 4'300, 9'600, "dfzq"},
    {"06066", "601066", E::sh, "中信建投", "中信建投", "CSC", 500, 8'200, 25'300, "zxjt"},
    {"06178", "601788", E::sh, "光大证券", "光大證券", "EB SECURITIES", 200, 7'100, 16'900, "gdzq"},
    {"06806", "000166", E::sz, "申万宏源", "申萬宏源", "SWHY", 400, 1'950, 5'100, "swhy"},
    {"01375", "601375", E::sh, "中原证券", "中原證券", "CENTRAL CHINA SEC", 1000, 1'500, 4'200, "zyzq"},
    {"01456", "601456", E::sh, "国联证券", "國聯證券", "GUOLIAN SEC", 500, 4'100, 11'800, "glzq"},
    {"06196", "002936", E::sz, "郑州银行", "鄭州銀行", "ZHENGZHOU BANK", 1000, 1'250, 2'000, "zzyh"},
    {"01988", "600016", E::sh, "民生银行", "民生銀行", "MINSHENG BANK", 500, 3'300, 3'900, "msyh"},
    {"06818", "601818", E::sh, "光大银行", "光大銀行", "CEB BANK", 1000, 3'100, 3'700, "gdyh"},
    {"03618", "601077", E::sh, "重庆农村商业银行", "重慶農村商業銀行", "CQRC BANK", 1000, 4'600, 5'600, "cqncsyyh"},
    {"01963", "601963", E::sh, "重庆银行", "重慶銀行", "BANKOFCHONGQING", 500, 6'300, 9'400, "cqyh"},
    {"02016", "601916", E::sh, "浙商银行", "浙商銀行", "CZBANK", 1000, 2'400, 2'900, "zsyh"},
    {"03866", "002948", E::sz, "青岛银行", "青島銀行", "BQD", 500, 2'900, 4'100, "qdyh"},
    {"01528", "601828", E::sh, "红星美凯龙", "紅星美凱龍", "RS MACALLINE", 500, 1'100, 2'700, "hxmkl"},
    {"00038", "601038", E::sh, "第一拖拉机股份", "第一拖拉機股份", "FIRST TRACTOR", 2000, 8'100, 13'500, "dytljgf"},
    {"00107", "601107", E::sh, "四川成渝高速公路", "四川成渝高速公路", "SICHUAN EXPRESS", 2000, 3'500, 5'600, "sccygsgl"},
    {"00177", "600377", E::sh, "江苏宁沪高速公路", "江蘇寧滬高速公路", "JIANGSU EXPRESS", 2000, 8'300, 15'200, "jsnhgsgl"},
    {"00187", "600860", E::sh, "京城机电股份", "京城機電股份", "JINGCHENG MAC", 2000, 2'800, 8'900, "jcjdgf"},
    {"00317", "600685", E::sh, "中船防务", "中船防務", "COMEC", 2000, 12'300, 26'400, "zcfw"},
    {"00323", "600808", E::sh, "马鞍山钢铁股份", "馬鞍山鋼鐵股份", "MAANSHAN IRON", 2000, 1'900, 2'900, "masgtgf"},
    {"00338", "600688", E::sh, "上海石油化工股份", "上海石油化工股份", "SHANGHAI PECHEM", 2000, 1'200, 2'600, "shsyhggf"},
    {"00358", "600362", E::sh, "江西铜业股份", "江西銅業股份", "JIANGXI COPPER", 1000, 14'200, 23'800, "jxtygf"},
    {"00553", "600775", E::sh, "南京熊猫电子股份", "南京熊貓電子股份", "NANJING PANDA", 1000, 3'800, 10'200, "njxmdzgf"},
    {"00548", "600548", E::sh, "深圳高速公路股份", "深圳高速公路股份", "SHENZHENEXPRESS", 2000, 6'900, 12'400, "szgsglgf"},
    {"00588", "601588", E::sh, "北京北辰实业股份", "北京北辰實業股份", "BJ N STAR", 2000, 850, 2'300, "bjbcsygf"},
    {"00670", "600115", E::sh, "中国东方航空股份", "中國東方航空股份", "CHINA EAST AIR", 2000, 2'700, 4'000, "zgdfhkgf"},
    {"01055", "600029", E::sh, "中国南方航空股份", "中國南方航空股份", "CHINA SOUTH AIR", 2000, 3'800, 6'000, "zgnfhkgf"},
    {"00719", "000756", E::sz, "山东新华制药股份", "山東新華製藥股份", "SHANDONG XINHUA", 2000, 5'900, 12'600, "sdxhzygf"},
    {"00811", "601811", E::sh, "新华文轩", "新華文軒", "XINHUA WINSHARE", 1000, 10'500, 14'300, "xhwx"},
    {"00874", "600332", E::sh, "白云山", "白雲山", "BAIYUNSHAN PH", 2000, 20'300, 27'100, "bys"},
    {"00895", "002672", E::sz, "东江环保", "東江環保", "DONGJIANG ENV", 200, 1'700, 4'300, "djhb"},
    {"00921", "000921", E::sz, "海信家电", "海信家電", "HISENSE HA", 1000, 23'500, 26'100, "hxjd"},
    {"00991", "601991", E::sh, "大唐发电", "大唐發電", "DATANG POWER", 2000, 1'850, 3'100, "dtfd"},
    {"00995", "600012", E::sh, "安徽皖通高速公路", "安徽皖通高速公路", "ANHUIEXPRESSWAY", 2000, 10'600, 14'700, "ahwtgsgl"},
    {"01033", "600871", E::sh, "中石化油服", "中石化油服", "SINOPEC SSC", 2000, 600, 1'800, "zshyf"},
    {"01053", "601005", E::sh, "重庆钢铁股份", "重慶鋼鐵股份", "CHONGQING IRON", 2000, 1'000, 1'400, "cqgtgf"},
    {"01065", "600874", E::sh, "天津创业环保股份", "天津創業環保股份", "TIANJIN CAPITAL", 2000, 3'500, 5'300, "tjcyhbgf"},
    {"01071", "600027", E::sh, "华电国际电力股份", "華電國際電力股份", "HUADIAN POWER", 2000, 4'200, 5'500, "hdgjdlgf"},
    {"01072", "600875", E::sh, "东方电气", "東方電氣", "DONGFANG ELEC", 200, 11'300, 16'600, "dfdq"},
    {"01108", "600876", E::sh, "洛阳玻璃股份", "洛陽玻璃股份", "LUOYANG GLASS", 2000, 2'600, 8'000, "lyblgf"},
    {"01138", "600026", E::sh, "中远海能", "中遠海能", "COSCO SHIP ENGY", 2000, 10'800, 11'900, "zyhn"},
    {"01157", "000157", E::sz, "中联重科", "中聯重科", "ZOOMLION", 200, 6'100, 7'600, "zlzk"},
    {"01171", "600188", E::sh, "兖矿能源", "兗礦能源", "YANKUANG ENERGY", 2000, 9'300, 13'600, "ykny"},
    {"01919", "601919", E::sh, "中远海控", "中遠海控", "COSCO SHIP HOLD", 500, 13'000, 15'400, "zyhk"},
    {"02866", "601866", E::sh, "中远海发", "中遠海發", "COSCO SHIP DEV", 2000, 1'050, 2'600, "zyhf"},
    {"02880", "601880", E::sh, "辽港股份", "遼港股份", "LIAONING PORT", 2000, 720, 1'600, "lggf"},
    {"01898", "601898", E::sh, "中煤能源", "中煤能源", "CHINA COAL", 1000, 9'200, 12'400, "zmny"},
    {"02600", "601600", E::sh, "中国铝业", "中國鋁業", "CHALCO", 2000, 5'400, 7'200, "zgly"},
    {"02727", "601727", E::sh, "上海电气", "上海電氣", "SH ELECTRIC", 2000, 2'900, 7'600, "shdq"},
    {"02607", "601607", E::sh, "上海医药", "上海醫藥", "SH PHARMA", 100, 12'300, 19'500, "shyy"},
    {"02238", "601238", E::sh, "广汽集团", "廣汽集團", "GAC GROUP", 2000, 2'900, 8'200, "gqjt"},
    {"01812", "000488", E::sz, "晨鸣纸业", "晨鳴紙業", "CHENMING PAPER", 500, 600, 1'900, "cmzy"},
    {"01618", "601618", E::sh, "中国中冶", "中國中冶", "MCC", 1000, 1'950, 3'200, "zgzy"},
    {"02039", "000039", E::sz, "中集集团", "中集集團", "CIMC", 100, 6'900, 8'100, "zjjt"},
    {"02009", "601992", E::sh, "金隅集团", "金隅集團", "BBMG", 1000, 800, 1'800, "jyjt"},
    {"02883", "601808", E::sh, "中海油田服务", "中海油田服務", "CHINA OILFIELD", 2000, 7'000, 14'300, "zhytfw"},
    {"06690", "600690", E::sh, "海尔智家", "海爾智家", "HAIER SMARTHOME", 200, 26'800, 27'300, "hezj"},
    {"01513", "000513", E::sz, "丽珠医药", "麗珠醫藥", "LIVZON PHARMA", 100, 28'000, 36'000, "lzyy"},
    {"03606", "600660", E::sh, "福耀玻璃", "福耀玻璃", "FUYAO GLASS", 400, 56'000, 58'100, "fybl"},
    {"02359", "603259", E::sh, "药明康德", "藥明康德", "WUXI APPTEC", 100, 71'000, 72'500, "ymkd"},
    {"06160", "688235", E::sh, "百济神州", "百濟神州", "BEONE MEDICINES", 100, 160'000, 270'000, "bjsz"},
    {"01877", "688180", E::sh, "君实生物", "君實生物", "JUNSHI BIO", 200, 24'000, 37'500, "jssw"},
    {"06185", "688185", E::sh, "康希诺生物", "康希諾生物", "CANSINOBIO", 200, 48'000, 70'000, "kxnsw"},
    {"03347", "300347", E::sz, "泰格医药", "泰格醫藥", "TIGERMED", 100, 40'000, 58'000, "tgyy"},
    {"00568", "002490", E::sz, "山东墨龙", "山東墨龍", "SHANDONG MOLONG", 2000, 800, 2'500, "sdml"},
    {"03369", "601326", E::sh, "秦港股份", "秦港股份", "QHD PORT", 1000, 2'300, 3'200, "qggf"},
    {"06198", "601298", E::sh, "青岛港", "青島港", "QINGDAO PORT", 1000, 6'600, 8'300, "qdg"},
    {"01330", "601330", E::sh, "绿色动力环保", "綠色動力環保", "DYNAGREEN ENV", 1000, 3'100, 7'700, "lsdlhb"},
    {"02068", "601068", E::sh, "中铝国际", "中鋁國際", "CHALIECO", 2000, 1'700, 3'900, "zlgj"},
    {"06865", "601865", E::sh, "福莱特玻璃", "福萊特玻璃", "FLAT GLASS", 1000, 11'200, 17'600, "fltbl"},
    {"02208", "002202", E::sz, "金风科技", "金風科技", "GOLDWIND", 200, 6'700, 10'200, "jfkj"},
    {"00564", "601717", E::sh, "郑煤机", "鄭煤機", "ZMJ", 200, 12'900, 16'900, "zmj"},
    {"03996", "601868", E::sh, "中国能源建设", "中國能源建設", "CEEC", 2000, 900, 2'300, "zgnyjs"},
    {"01816", "003816", E::sz, "中广核电力", "中廣核電力", "CGN POWER", 1000, 2'700, 3'600, "zghdl"},
    {"00956", "600956", E::sh, "新天绿色能源", "新天綠色能源", "CHINA SUNTIEN", 1000, 3'900, 8'300, "xtlsny"},
    {"06869", "601869", E::sh, "长飞光纤光缆", "長飛光纖光纜", "YOFC", 500, 14'900, 38'000, "cfgxgl"},
    {"09696", "002466", E::sz, "天齐锂业", "天齊鋰業", "TIANQI LITHIUM", 200, 27'000, 33'500, "tqly"},
    {"01772", "002460", E::sz, "赣锋锂业", "贛鋒鋰業", "GANFENGLITHIUM", 200, 22'000, 34'000, "gfly"},
};

// The Hong Kong large caps of the southbound list beside the H shares.
const char* const kSouthboundLargeCaps[] = {
    "00700.hk", "09988.hk", "00005.hk", "03690.hk", "01810.hk", "00941.hk", "00981.hk",
    "00388.hk", "00883.hk", "01024.hk", "09618.hk", "02020.hk", "01299.hk", "02269.hk", "02382.hk",
};
// The A shares of the northbound list beside the A legs.
const char* const kNorthboundOthers[] = {
    "600519.sh", "000001.sz", "000858.sz", "000333.sz", "000651.sz", "002415.sz", "300059.sz",
    "300760.sz", "300124.sz", "002475.sz", "000725.sz", "300015.sz", "002714.sz", "300274.sz",
};

// Days before today (in trading days) each new listing came to market, its
// first-day move and the offer's figures.
struct Offer {
  int daysAgo;
  double firstDayChangeRate;
  double oneLotSuccRate;
  int applyLotsFor1Lot;
  double subMultiple;
};
const Offer kOffers[] = {
    {3, 43.2, 12.5, 40, 5258.3}, {9, -6.4, 100.0, 1, 0.8},   {14, 16.4, 35.0, 8, 151.2},
    {21, 25.2, 18.0, 20, 212.6}, {30, 1.2, 60.0, 2, 6.3},    {38, -2.5, 80.0, 1, 3.1},
    {47, 33.9, 8.5, 100, 1003.2}, {57, 58.6, 10.0, 60, 3364.5},
};
// clang-format on

QString suffixOf(Exchange e) {
  switch (e) {
    case Exchange::hk: return QStringLiteral(".hk");
    case Exchange::sh: return QStringLiteral(".sh");
    case Exchange::sz: return QStringLiteral(".sz");
    case Exchange::us: return QStringLiteral(".us");
  }
  return QStringLiteral(".hk");
}

Security securityOf(const Listing& k) {
  Security s;
  s.code = QString::fromUtf8(k.code);
  s.symbol = s.code + suffixOf(k.exchange);
  s.exchange = k.exchange;
  s.kind = SecurityKind::stock;
  s.nameSc = QString::fromUtf8(k.sc);
  s.nameTc = QString::fromUtf8(k.tc);
  s.nameEn = QString::fromUtf8(k.en);
  s.currency = k.exchange == Exchange::hk ? QStringLiteral("HKD") : QStringLiteral("CNY");
  s.lotSize = k.lot;
  s.decimals = k.exchange == Exchange::hk ? 3 : 2;
  s.basePrice = k.price;
  s.baseVolume = k.volume;
  return s;
}

Listing hLegOf(const PairListing& p) {
  return {p.hCode, Exchange::hk, p.sc, p.tc, p.en, p.hLot, p.hPrice, 20'000'000, p.initials};
}
Listing aLegOf(const PairListing& p) {
  return {p.aCode, p.aExchange, p.sc, p.tc, p.en, 100, p.aPrice, 30'000'000, p.initials};
}

}  // namespace

void addMarketTabListings(QList<Security>& securities, const MarketBook& book) {
  QHash<QString, qsizetype> at;
  for (qsizetype i = 0; i < securities.size(); ++i) at.insert(securities[i].symbol.toLower(), i);
  QSet<QString> underlyings;
  for (const QString& s : book.warrantUnderlyings()) underlyings.insert(s.toLower());
  const auto apply = [&](const Listing& k) {
    const Security s = securityOf(k);
    const auto it = at.constFind(s.symbol.toLower());
    if (it == at.constEnd()) {
      at.insert(s.symbol.toLower(), securities.size());
      securities << s;
      return;
    }
    // The book drew this code: the real name, and the real price level where
    // no warrant's strike was drawn from the book's price.
    Security& drawn = securities[*it];
    drawn.nameSc = s.nameSc;
    drawn.nameTc = s.nameTc;
    drawn.nameEn = s.nameEn;
    if (!underlyings.contains(s.symbol.toLower())) {
      drawn.lotSize = s.lotSize;
      drawn.basePrice = s.basePrice;
      drawn.baseVolume = s.baseVolume;
    }
  };
  for (const Listing& k : kHShares) apply(k);
  for (const Listing& k : kAShares) apply(k);
  for (const Listing& k : kNewListings) apply(k);
  for (const PairListing& p : kMorePairs) {
    apply(hLegOf(p));
    apply(aLegOf(p));
  }
}

const QHash<QString, QString>& marketTabInitials() {
  static const QHash<QString, QString> initials = [] {
    QHash<QString, QString> out;
    const auto add = [&](const auto& table) {
      for (const Listing& k : table) out.insert(QString::fromUtf8(k.code) + suffixOf(k.exchange), QString::fromLatin1(k.initials));
    };
    add(kHShares);
    add(kAShares);
    add(kNewListings);
    for (const PairListing& p : kMorePairs) {
      for (const Listing& k : {hLegOf(p), aLegOf(p)}) {
        out.insert(QString::fromUtf8(k.code) + suffixOf(k.exchange), QString::fromLatin1(k.initials));
      }
    }
    return out;
  }();
  return initials;
}

const QList<AhPair>& ahPairs() {
  static const QList<AhPair> pairs = [] {
    QList<AhPair> out;
    for (const auto& p : kPairs) out << AhPair{QString::fromLatin1(p[0]), QString::fromLatin1(p[1])};
    for (const PairListing& p : kMorePairs) {
      out << AhPair{QString::fromLatin1(p.hCode) + suffixOf(Exchange::hk), QString::fromLatin1(p.aCode) + suffixOf(p.aExchange)};
    }
    return out;
  }();
  return pairs;
}

const QStringList& connectEligible(bool southbound) {
  static const QStringList south = [] {
    QStringList out;
    for (const auto& p : kPairs) {
      if (QLatin1String(p[0]) != QLatin1String("03750.hk")) out << QString::fromLatin1(p[0]);
    }
    for (const char* s : kSouthboundLargeCaps) out << QString::fromLatin1(s);
    return out;
  }();
  static const QStringList north = [] {
    QStringList out;
    for (const auto& p : kPairs) {
      if (QLatin1String(p[1]) != QLatin1String("300750.sz")) out << QString::fromLatin1(p[1]);
    }
    for (const char* s : kNorthboundOthers) out << QString::fromLatin1(s);
    out << QStringLiteral("300750.sz");
    return out;
  }();
  return southbound ? south : north;
}

QList<NewListing> newListings(QDate hkToday) {
  QList<NewListing> out;
  for (int i = 0; i < int(std::size(kNewListings)); ++i) {
    const Offer& o = kOffers[i];
    QDate day = hkToday;
    while (!Universe::isTradingDay(day)) day = day.addDays(-1);
    for (int n = 0; n < o.daysAgo; ++n) {
      day = day.addDays(-1);
      while (!Universe::isTradingDay(day)) day = day.addDays(-1);
    }
    NewListing l;
    l.symbol = QString::fromUtf8(kNewListings[i].code) + suffixOf(kNewListings[i].exchange);
    l.listingDate = day;
    l.firstDayChangeRate = o.firstDayChangeRate;
    l.oneLotSuccRate = o.oneLotSuccRate;
    l.applyLotsFor1Lot = o.applyLotsFor1Lot;
    l.subMultiple = o.subMultiple;
    out << l;
  }
  return out;
}

namespace {

QDate tradingDaysBefore(QDate hkToday, int daysAgo) {
  QDate day = hkToday;
  while (!Universe::isTradingDay(day)) day = day.addDays(-1);
  for (int n = 0; n < daysAgo; ++n) {
    day = day.addDays(-1);
    while (!Universe::isTradingDay(day)) day = day.addDays(-1);
  }
  return day;
}

quint64 spread(quint64 x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// In [0, 1), fixed by the symbol and the salt.
double drawOf(const QString& symbol, quint64 salt) {
  return double(spread(qHash(symbol, 0) ^ (salt * 0x100000001b3ULL)) >> 11) / double(1ULL << 53);
}

// The book's plain main-board equities, one in so many, so the older
// listings spread over the whole code range: no warrant underlying, no
// index or connect name, nothing hand-written.
QStringList olderIpoSymbols(const Universe& universe) {
  QSet<QString> taken;
  for (const Listing& k : kNewListings) taken.insert(QString::fromUtf8(k.code) + suffixOf(k.exchange));
  for (const QString& s : universe.book().warrantUnderlyings()) taken.insert(s.toLower());
  for (const QString& s : universe.book().constituents(u"HSI.HK")) taken.insert(s.toLower());
  for (const QString& s : connectEligible(true)) taken.insert(s.toLower());
  QStringList candidates;
  for (const Security& s : universe.securities(Exchange::hk)) {
    const BookListing* l = universe.book().listing(s.symbol);
    if (s.kind != SecurityKind::stock || !l || l->type != u"EQTY" || l->board != u"MAIN") continue;
    if (taken.contains(s.symbol.toLower()) || wellKnownFacts().contains(s.symbol.toLower())) continue;
    candidates << s.symbol;
  }
  const int wanted = kIpoListingCount - int(std::size(kNewListings));
  QStringList out;
  const qsizetype step = std::max<qsizetype>(1, candidates.size() / wanted);
  for (qsizetype i = 0; i < candidates.size() && out.size() < wanted; i += step) out << candidates[i];
  return out;
}

// Chosen once per universe (seed and size): simulators of a process share them.
const QStringList& olderIpoSymbolsOf(const Universe& universe) {
  static QMutex lock;
  static QHash<quint64, QStringList> chosen;
  const quint64 key = universe.seed() ^ (quint64(universe.securities().size()) << 40);
  const QMutexLocker locked(&lock);
  auto it = chosen.find(key);
  if (it == chosen.end()) it = chosen.insert(key, olderIpoSymbols(universe));
  return *it;
}

}  // namespace

QList<NewListing> ipoListings(const Universe& universe, QDate hkToday) {
  QList<NewListing> out = newListings(hkToday);
  const QStringList& older = olderIpoSymbolsOf(universe);
  int daysAgo = 57;
  for (qsizetype i = 0; i < older.size(); ++i) {
    const QString& symbol = older[i];
    daysAgo += 3 + int(drawOf(symbol, 1) * 3);
    NewListing l;
    l.symbol = symbol;
    l.listingDate = tradingDaysBefore(hkToday, daysAgo);
    // Most new issues open higher; about one in four breaks its issue price.
    const double move = drawOf(symbol, 2);
    l.firstDayChangeRate = std::round((move < 0.25 ? -30.0 * (0.25 - move) / 0.25 : 160.0 * (move - 0.25) * (move - 0.25)) * 10) / 10;
    l.oneLotSuccRate = std::round((3.0 + 97.0 * drawOf(symbol, 3)) * 10) / 10;
    l.applyLotsFor1Lot = std::max(1, int(std::round(100.0 / l.oneLotSuccRate)));
    l.subMultiple = std::round(std::pow(10.0, 3.6 * drawOf(symbol, 4)) * 10) / 10;
    out << l;
  }
  return out;
}

std::optional<NewListing> ipoListing(const Universe& universe, QStringView symbol, QDate hkToday) {
  const bool known = isNewListing(symbol) || olderIpoSymbolsOf(universe).contains(symbol.toString(), Qt::CaseInsensitive);
  if (!known) return std::nullopt;
  for (const NewListing& l : ipoListings(universe, hkToday)) {
    if (symbol.compare(l.symbol, Qt::CaseInsensitive) == 0) return l;
  }
  return std::nullopt;
}

bool isNewListing(QStringView symbol) {
  for (const Listing& k : kNewListings) {
    if (symbol.compare(QString::fromUtf8(k.code) + suffixOf(k.exchange), Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

}  // namespace qorvi::sim
