#include "app/config/deployment_settings.h"
#include "app/core/cache/user_cache.h"
#include "app/core/storage/app_storage.h"
#include "app/core/utils/app_utils.h"
#include "app/module/custom/init_cc_views.h"
#include "app/module/custom/template/custom_card_import_util.h"
#include "app/module/custom/template/custom_export_config.h"
#include "app/module/custom/template/custom_template_util.h"
#include "app/module/custom/template/data_process_util.h"
#include "app/providers/custom_manager/custom_manager.h"
#include "async/blocking_wait.h"
#include "ccview/cc_card_manager.h"
#include "error_guard/error_guard.h"
#include "security/security_utils.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <gtest/gtest.h>

namespace qorvi::module::custom {
namespace {

using providers::custom::CustomManager;
using providers::custom::CustomPageInfo;
using T = CustomImportResultType;

const QByteArray kKey = QByteArrayLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUV");

void useKey(const QByteArray& key) {
  const QByteArray text = QByteArrayLiteral(R"({"secrets":{"templateKey":")") + key + QByteArrayLiteral(R"("}})");
  auto loaded = config::DeploymentSettings::fromJsonText(text, QString(), QStringLiteral("test"));
  ASSERT_TRUE(loaded.errors.isEmpty()) << loaded.errors.join(u'\n').toStdString();
  config::DeploymentSettings::setShared(loaded.settings);
}

QByteArray pngOf(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

Json clockCard(const char* id) {
  return Json{{"id", id}, {"type", "clock_card"}, {"x", 10}, {"y", 20}, {"width", 184}, {"height", 114}, {"minWidth", 184},
              {"maxWidth", 372}, {"minHeight", 114}, {"maxHeight", 160}, {"groupId", 0}, {"zIndex", 1},
              {"data", {{"timeArea", 1}}}};
}

Json templateOf(Json cards, const std::string& thumb = "") {
  return Json{{"tabInfo", {{"id", 5}, {"name", "导出"}, {"nameHk", "導出"}, {"desc", "x"}, {"descHk", "x"},
                           {"isSystem", true}, {"thumbNail", thumb}}},
              {"tabConfigs", std::move(cards)}};
}

QByteArray fileOf(const Json& templateList, qint64 build = 1375, const QByteArray& key = kKey) {
  const Json content{{"tabList", Json::array()}, {"templateList", templateList}};
  CustomExportConfig envelope = CustomExportConfig::of(static_cast<int>(build), QString::fromStdString(content.dump()));
  return *DataProcessUtil::encodeDataWithAes(json::toQString(envelope.toJson()), key);
}

QByteArray encrypt(const QByteArray& plain) { return *security::SecurityUtils::aes256CtrPkcs7Encrypt(kKey, plain); }

class TemplateFileTest : public testing::Test {
protected:
  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    ASSERT_TRUE(dir.isValid());
    core::AppStorage::instance().setFolder(dir.filePath(QStringLiteral("data")));
    documents = dir.filePath(QStringLiteral("documents"));
    QDir().mkpath(documents);
    AppUtilsHost host;
    host.documentsDirectory = [this] { return documents; };
    host.openFilePath = [this](QString, QStringList) -> QCoro::Task<std::optional<QString>> { co_return std::optional<QString>(picked); };
    host.savePath = [this](QString name, QString) -> QCoro::Task<std::optional<QString>> {
      suggested = name;
      co_return std::optional<QString>(savedTo);
    };
    AppUtils::setHost(host);
    useKey(kKey);
    initCCViews();
  }
  void TearDown() override {
    AppUtils::setHost({});
    config::DeploymentSettings::setShared(config::DeploymentSettings::defaults());
  }
  QString write(const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("in_%1.ctl").arg(++files));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
  }
  CustomImportResult read(const QByteArray& bytes) {
    return CustomTemplateUtil::readTemplateFile(write(bytes), kKey, ccview::CCCardManager::shared());
  }
  int documentFiles() const { return static_cast<int>(QDir(documents).entryList(QDir::Files).size()); }

  QTemporaryDir dir;
  QString documents;
  std::optional<QString> picked;
  std::optional<QString> savedTo;
  QString suggested;
  int files = 0;
};

TEST_F(TemplateFileTest, TheCipherGivesTheKnownAnswerOfOpensslAndReadsItBack) {
  // printf '%s' "$ENVELOPE" plus PKCS #7 padding |
  //   openssl enc -aes-256-ctr -nopad -K <hex of the key> -iv 00000000000000000000000000000000
  const QByteArray envelope = QByteArrayLiteral(
      R"({"content":"{\"tabList\":[],\"templateList\":[]}","contentMd5":"23fd23bc8bff88076024dbeb76f1ec34",)"
      R"("timeStamp":1,"appBuildString":"v4.23.0.1124.1375","appBuildNumber":1375})");
  const QByteArray expected = QByteArray::fromHex(
      "2c41bcdf73118a6ed72b37400ecbf5fcf563318d4db819f9b4141650a44bf70afd4877ba499e73cdcf89417d83d15a4da8e378339ffea3"
      "4c27c368b8159e1886a4afe3a745c89571382287c5f77706d2ced0c4a7b4ac020d3bd8c5d5fda9365d85e9ffc9e3bd337a82ecdd5477f8ac"
      "f96ce830ca465b3b972b7ec5e9148b2101a248b0641a95925464eec8af6f8b2bcc04f80a963936d5dc4a3946b5aaf5653c4096e73e6b7aee"
      "8a7c1be43993f552fd");
  EXPECT_EQ(DataProcessUtil::encodeDataWithAes(QString::fromUtf8(envelope), kKey), expected);
  EXPECT_EQ(DataProcessUtil::decodeDataWithAes(expected, kKey), QString::fromUtf8(envelope));
  // md5sum of the content.
  EXPECT_EQ(security::SecurityUtils::md5Bytes(QByteArrayLiteral(R"({"tabList":[],"templateList":[]})")),
            QStringLiteral("23fd23bc8bff88076024dbeb76f1ec34"));
  const auto config = CustomExportConfig::fromJson(*json::parse(envelope));
  EXPECT_TRUE(config.verifyContent());
  EXPECT_EQ(json::dump(config.toJson()), envelope.toStdString()) << "keys in their order";
  // Keys of the wrong length never encrypt.
  EXPECT_FALSE(DataProcessUtil::encodeDataWithAes(QStringLiteral("x"), QByteArrayLiteral("short")));
  EXPECT_FALSE(DataProcessUtil::decodeDataWithAes(expected, QByteArray()));
}

TEST_F(TemplateFileTest, AnExportedTabImportsAgainWithItsCardsUnderNewIds) {
  std::vector<ccview::CCCardConfig> cards{*ccview::CCCardConfig::fromJson(clockCard("clock_1"), 0)};
  CustomPageInfo page(providers::custom::CustomTabInfo(1700000000000, QStringLiteral("我的页"), QStringLiteral("我的頁"), QString()),
                      cards);
  page.tabInfo.thumbNail = QString::fromLatin1(pngOf(40, 30).toBase64());
  savedTo = dir.filePath(QStringLiteral("out.ctl"));
  const auto exported = async::blockingWait(CustomTemplateUtil::exportTemplateToFile({page}));
  ASSERT_EQ(exported, std::optional<bool>(true));
  EXPECT_TRUE(suggested.startsWith(QStringLiteral("我的页_")));
  EXPECT_TRUE(suggested.endsWith(QStringLiteral(".ctl")));

  picked = savedTo;
  CustomImportResult result = async::blockingWait(CustomTemplateUtil::importTemplateFromFile());
  ASSERT_EQ(result.resultType, T::importSuccess) << result.toString().toStdString();
  ASSERT_EQ(result.importTemplateList.size(), 1u);
  const auto& imported = result.importTemplateList.front();
  EXPECT_FALSE(imported.tabInfo.isSystem);
  EXPECT_EQ(imported.tabInfo.name, QStringLiteral("我的页"));
  EXPECT_EQ(imported.tabInfo.desc, providers::custom::CustomTabInfo::kCustomDesc);
  EXPECT_NE(imported.id(), page.id());
  EXPECT_EQ(imported.cardsInfo, cards);
  EXPECT_EQ(documentFiles(), 0) << "no picture before the user agreed";
  CustomTemplateUtil::saveThumbnails(result);
  EXPECT_EQ(documentFiles(), 1);
  EXPECT_TRUE(QFile::exists(result.importTemplateList.front().tabInfo.thumbNail));

  // Cancelled panels.
  savedTo.reset();
  EXPECT_EQ(async::blockingWait(CustomTemplateUtil::exportTemplateToFile({page})), std::nullopt);
  EXPECT_EQ(async::blockingWait(CustomTemplateUtil::exportTemplateToFile({})), std::optional<bool>(false));
  picked.reset();
  EXPECT_EQ(async::blockingWait(CustomTemplateUtil::importTemplateFromFile()).resultType, T::importNoFile);
}

TEST_F(TemplateFileTest, AFailedWriteOrAnUnusableKeyIsNoSuccess) {
  CustomPageInfo page(providers::custom::CustomTabInfo(7, QStringLiteral("p"), QString(), QString()), {});
  // A path that cannot be replaced (a folder holding a file) exists after
  // the failed write, and is still no success.
  const QString taken = dir.filePath(QStringLiteral("taken.ctl"));
  QDir().mkpath(taken);
  QFile inside(taken + QStringLiteral("/keep"));
  inside.open(QIODevice::WriteOnly);
  inside.write("x");
  inside.close();
  savedTo = taken;
  EXPECT_EQ(async::blockingWait(CustomTemplateUtil::exportTemplateToFile({page})), std::optional<bool>(false));
  EXPECT_TRUE(QFile::exists(taken));

  useKey(QByteArray());
  savedTo = dir.filePath(QStringLiteral("x.ctl"));
  EXPECT_EQ(async::blockingWait(CustomTemplateUtil::exportTemplateToFile({page})), std::optional<bool>(false));
  EXPECT_FALSE(QFile::exists(*savedTo));
  picked = write(fileOf(Json::array({templateOf(Json::array({clockCard("c")}))})));
  EXPECT_EQ(async::blockingWait(CustomTemplateUtil::importTemplateFromFile()).resultType, T::fileDecodeError);
}

TEST_F(TemplateFileTest, HostileFilesGiveAResultAndChangeNothing) {
  const Json good = clockCard("good");
  auto with = [&](const char* key, Json value) {
    Json c = clockCard("c");
    c[key] = std::move(value);
    return c;
  };
  auto without = [&](const char* key) {
    Json c = clockCard("c");
    c.erase(key);
    return c;
  };
  const QByteArray valid = fileOf(Json::array({templateOf(Json::array({good}))}));
  QByteArray edited;
  {
    auto envelope = *json::parse(DataProcessUtil::decodeDataWithAes(valid, kKey)->toUtf8());
    envelope["content"] = envelope["content"].get<std::string>() + " ";
    edited = encrypt(QByteArray::fromStdString(envelope.dump()));
  }
  QByteArray upper;
  {
    auto envelope = *json::parse(DataProcessUtil::decodeDataWithAes(valid, kKey)->toUtf8());
    envelope["contentMd5"] = QString::fromStdString(envelope["contentMd5"].get<std::string>()).toUpper().toStdString();
    upper = encrypt(QByteArray::fromStdString(envelope.dump()));
  }
  auto envelopeOf = [](const QByteArray& content) {
    CustomExportConfig e = CustomExportConfig::of(1375, QString::fromUtf8(content));
    return encrypt(json::toBytes(e.toJson()));
  };
  QByteArray badPadding = encrypt(QByteArrayLiteral("{}"));
  badPadding[badPadding.size() - 1] = static_cast<char>(badPadding.at(badPadding.size() - 1) ^ 0x05);
  Json many = Json::array();
  for (int i = 0; i < 101; ++i) many.push_back(templateOf(Json::array({good})));

  struct Row {
    const char* name;
    QByteArray bytes;
    T type;
    const char* errorInfo;
    std::size_t imported;
  };
  const std::vector<Row> rows{
      {"zero bytes", QByteArray(), T::fileDecodeError, "aes decode error", 0},
      {"another key", fileOf(Json::array({templateOf(Json::array({good}))}), 1375, QByteArrayLiteral("ZYXWVUTSRQPONMLKJIHGFEDCBA987654")),
       T::fileDecodeError, nullptr, 0},
      {"one byte cut", valid.left(valid.size() - 1), T::fileDecodeError, "aes decode error", 0},
      {"length not a multiple of 16", valid + QByteArray(3, 'x'), T::fileDecodeError, "aes decode error", 0},
      {"bad padding", badPadding, T::fileDecodeError, "aes decode error", 0},
      {"envelope not JSON", encrypt("not json"), T::fileDecodeError, "envelope decode error", 0},
      {"envelope a list", encrypt("[1,2]"), T::fileDecodeError, "envelope decode error", 0},
      {"envelope nested deep", encrypt(QByteArray(100000, '[') + QByteArray(100000, ']')), T::fileDecodeError,
       "envelope decode error", 0},
      {"checksum in upper case", upper, T::fileDecodeError, "content md5 verify failed", 0},
      {"content edited", edited, T::fileDecodeError, "content md5 verify failed", 0},
      {"content not JSON", envelopeOf("{oops"), T::contentDecodeError, "importData has no template", 0},
      {"templateList empty", envelopeOf(R"({"templateList":[]})"), T::contentDecodeError, "importData has no template", 0},
      {"templateList missing", envelopeOf(R"({"tabList":[]})"), T::contentDecodeError, "importData has no template", 0},
      {"templateList a number", envelopeOf(R"({"templateList":3})"), T::contentDecodeError, "importData has no template", 0},
      {"template without tabConfigs", envelopeOf(R"({"templateList":[{"tabInfo":{}}, 5]})"), T::contentDecodeError,
       "importData has no template", 0},
      {"only unknown types, newer", fileOf(Json::array({templateOf(Json::array({with("type", "future_card")}))}), 1376),
       T::importNewVersionFailed, nullptr, 0},
      {"only unknown types, same", fileOf(Json::array({templateOf(Json::array({with("type", "future_card")}))}), 1375),
       T::importOldVersionFailed, nullptr, 0},
      {"newer and clean", fileOf(Json::array({templateOf(Json::array({good}))}), 1376), T::importSuccess, nullptr, 1},
      {"one unusable, one good", fileOf(Json::array({templateOf(Json::array({without("zIndex"), good}))})),
       T::importOldVersionWarning, nullptr, 1},
      {"an extra key", fileOf(Json::array({templateOf(Json::array({with("color", "red")}))})), T::importOldVersionWarning,
       nullptr, 1},
      {"no zIndex", fileOf(Json::array({templateOf(Json::array({without("zIndex")}))})), T::importOldVersionFailed, nullptr,
       0},
      {"no x", fileOf(Json::array({templateOf(Json::array({without("x")}))})), T::importSuccess, nullptr, 1},
      {"x 1e999", fileOf(Json::array({templateOf(Json::array({with("x", "1e999"), good}))})), T::importOldVersionWarning,
       nullptr, 1},
      {"width -5", fileOf(Json::array({templateOf(Json::array({with("width", -5), good}))})), T::importOldVersionWarning,
       nullptr, 1},
      {"width 1e999", fileOf(Json::array({templateOf(Json::array({with("width", "1e999"), good}))})),
       T::importOldVersionWarning, nullptr, 1},
      {"numbers as text", fileOf(Json::array({templateOf(Json::array({[&] {
         Json c = clockCard("c");
         for (const char* key : {"x", "y", "width", "height", "minWidth", "maxWidth", "minHeight", "maxHeight",
                                 "groupId", "zIndex"}) {
           c[key] = QString::number(c[key].get<double>()).toStdString();
         }
         c["data"]["timeArea"] = "1";
         return c;
       }()}))})),
       T::importSuccess, nullptr, 1},
      {"tabInfo a number", fileOf(Json::array({[&] {
         Json t = templateOf(Json::array({good}));
         t["tabInfo"] = 5;
         return t;
       }()})),
       T::importOldVersionWarning, nullptr, 1},
      {"ccLayoutConfig a list", fileOf(Json::array({[&] {
         Json t = templateOf(Json::array({good}));
         t["tabInfo"]["ccLayoutConfig"] = Json::array({1});
         return t;
       }()})),
       T::importOldVersionWarning, nullptr, 1},
      {"zIndex 1e30", fileOf(Json::array({templateOf(Json::array({with("zIndex", 1e30), good}))})),
       T::importOldVersionWarning, nullptr, 1},
      {"data a list", fileOf(Json::array({templateOf(Json::array({with("data", Json::array()), good}))})),
       T::importOldVersionWarning, nullptr, 1},
      {"groupId 57", fileOf(Json::array({templateOf(Json::array({with("groupId", 57)}))})), T::importOldVersionWarning,
       nullptr, 1},
      {"101 templates", fileOf(many), T::contentDecodeError, "importData has too many templates", 0},
  };
  for (const Row& row : rows) {
    const CustomImportResult result = read(row.bytes);
    EXPECT_EQ(result.resultType, row.type) << row.name << ": " << result.toString().toStdString();
    if (row.errorInfo) {
      EXPECT_EQ(result.errorInfo, QString::fromLatin1(row.errorInfo)) << row.name;
    }
    EXPECT_EQ(result.importTemplateList.size(), row.imported) << row.name;
    EXPECT_EQ(documentFiles(), 0) << row.name;
  }
  // A card of group 57 comes in unlinked.
  const auto grouped = read(fileOf(Json::array({templateOf(Json::array({with("groupId", 57)}))})));
  ASSERT_EQ(grouped.importTemplateList.size(), 1u);
  EXPECT_EQ(grouped.importTemplateList.front().cardsInfo.front().groupId, 0);
  // A missing file reads as empty; one over 16 MiB is refused before reading.
  EXPECT_EQ(CustomTemplateUtil::readTemplateFile(dir.filePath(QStringLiteral("missing.ctl")), kKey,
                                                 ccview::CCCardManager::shared()).resultType,
            T::fileDecodeError);
  QFile big(dir.filePath(QStringLiteral("big.ctl")));
  big.open(QIODevice::WriteOnly);
  big.resize(CustomTemplateUtil::kMaxFileBytes + 1);
  big.close();
  EXPECT_EQ(CustomTemplateUtil::readTemplateFile(big.fileName(), kKey, ccview::CCCardManager::shared()).errorInfo,
            QStringLiteral("file too large"));
  // A device or a FIFO picked as a template is refused without reading or waiting.
  const QString zero = dir.filePath(QStringLiteral("zero.ctl"));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
  const QString fifo = dir.filePath(QStringLiteral("fifo.ctl"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  for (const QString& path : {zero, fifo}) {
    auto reading = std::async(std::launch::async, [path] {
      return CustomTemplateUtil::readTemplateFile(path, kKey, ccview::CCCardManager::shared());
    });
    if (reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      ADD_FAILURE() << path.toStdString() << ": the read blocks";
      QFile unblock(fifo);
      (void)unblock.open(QIODevice::WriteOnly);
      continue;
    }
    EXPECT_EQ(reading.get().errorInfo, QStringLiteral("file read error")) << path.toStdString();
  }
}

// Every kind of card, with each of its numbers written as text (in its own
// members and in its data, in the plain, decimal and exponent forms the
// tolerant readers take): the card comes in whole, with the numbers it had.
TEST_F(TemplateFileTest, EveryKindOfCardReadsItsNumbersWrittenAsText) {
  const std::function<QString(double)> forms[] = {
      [](double v) { return QString::number(v, 'g', 17); },
      [](double v) { return QString::number(v, 'f', 1); },
      [](double v) { return QString::number(v, 'e', 16); },
  };
  std::function<void(Json&, const std::function<QString(double)>&)> asText = [&](Json& j, const auto& form) {
    if (j.is_number()) {
      j = form(j.get<double>()).toStdString();
    } else if (j.is_structured()) {
      for (auto& e : j) asText(e, form);
    }
  };
  int kinds = 0;
  for (const ccview::CCCardInfo& info : ccview::CCCardManager::shared().infos()) {
    if (!info.defaultConfigBuilder) continue;
    const Json original = info.defaultConfigBuilder(12, 34, 2).toJson();
    // The card as it comes in with its numbers as numbers (a maximum left
    // out reads as 0, unlimited, either way).
    const CustomImportResult plain = read(fileOf(Json::array({templateOf(Json::array({original}))})));
    ASSERT_EQ(plain.importTemplateList.size(), 1u) << info.type.toStdString();
    ASSERT_EQ(plain.importTemplateList.front().cardsInfo.size(), 1u) << info.type.toStdString();
    const Json expected = plain.importTemplateList.front().cardsInfo.front().toJson();
    EXPECT_EQ(expected["x"], 12.0);
    for (const auto& form : forms) {
      SCOPED_TRACE(info.type.toStdString() + " " + form(3).toStdString());
      Json card = original;
      for (auto& [key, value] : card.items()) {
        if (key != "id" && key != "type") asText(value, form);
      }
      const CustomImportResult result = read(fileOf(Json::array({templateOf(Json::array({card}))})));
      EXPECT_EQ(result.resultType, T::importSuccess) << result.toString().toStdString() << "\n" << card.dump();
      ASSERT_EQ(result.importTemplateList.size(), 1u);
      ASSERT_EQ(result.importTemplateList.front().cardsInfo.size(), 1u);
      EXPECT_EQ(result.importTemplateList.front().cardsInfo.front().toJson(), expected);
    }
    ++kinds;
  }
  EXPECT_GT(kinds, 10);
}

// Width and height may be left out of a file; the card comes in at its
// minimum size and the terminal's own export of it imports again unchanged.
TEST_F(TemplateFileTest, CardsWithoutOptionalMembersSurviveExportAndImportAgain) {
  auto without = [](std::initializer_list<const char*> keys) {
    Json c = clockCard("c");
    for (const char* key : keys) c.erase(key);
    return c;
  };
  const std::vector<std::pair<const char*, Json>> files{
      {"no width or height", without({"width", "height"})},
      {"no sizes at all", without({"width", "height", "minWidth", "maxWidth", "minHeight", "maxHeight"})},
      {"no place, group or data", without({"x", "y", "groupId", "data"})},
      {"width 0", [] {
         Json c = clockCard("c");
         c["width"] = 0;
         return c;
       }()},
  };
  for (const auto& [name, cardJson] : files) {
    SCOPED_TRACE(name);
    const CustomImportResult first = read(fileOf(Json::array({templateOf(Json::array({cardJson}))})));
    ASSERT_TRUE(first.canImport()) << first.toString().toStdString();
    ASSERT_EQ(first.importTemplateList.size(), 1u);
    const auto& cards = first.importTemplateList.front().cardsInfo;
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_GT(cards.front().width, 0);
    EXPECT_GT(cards.front().height, 0);
    EXPECT_GE(cards.front().width, cards.front().minWidth);

    const auto exported = CustomTemplateUtil::encodeTemplateFile(first.importTemplateList);
    ASSERT_TRUE(exported);
    const CustomImportResult again = read(*exported);
    ASSERT_EQ(again.resultType, T::importSuccess) << again.toString().toStdString();
    ASSERT_EQ(again.importTemplateList.size(), 1u);
    EXPECT_EQ(again.importTemplateList.front().cardsInfo, cards);
  }
}

TEST_F(TemplateFileTest, PicturesThatAreNotSmallPngsAreDroppedAndTheTemplateStays) {
  QByteArray claimsHuge = pngOf(4, 4);
  // IHDR width and height at bytes 16..23.
  const uchar size[8] = {0, 0, 0x4e, 0x20, 0, 0, 0x4e, 0x20};
  claimsHuge.replace(16, 8, reinterpret_cast<const char*>(size), 8);
  const std::vector<std::pair<const char*, std::string>> pictures{
      {"bad base64", "!!!not base64!!!"},
      {"text", QByteArrayLiteral("hello").toBase64().toStdString()},
      {"20000 x 20000", claimsHuge.toBase64().toStdString()},
      // Larger than any preview the terminal captures: refused from its header.
      {"2049 x 8", pngOf(2049, 8).toBase64().toStdString()},
      {"8 x 2049", pngOf(8, 2049).toBase64().toStdString()},
  };
  for (const auto& [name, picture] : pictures) {
    auto result = read(fileOf(Json::array({templateOf(Json::array({clockCard("c")}), picture)})));
    ASSERT_EQ(result.resultType, T::importSuccess) << name;
    CustomTemplateUtil::saveThumbnails(result);
    EXPECT_TRUE(result.importTemplateList.front().tabInfo.thumbNail.isEmpty()) << name;
    EXPECT_EQ(documentFiles(), 0) << name;
  }
  EXPECT_TRUE(CustomTemplateUtil::checkedThumbnail(QString::fromLatin1(pngOf(8, 8).toBase64())));
  EXPECT_TRUE(CustomTemplateUtil::checkedThumbnail(QString::fromLatin1(pngOf(2048, 8).toBase64())));
}

TEST_F(TemplateFileTest, TheSameFileImportedTwiceGivesTemplatesOfTheirOwn) {
  ASSERT_TRUE(async::blockingWait(cache::UserCache::current().setupWithUserID(QStringLiteral("T"))).ok());
  CustomManager manager;
  qorvi::test::drainEvents();
  const QByteArray file = fileOf(Json::array({templateOf(Json::array({clockCard("c")})), templateOf(Json::array({clockCard("d")}))}));
  for (int i = 0; i < 2; ++i) manager.importTemplate(read(file).importTemplateList);
  QSet<qint64> ids;
  for (const auto& page : manager.data().templateList()) ids.insert(page.id());
  EXPECT_EQ(ids.size(), 4);
  (void)async::blockingWait(cache::UserCache::current().logout());
}

}  // namespace
}  // namespace qorvi::module::custom
