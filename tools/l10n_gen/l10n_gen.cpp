// qorvi_l10n_gen: reads the message catalogues (ARB files: JSON objects of
// message key -> text, the master catalogue carrying "@key" placeholder
// descriptions) and writes
//   l10n_msg.h        the message ids, one per key, in ascending key order
//   l10n.h            class L10n: one accessor per key
//   l10n_tables.cpp   key names and the argument lists of parameterised keys
//   intl/messages_<locale>.cpp  one catalogue table per ARB file
// Usage: qorvi_l10n_gen <out dir> <master.arb> [other.arb ...]
// The first file is the master (simplified Chinese): it must name every key,
// with a non-empty text, and its texts are the accessors' defaults.
// The build fails, naming the file and key, on a text that shows its own key
// (first letter in either case), a brace in a plain text, or a translated
// template whose placeholders, counted with repeats, differ from the master's:
// a dropped {price} would silently drop the value from the screen.
// Keys the other catalogues lack for good, so that the simplified default
// shows: zh_HK fund_list_funds, mineTab_market_toast_hk_last_bmp,
// mineTab_money_amount_confirm_estimate, quotes_profile_info_no_more_data and
// login_tradeValidateInputHintPassword; en_US the first three.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

struct Placeholder {
  std::string name;
  std::string type;  // String, int, double, Object
};

struct Piece {
  std::u16string text;
  int arg = -1;  // index of the argument, or -1 for literal text
};

struct Message {
  std::string key;
  std::u16string text;       // plain messages
  std::vector<Piece> pieces;  // parameterised messages
  bool parameterised = false;
};

struct Catalogue {
  std::string locale;
  std::vector<Message> messages;  // ascending key order
};

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }

std::u16string toUtf16(const std::string& s, const std::string& where) {
  std::u16string out;
  for (std::size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    char32_t cp = 0;
    int extra = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else {
      fail("invalid UTF-8 in " + where);
    }
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= s.size()) fail("truncated UTF-8 in " + where);
      auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) fail("invalid UTF-8 in " + where);
      cp = (cp << 6) | (d & 0x3F);
    }
    i += 1 + extra;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

bool validKey(const std::string& k) {
  if (k.empty() || !(std::isalpha(static_cast<unsigned char>(k[0])))) return false;
  return std::all_of(k.begin(), k.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Keys that cannot name a C++ member get a trailing underscore.
const std::set<std::string>& reservedWords() {
  static const std::set<std::string> words = {
      "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch",
      "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const", "consteval", "constexpr",
      "constinit", "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype", "default", "delete",
      "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for",
      "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
      "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register", "reinterpret_cast",
      "requires", "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct",
      "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid", "typename",
      "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq",
      // members of L10n itself
      "of", "maybeOf", "load", "text", "format", "msgFor", "keyOf"};
  return words;
}

// A text equal to its key, but for the case of the first letter.
bool showsKey(const std::u16string& text, const std::string& key) {
  if (text.size() != key.size() || key.empty()) return false;
  for (std::size_t i = 0; i < key.size(); ++i) {
    char16_t a = text[i];
    char16_t b = static_cast<unsigned char>(key[i]);
    if (i == 0 && a < 0x80 && b < 0x80) {
      a = static_cast<char16_t>(std::tolower(static_cast<int>(a)));
      b = static_cast<char16_t>(std::tolower(static_cast<int>(b)));
    }
    if (a != b) return false;
  }
  return true;
}

std::string ident(const std::string& key) { return reservedWords().count(key) ? key + "_" : key; }

std::vector<Piece> parseTemplate(const std::u16string& t, const std::vector<Placeholder>& ps, const std::string& where) {
  std::vector<Piece> out;
  std::u16string lit;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == u'{') {
      std::size_t close = t.find(u'}', i);
      if (close == std::u16string::npos) fail("unclosed { in " + where);
      std::u16string name16 = t.substr(i + 1, close - i - 1);
      std::string name(name16.begin(), name16.end());
      auto it = std::find_if(ps.begin(), ps.end(), [&](const Placeholder& p) { return p.name == name; });
      if (it == ps.end()) fail("unknown placeholder {" + name + "} in " + where);
      if (!lit.empty()) out.push_back({lit, -1});
      lit.clear();
      out.push_back({{}, static_cast<int>(it - ps.begin())});
      i = close;
    } else {
      lit.push_back(t[i]);
    }
  }
  if (!lit.empty()) out.push_back({lit, -1});
  return out;
}

Json readJson(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) fail("cannot read " + p.string());
  try {
    return Json::parse(in);
  } catch (const std::exception& e) {
    fail(p.string() + ": " + e.what());
  }
}

using Placeholders = std::map<std::string, std::vector<Placeholder>>;

Catalogue readCatalogue(const fs::path& p, Placeholders* master) {
  Json j = readJson(p);
  if (!j.is_object()) fail(p.string() + ": not an object");
  Catalogue c;
  if (!j.contains("@@locale") || !j["@@locale"].is_string()) fail(p.string() + ": no @@locale");
  c.locale = j["@@locale"].get<std::string>();
  std::string previous;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (key.rfind('@', 0) == 0) {
      if (key == "@@locale") continue;
      if (!master) continue;  // only the master describes placeholders
      std::string of = key.substr(1);
      std::vector<Placeholder> ps;
      const Json& meta = it.value();
      if (meta.contains("placeholders")) {
        for (auto ph = meta["placeholders"].begin(); ph != meta["placeholders"].end(); ++ph) {
          std::string type = ph.value().value("type", "Object");
          if (type != "String" && type != "int" && type != "double" && type != "Object") {
            fail(p.string() + ": " + key + ": unknown placeholder type " + type);
          }
          ps.push_back({ph.key(), type});
        }
      }
      (*master)[of] = ps;
      continue;
    }
    if (!validKey(key)) fail(p.string() + ": bad key '" + key + "'");
    if (!previous.empty() && !(previous < key)) fail(p.string() + ": keys out of order at '" + key + "'");
    previous = key;
    if (!it.value().is_string()) fail(p.string() + ": " + key + ": not a text");
    Message m;
    m.key = key;
    m.text = toUtf16(it.value().get<std::string>(), p.string() + ":" + key);
    c.messages.push_back(std::move(m));
  }
  return c;
}

std::string cxxString(const std::u16string& s) {
  std::string out = "u\"";
  for (char16_t ch : s) {
    if (ch == u'"') out += "\\\"";
    else if (ch == u'\\') out += "\\\\";
    else if (ch == u'\n') out += "\\n";
    else if (ch == u'\t') out += "\\t";
    else if (ch == u'\r') out += "\\r";
    else if (ch >= 0x20 && ch < 0x7F) out += static_cast<char>(ch);
    else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(ch));
      out += buf;
    }
  }
  out += "\"";
  return out;
}

void writeIfChanged(const fs::path& p, const std::string& content) {
  {
    std::ifstream in(p, std::ios::binary);
    if (in) {
      std::stringstream ss;
      ss << in.rdbuf();
      if (ss.str() == content) return;
    }
  }
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << content;
  if (!out) fail("cannot write " + p.string());
}

std::string cxxType(const std::string& t) {
  if (t == "String") return "const QString&";
  if (t == "int") return "qint64";
  if (t == "double") return "double";
  return "const MsgArg&";
}

std::string localeSymbol(const std::string& locale) {
  std::string s;
  for (char c : locale) s += (c == '-' ? '_' : c);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc < 3) fail("usage: qorvi_l10n_gen <out dir> <master.arb> [other.arb ...]");
    fs::path outDir = argv[1];
    Placeholders params;
    Catalogue master = readCatalogue(argv[2], &params);
    std::vector<Catalogue> others;
    for (int i = 3; i < argc; ++i) others.push_back(readCatalogue(argv[i], nullptr));

    std::map<std::string, std::size_t> idOf;
    for (std::size_t i = 0; i < master.messages.size(); ++i) {
      Message& m = master.messages[i];
      idOf[m.key] = i;
      if (m.text.empty()) fail("master: " + m.key + " has an empty text");
    }
    for (const auto& [k, ps] : params) {
      if (!idOf.count(k)) fail("master: placeholders for unknown key " + k);
    }
    // Placeholder indices of each template, sorted: the multiset a translation must match.
    auto argsOf = [](const Message& m) {
      std::vector<int> args;
      for (const Piece& pc : m.pieces) {
        if (pc.arg >= 0) args.push_back(pc.arg);
      }
      std::sort(args.begin(), args.end());
      return args;
    };
    auto argNames = [&](const std::string& key, const std::vector<int>& args) {
      std::string out;
      for (int a : args) out += "{" + params.at(key)[static_cast<std::size_t>(a)].name + "}";
      return out.empty() ? std::string("none") : out;
    };
    std::map<std::string, std::vector<int>> masterArgs;
    auto prepare = [&](Catalogue& c, bool isMaster) {
      for (Message& m : c.messages) {
        if (!idOf.count(m.key)) fail(c.locale + ": key " + m.key + " is not in the master catalogue");
        if (showsKey(m.text, m.key)) fail(c.locale + ": " + m.key + " shows its key");
        auto p = params.find(m.key);
        if (p != params.end()) {
          m.parameterised = true;
          m.pieces = parseTemplate(m.text, p->second, c.locale + ":" + m.key);
          if (isMaster) {
            masterArgs[m.key] = argsOf(m);
          } else if (argsOf(m) != masterArgs.at(m.key)) {
            fail(c.locale + ": " + m.key + " has placeholders " + argNames(m.key, argsOf(m)) + ", the master " +
                 argNames(m.key, masterArgs.at(m.key)));
          }
        } else if (m.text.empty()) {
          fail(c.locale + ": " + m.key + " has an empty text");
        } else if (m.text.find_first_of(u"{}") != std::u16string::npos) {
          fail(c.locale + ": " + m.key + " has a brace in a plain text");
        }
      }
    };
    prepare(master, true);
    for (Catalogue& c : others) prepare(c, false);

    const std::size_t n = master.messages.size();
    // --- l10n_msg.h
    {
      std::ostringstream o;
      o << "// Generated by qorvi_l10n_gen from the message catalogues; do not edit.\n"
           "#pragma once\n\n#include <cstddef>\n#include <cstdint>\n\nnamespace qorvi::l10n {\n\n"
           "// One id per message key, in ascending key order. A key that is a C++\n"
           "// keyword is spelt with a trailing underscore (export -> export_).\n"
           "enum class Msg : std::uint16_t {\n";
      for (const Message& m : master.messages) o << "  " << ident(m.key) << ",\n";
      o << "};\n\ninline constexpr std::size_t kMsgCount = " << n << ";\n\n}  // namespace qorvi::l10n\n";
      writeIfChanged(outDir / "l10n_msg.h", o.str());
    }
    // --- l10n.h
    {
      std::ostringstream o;
      o << "// Generated by qorvi_l10n_gen from the message catalogues; do not edit.\n"
           "// L10n: one accessor per message key, answering the text of the key in the\n"
           "// engine's current locale, or its simplified-Chinese default. Plain accessors\n"
           "// return a reference into a table built once per engine (no allocation);\n"
           "// parameterised ones build their text. A key that is a C++ keyword is spelt\n"
           "// with a trailing underscore: export -> export_().\n"
           "#pragma once\n\n#include \"app/providers/l10n/intl/intl.h\"\n\n"
           "// One plain accessor: a reference into this engine's current table.\n"
           "#define QORVI_L10N_TEXT(id) \\\n"
           "  [[nodiscard]] const QString& id() const noexcept { return Intl::plainText(Msg::id); }\n\n"
           "#include <QString>\n#include <optional>\n\nclass QLocale;\nclass QWidget;\n\n"
           "namespace qorvi::l10n {\n\nclass L10n final {\npublic:\n"
           "  // Any instance answers the same texts: they depend only on the engine's locale.\n"
           "  static L10n of(const QWidget* context);\n"
           "  static std::optional<L10n> maybeOf(const QWidget* context);\n"
           "  // Makes the catalogue of `locale` current for this engine (language, script, country).\n"
           "  static L10n load(const QLocale& locale);\n"
           "  static L10n load(const QString& localeName);\n\n"
           "  [[nodiscard]] static const QString& text(Msg id) noexcept { return Intl::plainText(id); }\n"
           "  [[nodiscard]] static QString format(Msg id, std::initializer_list<MsgArg> args) {\n"
           "    return Intl::instance().message(id, args);\n  }\n\n";
      for (const Message& m : master.messages) {
        auto p = params.find(m.key);
        std::string id = ident(m.key);
        if (p == params.end()) {
          o << "  QORVI_L10N_TEXT(" << id << ")\n";
        } else {
          o << "  [[nodiscard]] QString " << id << "(";
          for (std::size_t i = 0; i < p->second.size(); ++i) {
            o << (i ? ", " : "") << cxxType(p->second[i].type) << " " << p->second[i].name;
          }
          o << ") const { return Intl::instance().message(Msg::" << id << ", {";
          for (std::size_t i = 0; i < p->second.size(); ++i) o << (i ? ", " : "") << "MsgArg(" << p->second[i].name << ")";
          o << "}); }\n";
        }
      }
      o << "};\n\n}  // namespace qorvi::l10n\n\n#undef QORVI_L10N_TEXT\n";
      writeIfChanged(outDir / "l10n.h", o.str());
    }
    // --- l10n_tables.cpp: key names and argument counts
    {
      std::ostringstream o;
      o << "// Generated by qorvi_l10n_gen from the message catalogues; do not edit.\n"
           "#include \"app/providers/l10n/intl/catalogue_data.h\"\n\nnamespace qorvi::l10n::gen {\n\n"
           "const char* const kKeys[kMsgCount] = {\n";
      for (const Message& m : master.messages) o << "    \"" << m.key << "\",\n";
      o << "};\n\nconst std::uint8_t kArgCounts[kMsgCount] = {\n";
      for (const Message& m : master.messages) {
        auto p = params.find(m.key);
        o << "    " << (p == params.end() ? 0 : p->second.size()) << ",\n";
      }
      o << "};\n\n}  // namespace qorvi::l10n::gen\n";
      writeIfChanged(outDir / "l10n_tables.cpp", o.str());
    }
    // --- one catalogue table per locale
    std::vector<Catalogue*> all{&master};
    for (Catalogue& c : others) all.push_back(&c);
    for (Catalogue* c : all) {
      std::ostringstream o;
      std::string sym = localeSymbol(c->locale);
      o << "// Generated by qorvi_l10n_gen from intl_" << c->locale << ".arb; do not edit.\n"
           "#include \"app/providers/l10n/intl/catalogue_data.h\"\n\nnamespace qorvi::l10n::gen {\nnamespace {\n\n";
      o << "const std::uint16_t kIds[] = {";
      for (std::size_t i = 0; i < c->messages.size(); ++i) o << (i % 16 ? " " : "\n    ") << idOf[c->messages[i].key] << ",";
      o << "\n};\n\nconst TextRef kTexts[] = {\n";
      std::vector<Piece> pieces;
      for (const Message& m : c->messages) {
        if (m.parameterised) {
          o << "    {nullptr, " << pieces.size() << ", " << m.pieces.size() << "},  // " << m.key << "\n";
          for (const Piece& pc : m.pieces) pieces.push_back(pc);
        } else {
          o << "    {" << cxxString(m.text) << ", " << m.text.size() << ", 0},\n";
        }
      }
      o << "};\n\nconst PieceRef kPieces[] = {\n";
      if (pieces.empty()) o << "    {nullptr, 0, -1},\n";
      for (const Piece& pc : pieces) {
        if (pc.arg >= 0) o << "    {nullptr, 0, " << pc.arg << "},\n";
        else o << "    {" << cxxString(pc.text) << ", " << pc.text.size() << ", -1},\n";
      }
      o << "};\n\n}  // namespace\n\nextern const CatalogueData kCatalogue_" << sym << ";\nconst CatalogueData kCatalogue_" << sym
        << " = {\"" << c->locale << "\", " << c->messages.size() << ", kIds, kTexts, kPieces};\n\n}  // namespace qorvi::l10n::gen\n";
      writeIfChanged(outDir / "intl" / ("messages_" + sym + ".cpp"), o.str());
    }
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "qorvi_l10n_gen: " << e.what() << "\n";
    return 1;
  }
}
