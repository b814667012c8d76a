// The "asset_names" share as text: written as json::dump writes the map,
// read as json::parse and the map's reader read it, kept until the names
// change, and a broken share changes nothing.
#include "app/core/window/change_notifier_w_method.h"
#include "app/providers/l10n/asset_name_provider.h"
#include "app/providers/l10n/asset_name_share_text.h"
#include "app/providers/l10n/asset_name_sharing.h"
#include "async/blocking_wait.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace qorvi;
using namespace qorvi::l10n;
using dynamic_i18n::LayerMap;
using dynamic_i18n::MultiLanguageModel;

namespace {

// Names no plain writer gets right by accident: every control character,
// quotes and backslashes, DEL, CJK, a character outside the BMP, lone
// surrogates at the start, middle and end, absent fields and a stored value
// that is no entry.
LayerMap awkwardLayer() {
  QString controls;
  for (char16_t c = 0; c < 0x20; ++c) controls += QChar(c);
  const QString loneHigh = QString(QChar(0xD83D));
  const QString loneLow = QString(QChar(0xDE00));
  LayerMap layer;
  layer[u"00700.hk"_qs] = MultiLanguageModel{u"00700.hk"_qs, u"腾讯控股"_qs, u"騰訊控股"_qs, u"1"_qs, u"TENCENT"_qs};
  layer[u"ctl"_qs] = MultiLanguageModel{controls, u"q\"b\\s/"_qs, u"del\x7f"_qs, QString(), u"😀 smile"_qs};
  layer[u"lone"_qs] = MultiLanguageModel{loneHigh, loneLow + u"x"_qs, u"a"_qs + loneHigh, u"a"_qs + loneLow + u"b"_qs, {}};
  layer[u"\"key\\\n"_qs] = MultiLanguageModel{std::nullopt, std::nullopt, u"名"_qs, std::nullopt, u""_qs};
  layer[u"gone"_qs] = std::nullopt;
  layer[u"中文代码"_qs] = MultiLanguageModel::tombstone(u"中文代码"_qs);
  return layer;
}

// The tree the share was written from before it had a text of its own.
Json layerTree(const LayerMap& layer) {
  Json out = Json::object();
  for (const auto& [code, entry] : layer) out[code.toStdString()] = entry ? entry->toJson() : Json();
  return out;
}

// What a provider holds, as its share says it.
std::string heldBy(const AssetNameProvider& p) { return p.formSharedText(); }

}  // namespace

TEST(AssetNameShareText, WritesTheBytesOfTheMapsDump) {
  const LayerMap awkward = awkwardLayer();
  const LayerMap empty;
  struct Case {
    const LayerMap* temp;
    const LayerMap* persistence;
  };
  for (const Case& c : {Case{&awkward, &awkward}, Case{nullptr, &awkward}, Case{&awkward, nullptr},
                        Case{&empty, &awkward}, Case{nullptr, nullptr}}) {
    Json tree = Json::object();
    if (c.temp) tree["temp_layer"] = layerTree(*c.temp);
    if (c.persistence) tree["persistence_layer"] = layerTree(*c.persistence);
    EXPECT_EQ(writeAssetNameShare(c.temp, c.persistence), json::dump(tree));
  }
  // And as a provider shares it, against its map.
  AssetNameProvider p;
  p.onDataShared(Json{{"persistence_layer", layerTree(awkward)}});
  EXPECT_EQ(p.sharedText(), json::dump(p.sharedData()));
}

// Every share reads into the layers the map road gives: json::parse, then
// the layers from the tree (MultiLanguageModel::fromJson per entry).
TEST(AssetNameShareText, ReadsWhatTheMapRoadReads) {
  const std::string awkward = json::dump(Json{{"temp_layer", layerTree(awkwardLayer())}});
  const std::vector<std::string> shares = {
      awkward,
      R"({"persistence_layer":{"00700.hk":{"code":"00700.HK","hans":"腾讯","hant":"騰訊","type":"1","us":"T"}}})",
      // Escapes take the general parser's road.
      R"({"persistence_layer":{"a\u00e9":{"code":"X\tY","hans":"\u817e\"","us":"\ud83d\ude00"}}})",
      // Fields of every kind, unknown fields, fields missing.
      R"({"temp_layer":{"n":{"code":7,"hans":-3,"hant":1.5,"type":true,"us":null,"x":{"code":"no"}}, "m":{}}})",
      R"({"temp_layer":{"big":{"code":18446744073709551615,"hans":123456789012345678901,"hant":1e300,"type":-0,"us":2.50}}})",
      R"({"temp_layer":{"nest":{"hans":{"a":[1,2,{"b":"c"}]},"hant":[],"us":[{"code":"x"}]}}})",
      // Repeats: a layer, a code and a field given twice take the later value.
      R"({"temp_layer":{"a":{"hans":"one"}},"temp_layer":{"b":{"hans":"two","hans":"three"},"b":{"us":"four"}}})",
      R"({"persistence_layer":{"a":{"us":{"x":1},"us":"later"}, "c":{"us":"x"}, "c":5}})",
      // Entries and layers that are no maps.
      R"({"temp_layer":{"a":5,"b":"text","c":null,"d":[{"us":"x"}],"e":false},"persistence_layer":[1,2]})",
      R"({"temp_layer":"none","persistence_layer":null})",
      // Other keys are skipped whatever they hold.
      R"({"other":{"temp_layer":{"a":{"us":"inner"}}},"persistence_layer":{"z":{"us":"Z"}},"more":[[[{}]]]})",
      R"({})",
      R"(  { "temp_layer" : { "a" : { "us" : "spaced" } } }  )",
      // As deep as json::parse allows, in a key nobody reads.
      "{\"deep\":" + std::string(511, '[') + std::string(511, ']') + ",\"temp_layer\":{}}",
  };
  for (const std::string& text : shares) {
    AssetNameProvider byMap;
    const std::optional<Json> tree = json::parse(text);
    ASSERT_TRUE(tree && tree->is_object()) << text;
    byMap.onDataShared(*tree);
    AssetNameProvider byText;
    QString error;
    ASSERT_TRUE(byText.onDataSharedText(text, &error)) << text << ": " << error.toStdString();
    EXPECT_EQ(heldBy(byText), heldBy(byMap)) << text;
    for (const char* code : {"00700.hk", "a", "b", "n", "nest", "z", "c"}) {
      for (const char* locale : {"zh_CN", "zh_HK", "en_US"}) {
        EXPECT_EQ(byText.displayName(QString::fromLatin1(code), QString::fromLatin1(locale)),
                  byMap.displayName(QString::fromLatin1(code), QString::fromLatin1(locale)))
            << text << " " << code << " " << locale;
      }
    }
  }
}

// A broken share is refused with its reason and the names stay as they were;
// the window method logs it and answers as before.
TEST(AssetNameShareText, ABrokenShareSaysWhyAndLosesNothing) {
  AssetNameProvider p;
  ASSERT_TRUE(p.onDataSharedText(
      R"({"temp_layer":{"a":{"us":"temp"}},"persistence_layer":{"00700.hk":{"code":"00700.hk","us":"TENCENT"}}})"));
  const std::string before = heldBy(p);
  const std::string good = R"({"temp_layer":{},"persistence_layer":{"x":{"us":"X"}}})";
  const std::vector<std::string> broken = {
      good.substr(0, good.size() - 1),                          // cut short
      good + "x",                                               // bytes after the map
      R"({"temp_layer":{"a":{"us":"x\q"}}})",                   // a bad escape
      "{\"temp_layer\":{\"a\":{\"us\":\"\xC0\xAF\"}}}",         // overlong UTF-8
      R"(["temp_layer"])",                                      // no map
      R"("{}")",
      "",
      "{\"deep\":" + std::string(512, '[') + std::string(512, ']') + "}",  // one past the limit
      R"({"temp_layer":{"a":{"us":"x"}},})",
      R"({"temp_layer":{"a":{"us":1e400}}})",                  // a real out of range
  };
  for (const std::string& text : broken) {
    QString error;
    EXPECT_FALSE(p.onDataSharedText(text, &error)) << text;
    EXPECT_FALSE(error.isEmpty()) << text;
    EXPECT_FALSE(json::parse(text) && json::parse(text)->is_object()) << "the map road refuses it too: " << text;
    EXPECT_EQ(heldBy(p), before) << text;
  }
  EXPECT_EQ(p.displayName(u"00700.HK"_qs, u"en_US"_qs), u"TENCENT"_qs);

  // Through the window method, as a sub-window takes the main window's share.
  int notified = 0;
  p.listen(&p, [&] { ++notified; });
  const std::unique_ptr<window::SharedStateHolder> holder = makeAssetNameHolder(p);
  window::ChangeNotifierWMethod::registerHandler(AssetNameProvider::kHandle, holder.get());
  window::ChangeNotifierWMethod group;
  const auto share = [&](const std::string& text) {
    async::blockingWait(group.onCall(0, window::ChangeNotifierWMethod::kShare,
                                     Json{{"handle", "asset_names"}, {"sharedData", text}}));
  };
  share(broken.front());
  EXPECT_EQ(heldBy(p), before);
  EXPECT_EQ(notified, 0);
  share(good);
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(p.displayName(u"x"_qs, u"en_US"_qs), u"X"_qs);
  EXPECT_EQ(p.displayName(u"a"_qs, u"en_US"_qs), std::nullopt) << "the empty temporary layer replaced the old";
  // The pull of a new sub-window gets the kept text.
  const Json answer = async::blockingWait(
      group.onCall(0, window::ChangeNotifierWMethod::kInit, Json{{"handle", "asset_names"}}));
  EXPECT_EQ(answer, Json(p.sharedText()));
  window::ChangeNotifierWMethod::unregisterHandler(AssetNameProvider::kHandle, holder.get());
}

// The text is formed once and kept; every change of the names drops it, so
// the next share says what changed.
TEST(AssetNameShareText, TheKeptShareFollowsEveryChange) {
  AssetNameProvider p;
  std::vector<std::string> sent;
  p.share = [&](const std::string& text) { sent.push_back(text); };
  p.onDataShared(Json{{"persistence_layer", {{"a", {{"us", "A"}}}}}});
  const std::string* kept = &p.sharedText();
  EXPECT_EQ(&p.sharedText(), kept) << "kept, not formed again";
  EXPECT_EQ(*kept, p.formSharedText());

  const auto expectShared = [&](const char* why, const char* code, const char* us) {
    const std::optional<Json> now = json::parse(p.sharedText());
    ASSERT_TRUE(now) << why;
    EXPECT_EQ(p.sharedText(), p.formSharedText()) << why;
    Json found;
    for (const char* layer : {"temp_layer", "persistence_layer"}) {
      if (now->contains(layer) && now->at(layer).contains(code)) found = now->at(layer).at(code).value("us", Json());
    }
    EXPECT_EQ(found, us ? Json(us) : Json()) << why;
  };
  p.onDataShared(Json{{"persistence_layer", {{"a", {{"us", "A2"}}}}}});
  expectShared("a share as a map", "a", "A2");
  ASSERT_TRUE(p.onDataSharedText(R"({"temp_layer":{"t":{"us":"T"}}})"));
  expectShared("a share as text", "t", "T");
  p.clearTempGreyConfig();
  expectShared("sign-out", "t", nullptr);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), p.sharedText()) << "sign-out shares the new state";
  EXPECT_EQ(json::parse(sent.back())->at("temp_layer"), Json::object());
  const std::string kept2 = p.sharedText();
  EXPECT_FALSE(p.onDataSharedText("{broken"));
  EXPECT_EQ(p.sharedText(), kept2) << "a refused share changes nothing";
}
