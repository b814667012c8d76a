#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A master with a template that uses one placeholder twice, and a plain text.
const char* const kMaster = R"({
  "@@locale": "zh_CN",
  "lots_hint": "最多{maxLots}手，已超{maxLots}手，价格{price}",
  "@lots_hint": {"placeholders": {"maxLots": {"type": "int"}, "price": {"type": "double"}}},
  "order_status": "报价中"
})";

struct GenResult {
  int status = 0;
  std::string output;
};

class L10nGen : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("l10n_gen_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    write("intl_zh_CN.arb", kMaster);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name, std::ios::binary) << text; }

  GenResult generate(const std::string& translated) {
    write("intl_zh_HK.arb", translated);
    const char* gen = std::getenv("QORVI_L10N_GEN");
    EXPECT_NE(gen, nullptr);
    const std::string cmd = std::string(gen ? gen : "false") + " '" + (dir_ / "out").string() + "' '" +
                            (dir_ / "intl_zh_CN.arb").string() + "' '" + (dir_ / "intl_zh_HK.arb").string() + "' 2>&1";
    GenResult r;
    FILE* p = ::popen(cmd.c_str(), "r");
    std::array<char, 256> buf{};
    while (p && std::fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    r.status = p ? ::pclose(p) : -1;
    return r;
  }

  fs::path dir_;
};

}  // namespace

TEST_F(L10nGen, AcceptsATranslationThatKeepsEveryPlaceholder) {
  const GenResult r = generate(R"({"@@locale": "zh_HK",
    "lots_hint": "已超{maxLots}手，價格{price}，最多{maxLots}手",
    "order_status": "報價中"})");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(fs::exists(dir_ / "out/intl/messages_zh_HK.cpp"));
}

TEST_F(L10nGen, RefusesTextsThatWouldShowWrongly) {
  struct Case {
    const char* what;
    const char* arb;
    const char* message;
  };
  const Case cases[] = {
      {"a repeated placeholder dropped",
       R"({"@@locale": "zh_HK", "lots_hint": "最多{maxLots}手，價格{price}", "order_status": "報價中"})",
       "zh_HK: lots_hint has placeholders {maxLots}{price}, the master {maxLots}{maxLots}{price}"},
      {"a placeholder dropped",
       R"({"@@locale": "zh_HK", "lots_hint": "最多{maxLots}手，已超{maxLots}手", "order_status": "報價中"})",
       "zh_HK: lots_hint has placeholders"},
      {"the key as text", R"({"@@locale": "zh_HK", "order_status": "order_status"})", "zh_HK: order_status shows its key"},
      {"the key with a capital", R"({"@@locale": "zh_HK", "order_status": "Order_status"})",
       "zh_HK: order_status shows its key"},
      {"a brace in a plain text", R"({"@@locale": "zh_HK", "order_status": "報價{x}中"})",
       "zh_HK: order_status has a brace in a plain text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GenResult r = generate(c.arb);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
  }
}
