// qorvi_l10n_fill: completes the message catalogues from the simplified-Chinese
// master (app/providers/l10n/l10n_data/intl_zh_CN.arb).
//
//   fill zh_HK|en_US     adds every missing key: its golden text, else (zh_HK
//                        only) a text derived from other entries, else the
//                        OpenCC conversion of the simplified text; never
//                        overwrites an entry except to mend a given text
//   derive zh_HK|en_US   rewrites the year-on-year labels (row text + suffix)
//                        and, in zh_HK, the mainland statement twins
//   review               writes the review sheet of the converted texts
//                        (<build dir>/l10n_review_zh_HK.tsv), riskiest first:
//                        1 a converted text with a simplified character of
//                        several traditional forms, 2 a key that came in with
//                        the English catalogue, 3 the rest (derived included);
//                        and the English texts that miss a glossary term
//                        (<build dir>/l10n_review_en_US_glossary.tsv)
//   chars                rewrites the list of characters that only simplified
//                        Chinese writes (tests/.../simplified_only_chars.txt)
//
// Every converted or derived entry is recorded in provenance_<locale>.json with
// the simplified text it was made from, so an edit of that text shows which
// translation went stale.
#include <opencc/MarisaDict.hpp>
#include <opencc/SimpleConverter.hpp>
#include <opencc/Lexicon.hpp>
#include <opencc/DictEntry.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }

// --- UTF-8 -----------------------------------------------------------------

std::u32string decode(const std::string& s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : 3;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += 1 + extra;
  }
  return out;
}

std::string encode(const std::u32string& s) {
  std::string out;
  for (char32_t cp : s) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

// --- rule tables -------------------------------------------------------------

// Keys a catalogue leaves to the simplified default for good.
const std::map<std::string, std::set<std::string>>& lacks() {
  static const std::map<std::string, std::set<std::string>> t = {
      {"zh_HK",
       {"fund_list_funds", "mineTab_market_toast_hk_last_bmp", "mineTab_money_amount_confirm_estimate",
        "quotes_profile_info_no_more_data", "login_tradeValidateInputHintPassword"}},
      {"en_US", {"fund_list_funds", "mineTab_market_toast_hk_last_bmp", "mineTab_money_amount_confirm_estimate"}},
  };
  return t;
}

// The statement row a year-on-year label belongs to; the tables look the value
// up under the row text followed by `finance_yoy_1`.
std::optional<std::string> yoyBase(const std::string& key) {
  if (key == "hk_non_finance_income_basicEpsYoY") return std::string("hk_non_finance_income_basicEPS");
  static const std::regex re("^((?:hk_|usa_finance_).*?)(YoY|_yoy)$");
  std::smatch m;
  if (std::regex_match(key, m, re)) return m[1].str();
  return std::nullopt;
}

// Mainland cash-flow and income rows share the text of the balance-sheet row
// with the same simplified text; this one row differs on purpose.
const std::set<std::string> kTwinExceptions = {"a_finance_income_nonOperRevenue"};

// Hong Kong character choices that s2tw does not make. Applied to converted
// texts only; golden texts are taken as they stand.
std::u32string hongKongChoices(std::u32string t) {
  static const std::map<char32_t, char32_t> plain = {
      {U'恒', U'恆'},  // 恆生
      {U'瞭', U'了'},  // 了解
      {U'暱', U'昵'},  // 昵稱
      {U'彙', U'匯'},  // 匯總
      {U'周', U'週'},  // 週K, 52週
      {U'价', U'價'},  // s2tw keeps 价 after 小 (最小价格)
  };
  // Words the converter writes otherwise than the given Hong Kong texts do.
  static const std::vector<std::pair<std::u32string, std::u32string>> words = {
      {U"儘快", U"盡快"},  // as in 請在到期日前盡快重新填寫
  };
  for (const auto& [from, to] : words) {
    for (std::size_t at = t.find(from); at != std::u32string::npos; at = t.find(from, at + to.size())) {
      t.replace(at, from.size(), to);
    }
  }
  for (std::size_t i = 0; i < t.size(); ++i) {
    auto p = plain.find(t[i]);
    if (p != plain.end()) t[i] = p->second;
    if (t[i] == U'臺') t[i] = (i > 0 && t[i - 1] == U'櫃') ? U'檯' : U'台';  // 後台, 港澳台; 櫃檯 stays
    if (t[i] == U'只' && i > 0 && t[i - 1] >= U'0' && t[i - 1] <= U'9') t[i] = U'隻';  // 20隻股票
  }
  return t;
}

// Characters OpenCC counts as simplified-only that Hong Kong texts keep.
const std::set<char32_t> kKeptSimplified = {U'秘', U'昵'};

// --- files -------------------------------------------------------------------

struct Paths {
  fs::path root = QORVI_SOURCE_DIR;
  fs::path build = QORVI_BINARY_DIR;
  fs::path opencc = QORVI_OPENCC_DATA_DIR;
  fs::path data() const { return root / "app/providers/l10n/l10n_data"; }
  fs::path arb(const std::string& l) const { return data() / ("intl_" + l + ".arb"); }
  fs::path provenance(const std::string& l) const { return data() / ("provenance_" + l + ".json"); }
  fs::path golden() const { return root / "tests/app/providers/l10n/golden_texts.json"; }
  fs::path chars() const { return root / "tests/app/providers/l10n/simplified_only_chars.txt"; }
};

Json readJson(const fs::path& p, bool mustExist = true) {
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    if (mustExist) fail("cannot read " + p.string());
    return Json::object();
  }
  return Json::parse(in);
}

void writeText(const fs::path& p, const std::string& s) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << s;
  if (!out) fail("cannot write " + p.string());
}

// A catalogue file: "@@locale" first, then the entries in ascending key order.
void writeCatalogue(const fs::path& p, const std::string& locale, const std::map<std::string, std::string>& texts) {
  Json j = Json::object();
  j["@@locale"] = locale;
  for (const auto& [k, v] : texts) j[k] = v;
  writeText(p, j.dump(2) + "\n");
}

std::map<std::string, std::string> entries(const Json& arb) {
  std::map<std::string, std::string> out;
  for (auto it = arb.begin(); it != arb.end(); ++it) {
    if (it.key().rfind('@', 0) == 0) continue;
    out[it.key()] = it.value().get<std::string>();
  }
  return out;
}

std::map<std::string, std::string> section(const Json& j, const std::string& name) {
  std::map<std::string, std::string> out;
  if (!j.contains(name)) return out;
  for (auto it = j[name].begin(); it != j[name].end(); ++it) out[it.key()] = it.value().get<std::string>();
  return out;
}

struct Golden {
  std::map<std::string, std::string> verbatim;
  std::map<std::string, std::string> reviewed;  // the reviewer's texts in place of a conversion
  std::map<std::string, std::pair<std::string, std::string>> mended;  // key -> (given, text)
};

Golden readGolden(const Paths& paths, const std::string& locale) {
  Json j = readJson(paths.golden());
  Golden g;
  g.verbatim = section(j, locale);
  if (j.contains("reviewed")) g.reviewed = section(j["reviewed"], locale);
  if (j.contains("mended") && j["mended"].contains(locale)) {
    const Json& m = j["mended"][locale];
    for (auto it = m.begin(); it != m.end(); ++it) {
      g.mended[it.key()] = {it.value().at("given").get<std::string>(), it.value().at("text").get<std::string>()};
    }
  }
  return g;
}

// --- the catalogue being completed -------------------------------------------

struct Work {
  Paths paths;
  std::string locale;
  std::map<std::string, std::string> master;
  std::set<std::string> templates;  // parameterised keys: their texts are written by hand
  std::map<std::string, std::string> texts;
  std::map<std::string, std::string> provenance;
  Golden golden;

  explicit Work(std::string loc) : locale(std::move(loc)) {
    if (!lacks().count(locale)) fail("unknown locale " + locale);
    Json cn = readJson(paths.arb("zh_CN"));
    master = entries(cn);
    for (auto it = cn.begin(); it != cn.end(); ++it) {
      if (it.key().rfind("@", 0) == 0 && it.key() != "@@locale") templates.insert(it.key().substr(1));
    }
    texts = entries(readJson(paths.arb(locale)));
    provenance = section(readJson(paths.provenance(locale), false), "entries");
    golden = readGolden(paths, locale);
    for (const auto& [k, v] : texts) {
      if (!master.count(k)) std::cerr << "warning: " << locale << " has " << k << ", which zh_CN lacks\n";
    }
  }

  bool wanted(const std::string& key) const { return master.count(key) && !lacks().at(locale).count(key); }

  std::optional<std::string> golden_text(const std::string& key) const {
    if (auto g = golden.verbatim.find(key); g != golden.verbatim.end()) return g->second;
    if (auto m = golden.mended.find(key); m != golden.mended.end()) return m->second.second;
    if (auto r = golden.reviewed.find(key); r != golden.reviewed.end()) return r->second;
    return std::nullopt;
  }

  std::optional<std::string> derived(const std::string& key) const {
    if (auto base = yoyBase(key)) {
      auto b = texts.find(*base);
      auto suffix = texts.find("finance_yoy_1");
      if (b != texts.end() && suffix != texts.end()) return b->second + suffix->second;
      return std::nullopt;
    }
    if (locale == "zh_HK" && !kTwinExceptions.count(key) &&
        (key.rfind("a_finance_cash_", 0) == 0 || key.rfind("a_finance_income_", 0) == 0)) {
      const std::string& simplified = master.at(key);
      for (const auto& [k, v] : master) {
        if (k.rfind("a_finance_balance_", 0) == 0 && v == simplified && texts.count(k)) return texts.at(k);
      }
    }
    return std::nullopt;
  }

  void save() const {
    writeCatalogue(paths.arb(locale), locale, texts);
    Json p = Json::object();
    p["@@locale"] = locale;
    p["entries"] = Json::object();
    // A text given word for word was made from nothing, so it has no source
    // to go stale against.
    for (const auto& [k, v] : provenance) {
      if (texts.count(k) && !golden_text(k)) p["entries"][k] = v;
    }
    writeText(paths.provenance(locale), p.dump(2) + "\n");
  }
};

class Converter {
public:
  explicit Converter(const Paths& p) : s2tw_((p.opencc / "s2tw.json").string()) {}
  std::string operator()(const std::string& simplified) const {
    return encode(hongKongChoices(decode(s2tw_.Convert(simplified))));
  }

private:
  opencc::SimpleConverter s2tw_;
};

// Simplified character -> its traditional forms (OpenCC's STCharacters).
std::map<char32_t, std::vector<char32_t>> traditionalForms(const Paths& p) {
  const fs::path file = p.opencc / "STCharacters.ocd2";
  FILE* fp = std::fopen(file.c_str(), "rb");
  if (!fp) fail("cannot read " + file.string());
  opencc::MarisaDictPtr dict = opencc::MarisaDict::NewFromFile(fp);
  std::fclose(fp);
  std::map<char32_t, std::vector<char32_t>> out;
  for (const auto& e : *dict->GetLexicon()) {
    std::u32string k = decode(e->Key());
    if (k.size() != 1) continue;
    for (const std::string& v : e->Values()) {
      std::u32string t = decode(v);
      if (t.size() == 1) out[k[0]].push_back(t[0]);
    }
  }
  return out;
}

int fill(const std::string& locale) {
  Work w(locale);
  // Only traditional Chinese is converted; English takes its golden and mended
  // texts here and is otherwise written by hand.
  const bool converted = locale == "zh_HK";
  std::optional<Converter> convert;
  if (converted) convert.emplace(w.paths);
  int fromGolden = 0, fromDerived = 0, fromConverted = 0, mended = 0;
  for (const auto& [key, mend] : w.golden.mended) {
    auto it = w.texts.find(key);
    if (it != w.texts.end() && it->second == mend.first) {
      it->second = mend.second;
      ++mended;
    }
  }
  // A reviewed text replaces a machine-made entry, never a written one.
  for (const auto& [key, text] : w.golden.reviewed) {
    auto it = w.texts.find(key);
    if (it != w.texts.end() && w.provenance.count(key) && it->second != text) {
      it->second = text;
      w.provenance.erase(key);
      ++mended;
    }
  }
  // Machine-made entries follow the current rules; one whose simplified text
  // changed since is left for review.
  if (converted) {
    for (auto& [key, from] : w.provenance) {
      auto it = w.texts.find(key);
      if (it == w.texts.end() || yoyBase(key) || w.derived(key)) continue;
      if (from != w.master[key]) {
        std::cerr << "stale: " << key << " was made from \"" << from << "\"\n";
        continue;
      }
      const std::string again = (*convert)(from);
      if (again != it->second) {
        it->second = again;
        ++fromConverted;
      }
    }
  }
  // Rows first, then the labels derived from them.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& [key, simplified] : w.master) {
      if (!w.wanted(key) || w.texts.count(key)) continue;
      if (w.templates.count(key)) {
        std::cerr << "warning: template " << key << " must be written by hand\n";
        continue;
      }
      if (auto g = w.golden_text(key)) {
        w.texts[key] = *g;
        ++fromGolden;
        continue;
      }
      if (!converted) continue;
      const bool relational = yoyBase(key).has_value();
      if ((pass == 0) == relational) continue;
      if (auto d = w.derived(key)) {
        w.texts[key] = *d;
        ++fromDerived;
      } else {
        w.texts[key] = (*convert)(simplified);
        ++fromConverted;
      }
      w.provenance[key] = simplified;
    }
  }
  w.save();
  std::cout << locale << ": " << fromGolden << " golden, " << fromDerived << " derived, " << fromConverted
            << " converted, " << mended << " mended or reviewed; " << w.texts.size() << " entries\n";
  return 0;
}

int derive(const std::string& locale) {
  Work w(locale);
  int changed = 0;
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& [key, simplified] : w.master) {
      if (!w.wanted(key) || w.templates.count(key) || w.golden_text(key)) continue;
      if ((pass == 0) == yoyBase(key).has_value()) continue;
      if (pass == 0 && locale != "zh_HK") continue;  // twins: traditional Chinese only
      auto d = w.derived(key);
      if (!d) continue;
      if (w.texts[key] != *d) ++changed;
      w.texts[key] = *d;
      w.provenance[key] = simplified;
    }
  }
  w.save();
  std::cout << locale << ": " << changed << " derived texts changed\n";
  return 0;
}

std::string tsvField(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else out.push_back(c);
  }
  return out;
}

int review() {
  Work w("zh_HK");
  const auto forms = traditionalForms(w.paths);
  std::set<std::string> addedWithEnglish;
  {
    std::ifstream in(w.paths.root / "tools/l10n_fill/keys_added_with_english.txt");
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line[0] != '#') addedWithEnglish.insert(line);
    }
  }
  struct Row {
    int tier;
    std::string key, simplified, text, why;
  };
  std::vector<Row> rows;
  for (const auto& [key, simplified] : w.provenance) {
    if (!w.texts.count(key)) continue;
    std::string why;
    for (char32_t c : decode(simplified)) {
      auto f = forms.find(c);
      if (f == forms.end() || f->second.size() < 2) continue;
      if (why.find(encode(std::u32string(1, c))) != std::string::npos) continue;
      if (!why.empty()) why += ' ';
      why += encode(std::u32string(1, c));
      why += ':';
      why += encode(std::u32string(f->second.begin(), f->second.end()));
    }
    const bool derivedText = w.derived(key).has_value();
    if (derivedText) why = "derived";
    const int tier = !derivedText && why.size() ? 1 : addedWithEnglish.count(key) ? 2 : 3;
    rows.push_back({tier, key, simplified, w.texts.at(key), addedWithEnglish.count(key) ? why + " (added with English)" : why});
  }
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.tier < b.tier; });
  std::ostringstream o;
  o << "tier\tkey\tzh_CN\tzh_HK\tcharacters with several traditional forms, or how it was made\n";
  for (const Row& r : rows) {
    o << r.tier << '\t' << r.key << '\t' << tsvField(r.simplified) << '\t' << tsvField(r.text) << '\t' << r.why << '\n';
  }
  const fs::path out = w.paths.build / "l10n_review_zh_HK.tsv";
  writeText(out, o.str());
  std::cout << out.string() << ": " << rows.size() << " entries\n";

  // English written by hand: the ones that leave out a term the simplified
  // text uses, in the words the given English texts established.
  static const std::vector<std::pair<std::string, std::string>> glossary = {
      {"自选", "Watchlist"}, {"快捷键", "Hot Key"},      {"持仓", "Position"}, {"撤单", "Cancel Order"},
      {"改单", "Modify Order"}, {"认购", "Subscription"}, {"融资", "Financing"}, {"每手", "lot"},
      {"同比", "yoy%"},       {"市盈率", "P/E Ratio"},
  };
  auto lower = [](std::string t) {
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return t;
  };
  // 金融资产 (financial assets) spells 融资 across two words; that is no financing.
  auto holdsTerm = [](const std::string& zh, const std::string& term) {
    for (std::size_t at = zh.find(term); at != std::string::npos; at = zh.find(term, at + 1)) {
      if (term == "融资" && at >= 3 && zh.compare(at - 3, 3, "金") == 0) continue;
      return true;
    }
    return false;
  };
  Work en("en_US");
  std::ostringstream g;
  g << "key\tzh_CN\ten_US\tterm\texpected\n";
  int missing = 0;
  for (const auto& [key, text] : en.texts) {
    if (en.golden_text(key) || en.templates.count(key) || !en.master.count(key)) continue;
    for (const auto& [zh, english] : glossary) {
      if (!holdsTerm(en.master.at(key), zh)) continue;
      if (lower(text).find(lower(english)) != std::string::npos) continue;
      g << key << '\t' << tsvField(en.master.at(key)) << '\t' << tsvField(text) << '\t' << zh << '\t' << english << '\n';
      ++missing;
    }
  }
  const fs::path glossaryOut = w.paths.build / "l10n_review_en_US_glossary.tsv";
  writeText(glossaryOut, g.str());
  std::cout << glossaryOut.string() << ": " << missing << " texts without their term\n";
  return 0;
}

int chars() {
  Paths paths;
  std::set<char32_t> only;
  for (const auto& [c, ts] : traditionalForms(paths)) {
    if (std::find(ts.begin(), ts.end(), c) == ts.end() && !kKeptSimplified.count(c)) only.insert(c);
  }
  std::string out =
      "# Characters that only simplified Chinese writes (OpenCC STCharacters, less the\n"
      "# ones Hong Kong texts keep). Written by qorvi_l10n_fill chars; one per line.\n";
  for (char32_t c : only) out += encode(std::u32string(1, c)) + "\n";
  writeText(paths.chars(), out);
  std::cout << paths.chars().string() << ": " << only.size() << " characters\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "fill") return fill(args[1]);
    if (args.size() == 2 && args[0] == "derive") return derive(args[1]);
    if (args.size() == 1 && args[0] == "review") return review();
    if (args.size() == 1 && args[0] == "chars") return chars();
    std::cerr << "usage: qorvi_l10n_fill fill zh_HK|en_US | derive zh_HK|en_US | review | chars\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "qorvi_l10n_fill: " << e.what() << "\n";
    return 1;
  }
}
