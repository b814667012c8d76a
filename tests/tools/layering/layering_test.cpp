// The layering rule on the real tree, and on a small tree that breaks it in
// each way the check must catch.
#include "layering/include_graph.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace qorvi::layering {
namespace {

namespace fs = std::filesystem;

std::string listed(const std::vector<Violation>& violations) {
  std::string out;
  for (const auto& v : violations) out += describe(v) + '\n';
  return out;
}

// The build's map and the project folder, as CTest passes them.
std::string fromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

TEST(Layering, TheProjectHasNoIncludeUpOrAcrossItsLayers) {
  const std::string manifestFile = fromEnvironment("QORVI_LAYER_MANIFEST");
  const auto manifest = readManifestFile(manifestFile);
  ASSERT_TRUE(manifest) << "no layer map at \"" << manifestFile << '"';
  // The map is the build's own: the layers are there and link one way.
  const IncludeGraph graph(*manifest, fromEnvironment("QORVI_SOURCE_ROOT"));
  EXPECT_TRUE(graph.links("app_widgets", "app_config"));
  EXPECT_FALSE(graph.links("app_core", "app_providers"));
  EXPECT_FALSE(graph.links("app_module_example", "app_module_main"));
  EXPECT_EQ(graph.ownerOf("app/config/router/login_action.h"), "app_main");
  EXPECT_EQ(graph.ownerOf("app/config/env.h"), "app_config");

  const auto violations = graph.check({"app", "packages", "launcher", "plugins"});
  EXPECT_TRUE(violations.empty()) << listed(violations);
}

// A project of three layers, two feature modules and a package.
class SmallTree : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    root = fs::path(dir.path().toStdString());
    write("packages/base/base.h", "#pragma once\n");
    write("packages/base/base.cpp", "#include \"base/base.h\"\n");
    write("app/low/low.h", "#pragma once\n#include \"base/base.h\"\n");
    write("app/low/low.cpp", "#include \"low.h\"\n#include <vector>\n#include \"generated/not_in_tree.h\"\n");
    write("app/low/detail/helper.h", "#pragma once\n");
    write("app/high/high.h", "#pragma once\n#include \"app/low/low.h\"\n#include \"app/low/detail/helper.h\"\n");
    write("app/high/high.cpp", "#include \"app/high/high.h\"\n#include \"base/base.h\"\n");
    write("app/module/one/one.cpp", "#include \"app/high/high.h\"\n");
    write("app/module/two/two.cpp", "#include \"app/high/high.h\"\n");
  }

  void write(const std::string& path, const std::string& text) {
    fs::create_directories((root / path).parent_path());
    std::ofstream(root / path) << text;
  }

  [[nodiscard]] std::vector<Violation> check() const {
    std::istringstream manifest(
        "target base\nsource packages/base/base.h\nsource packages/base/base.cpp\n"
        "target low\nsource app/low/low.cpp\ndep base\n"
        "target high\nsource app/high/high.cpp\ndep low\n"
        "target one\nsource app/module/one/one.cpp\ndep high\n"
        "target two\nsource app/module/two/two.cpp\ndep high\n"
        "target tests\nsource tests/t.cpp\ndep one\ndep two\n");
    return IncludeGraph(readManifest(manifest), root).check({"app", "packages"});
  }

  QTemporaryDir dir;
  fs::path root;
};

TEST_F(SmallTree, IncludesDownTheLayersAndTheirOwnPass) {
  // Also: a header without a source of its own belongs to its folder's
  // target, and links are followed through the layers between.
  EXPECT_EQ(check(), std::vector<Violation>{}) << listed(check());
}

TEST_F(SmallTree, EachIncludeUpAcrossOrOutOfTheMapIsListedWithItsLine) {
  write("app/low/low.cpp", "#include \"low.h\"\n// a comment\n  #  include \"app/high/high.h\"\n");
  write("app/module/one/one.cpp", "#include \"app/high/high.h\"\n#include \"../two/two.cpp\"\n");
  write("packages/base/base.cpp", "#include \"base/base.h\"\n#include \"app/low/low.h\"\n");
  write("app/stray/stray.cpp", "#include \"app/low/low.h\"\n");
  // Commented out: not an include.
  write("app/high/high.cpp", "/* #include \"app/module/one/one.cpp\"\n */\n#include \"app/high/high.h\"\n");

  const std::vector<Violation> violations = check();
  EXPECT_EQ(listed(violations),
            "app/low/low.cpp:3: includes \"app/high/high.h\" (high), which low does not link\n"
            "app/module/one/one.cpp:2: includes \"../two/two.cpp\" (two), which one does not link\n"
            "app/stray/stray.cpp:1: includes \"app/low/low.h\", but no target owns app/stray/stray.cpp\n"
            "packages/base/base.cpp:2: includes \"app/low/low.h\" (low), which base does not link\n");
}

TEST_F(SmallTree, AnIncludeOfATestFileIsRefusedToo) {
  write("tests/t.cpp", "\n");
  write("tests/helper.h", "#pragma once\n");
  write("app/high/high.cpp", "#include \"tests/helper.h\"\n");
  const std::vector<Violation> violations = check();
  ASSERT_EQ(violations.size(), 1u) << listed(violations);
  EXPECT_EQ(violations[0].toTarget, "tests");
}

}  // namespace
}  // namespace qorvi::layering

