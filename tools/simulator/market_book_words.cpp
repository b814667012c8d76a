#include "simulator/market_book_words.h"

namespace qorvi::sim::book_words {

namespace {

const Word kHeads[] = {
    {"鸿远", "鴻遠", "hong yuan", "Hongyuan"}, {"华信", "華信", "hua xin", "Huaxin"},
    {"瑞丰", "瑞豐", "rui feng", "Ruifeng"},   {"金桥", "金橋", "jin qiao", "Jinqiao"},
    {"天盛", "天盛", "tian sheng", "Tiansheng"}, {"博源", "博源", "bo yuan", "Boyuan"},
    {"恒达", "恆達", "heng da", "Hengda"},     {"嘉润", "嘉潤", "jia run", "Jiarun"},
    {"宏图", "宏圖", "hong tu", "Hongtu"},     {"新纪", "新紀", "xin ji", "Xinji"},
    {"东岳", "東嶽", "dong yue", "Dongyue"},   {"南星", "南星", "nan xing", "Nanxing"},
    {"北泽", "北澤", "bei ze", "Beize"},       {"西岭", "西嶺", "xi ling", "Xiling"},
    {"海川", "海川", "hai chuan", "Haichuan"}, {"山河", "山河", "shan he", "Shanhe"},
    {"云帆", "雲帆", "yun fan", "Yunfan"},     {"星耀", "星耀", "xing yao", "Xingyao"},
    {"明道", "明道", "ming dao", "Mingdao"},   {"德福", "德福", "de fu", "Defu"},
    {"安和", "安和", "an he", "Anhe"},         {"富源", "富源", "fu yuan", "Fuyuan"},
    {"泰丰", "泰豐", "tai feng", "Taifeng"},   {"永兴", "永興", "yong xing", "Yongxing"},
    {"隆盛", "隆盛", "long sheng", "Longsheng"}, {"广润", "廣潤", "guang run", "Guangrun"},
    {"裕华", "裕華", "yu hua", "Yuhua"},       {"兴和", "興和", "xing he", "Xinghe"},
    {"启明", "啟明", "qi ming", "Qiming"},     {"创源", "創源", "chuang yuan", "Chuangyuan"},
    {"锦程", "錦程", "jin cheng", "Jincheng"}, {"翔宇", "翔宇", "xiang yu", "Xiangyu"},
    {"凯旋", "凱旋", "kai xuan", "Kaixuan"},   {"昊天", "昊天", "hao tian", "Haotian"},
    {"思源", "思源", "si yuan", "Siyuan"},     {"卓越", "卓越", "zhuo yue", "Zhuoyue"},
    {"立达", "立達", "li da", "Lida"},         {"鼎新", "鼎新", "ding xin", "Dingxin"},
    {"众诚", "眾誠", "zhong cheng", "Zhongcheng"}, {"远航", "遠航", "yuan hang", "Yuanhang"},
    {"青松", "青松", "qing song", "Qingsong"}, {"蓝海", "藍海", "lan hai", "Lanhai"},
    {"紫宸", "紫宸", "zi chen", "Zichen"},     {"银帆", "銀帆", "yin fan", "Yinfan"},
    {"和润", "和潤", "he run", "Herun"},       {"通达", "通達", "tong da", "Tongda"},
    {"万邦", "萬邦", "wan bang", "Wanbang"},   {"天宇", "天宇", "tian yu", "Tianyu"},
    {"宝丰", "寶豐", "bao feng", "Baofeng"},   {"润泽", "潤澤", "run ze", "Runze"},
    {"晨曦", "晨曦", "chen xi", "Chenxi"},     {"朗星", "朗星", "lang xing", "Langxing"},
    {"浩宇", "浩宇", "hao yu", "Haoyu"},       {"峰汇", "峰匯", "feng hui", "Fenghui"},
    {"泓景", "泓景", "hong jing", "Hongjing"}, {"瀚森", "瀚森", "han sen", "Hansen"},
    {"骏丰", "駿豐", "jun feng", "Junfeng"},   {"弘毅", "弘毅", "hong yi", "Hongyi"},
    {"晟源", "晟源", "sheng yuan", "Shengyuan"}, {"桐林", "桐林", "tong lin", "Tonglin"},
    {"雅瑞", "雅瑞", "ya rui", "Yarui"},       {"钧安", "鈞安", "jun an", "Jun'an"},
    {"昇平", "昇平", "sheng ping", "Shengping"}, {"溢彩", "溢彩", "yi cai", "Yicai"},
};

const Word kTrades[] = {
    {"科技", "科技", "ke ji", "Technology"},     {"控股", "控股", "kong gu", "Holdings"},
    {"集团", "集團", "ji tuan", "Group"},        {"能源", "能源", "neng yuan", "Energy"},
    {"医药", "醫藥", "yi yao", "Pharma"},        {"生物", "生物", "sheng wu", "Biotech"},
    {"地产", "地產", "di chan", "Property"},     {"置业", "置業", "zhi ye", "Land"},
    {"物流", "物流", "wu liu", "Logistics"},     {"电子", "電子", "dian zi", "Electronics"},
    {"材料", "材料", "cai liao", "Materials"},   {"食品", "食品", "shi pin", "Foods"},
    {"教育", "教育", "jiao yu", "Education"},    {"传媒", "傳媒", "chuan mei", "Media"},
    {"汽车", "汽車", "qi che", "Auto"},          {"环保", "環保", "huan bao", "Environmental"},
    {"电力", "電力", "dian li", "Power"},        {"矿业", "礦業", "kuang ye", "Mining"},
    {"化工", "化工", "hua gong", "Chemical"},    {"建设", "建設", "jian she", "Construction"},
    {"通讯", "通訊", "tong xun", "Telecom"},     {"软件", "軟件", "ruan jian", "Software"},
    {"网络", "網絡", "wang luo", "Network"},     {"金融", "金融", "jin rong", "Financial"},
    {"保险", "保險", "bao xian", "Insurance"},   {"证券", "證券", "zheng quan", "Securities"},
    {"投资", "投資", "tou zi", "Investment"},    {"资本", "資本", "zi ben", "Capital"},
    {"酒店", "酒店", "jiu dian", "Hotels"},      {"航运", "航運", "hang yun", "Shipping"},
    {"纺织", "紡織", "fang zhi", "Textiles"},    {"机械", "機械", "ji xie", "Machinery"},
    {"智能", "智能", "zhi neng", "Intelligent"}, {"新能", "新能", "xin neng", "New Energy"},
    {"健康", "健康", "jian kang", "Health"},     {"农业", "農業", "nong ye", "Agriculture"},
    {"零售", "零售", "ling shou", "Retail"},     {"制药", "製藥", "zhi yao", "Pharmaceutical"},
    {"光电", "光電", "guang dian", "Optoelectronics"}, {"半导体", "半導體", "ban dao ti", "Semiconductor"},
};

const Word kThemes[] = {
    {"芯片", "芯片", "xin pian", "Chips"},       {"云端", "雲端", "yun duan", "Cloud"},
    {"数据", "數據", "shu ju", "Data"},          {"算力", "算力", "suan li", "Computing"},
    {"储能", "儲能", "chu neng", "Storage"},     {"氢能", "氫能", "qing neng", "Hydrogen"},
    {"光伏", "光伏", "guang fu", "Solar"},       {"风电", "風電", "feng dian", "Wind"},
    {"锂电", "鋰電", "li dian", "Lithium"},      {"电池", "電池", "dian chi", "Battery"},
    {"机器", "機器", "ji qi", "Robotics"},       {"无人", "無人", "wu ren", "Drones"},
    {"低空", "低空", "di kong", "Low-altitude"}, {"卫星", "衛星", "wei xing", "Satellite"},
    {"航天", "航天", "hang tian", "Aerospace"},  {"军工", "軍工", "jun gong", "Defence"},
    {"基建", "基建", "ji jian", "Infrastructure"}, {"水务", "水務", "shui wu", "Water"},
    {"燃气", "燃氣", "ran qi", "Gas"},           {"黄金", "黃金", "huang jin", "Gold"},
    {"稀土", "稀土", "xi tu", "Rare Earth"},     {"有色", "有色", "you se", "Nonferrous"},
    {"养殖", "養殖", "yang zhi", "Livestock"},   {"种业", "種業", "zhong ye", "Seeds"},
    {"白酒", "白酒", "bai jiu", "Liquor"},       {"乳业", "乳業", "ru ye", "Dairy"},
    {"游戏", "遊戲", "you xi", "Gaming"},        {"影视", "影視", "ying shi", "Film"},
    {"体育", "體育", "ti yu", "Sports"},         {"旅游", "旅遊", "lv you", "Travel"},
    {"免税", "免稅", "mian shui", "Duty-free"},  {"跨境", "跨境", "kua jing", "Cross-border"},
    {"电商", "電商", "dian shang", "E-commerce"}, {"直播", "直播", "zhi bo", "Live Streaming"},
    {"支付", "支付", "zhi fu", "Payments"},      {"数字", "數字", "shu zi", "Digital"},
    {"区块", "區塊", "qu kuai", "Blockchain"},   {"量子", "量子", "liang zi", "Quantum"},
    {"基因", "基因", "ji yin", "Genomics"},      {"疫苗", "疫苗", "yi miao", "Vaccines"},
    {"医美", "醫美", "yi mei", "Aesthetics"},    {"中药", "中藥", "zhong yao", "TCM"},
    {"器械", "器械", "qi xie", "Devices"},       {"养老", "養老", "yang lao", "Elderly Care"},
    {"托育", "托育", "tuo yu", "Childcare"},     {"物业", "物業", "wu ye", "Property Services"},
    {"港口", "港口", "gang kou", "Ports"},       {"航空", "航空", "hang kong", "Airlines"},
    {"铁路", "鐵路", "tie lu", "Railways"},      {"冷链", "冷鏈", "leng lian", "Cold Chain"},
};

const Word kIndustryTails[] = {
    {"", "", "", ""}, {"服务", "服務", "fu wu", "Services"}, {"设备", "設備", "she bei", "Equipment"}};
const Word kConceptTails[] = {{"概念", "概念", "gai nian", "Concept"},
                              {"主题", "主題", "zhu ti", "Theme"},
                              {"产业", "產業", "chan ye", "Industry"}};

const Word kAreas[] = {
    {"香港", "香港", "xiang gang", "Hong Kong"}, {"中华", "中華", "zhong hua", "China"},
    {"美国", "美國", "mei guo", "US"},           {"亚太", "亞太", "ya tai", "Asia Pacific"},
    {"欧洲", "歐洲", "ou zhou", "Europe"},       {"日本", "日本", "ri ben", "Japan"},
    {"全球", "全球", "quan qiu", "Global"},      {"新兴", "新興", "xin xing", "Emerging"},
    {"韩国", "韓國", "han guo", "Korea"},        {"台湾", "台灣", "tai wan", "Taiwan"},
    {"印度", "印度", "yin du", "India"},         {"东盟", "東盟", "dong meng", "ASEAN"},
};

const Word kDirections[] = {
    {"宽基", "寬基", "kuan ji", "Broad Market"}, {"科技", "科技", "ke ji", "Technology"},
    {"债券", "債券", "zhai quan", "Bond"},       {"商品", "商品", "shang pin", "Commodity"},
    {"货币", "貨幣", "huo bi", "Money Market"},  {"红利", "紅利", "hong li", "Dividend"},
    {"消费", "消費", "xiao fei", "Consumer"},    {"医疗", "醫療", "yi liao", "Healthcare"},
};

const Word kWarrantIssuers[] = {
    {"东汇", "東匯", "dong hui", "DH"}, {"西岸", "西岸", "xi an", "XA"},   {"北洋", "北洋", "bei yang", "BY"},
    {"南溪", "南溪", "nan xi", "NX"},   {"金禾", "金禾", "jin he", "JH"},  {"银桥", "銀橋", "yin qiao", "YQ"},
    {"宏达", "宏達", "hong da", "HD"},  {"汇川", "匯川", "hui chuan", "HC"}, {"瑞麟", "瑞麟", "rui lin", "RL"},
    {"凯信", "凱信", "kai xin", "KX"},  {"德汇", "德匯", "de hui", "DU"},  {"泰信", "泰信", "tai xin", "TX"},
    {"丰和", "豐和", "feng he", "FH"},  {"盛安", "盛安", "sheng an", "SA"}, {"信诚", "信誠", "xin cheng", "XC"},
    {"嘉信", "嘉信", "jia xin", "JX"},  {"华禹", "華禹", "hua yu", "HY"},  {"辉盛", "輝盛", "hui sheng", "HS"},
    {"融汇", "融匯", "rong hui", "RH"}, {"汇德", "匯德", "hui de", "HE"},
};

const Word kWarrantKinds[] = {{"购", "購", "gou", "C"}, {"沽", "沽", "gu", "P"}, {"牛", "牛", "niu", "R"},
                              {"熊", "熊", "xiong", "B"}, {"界", "界", "jie", "I"}};

}  // namespace

std::span<const Word> heads() { return kHeads; }
std::span<const Word> trades() { return kTrades; }
std::span<const Word> themes() { return kThemes; }
std::span<const Word> industryTails() { return kIndustryTails; }
std::span<const Word> conceptTails() { return kConceptTails; }
std::span<const Word> areas() { return kAreas; }
std::span<const Word> directions() { return kDirections; }
std::span<const Word> warrantIssuers() { return kWarrantIssuers; }
std::span<const Word> warrantKinds() { return kWarrantKinds; }

}  // namespace qorvi::sim::book_words
