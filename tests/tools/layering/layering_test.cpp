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
  IncludeGraph graph(*manifest, fromEnvironment("QORVI_SOURCE_ROOT"));
  graph.reserveFolder("app/root", "app_main");
  EXPECT_TRUE(graph.links("app_widgets", "app_config"));
  EXPECT_FALSE(graph.links("app_core", "app_providers"));
  EXPECT_FALSE(graph.links("app_module_example", "app_module_main"));
  EXPECT_EQ(graph.ownerOf("app/root/router/login_action.h"), "app_main");
  EXPECT_EQ(graph.ownerOf("app/config/env.h"), "app_config");
  EXPECT_EQ(graph.ownerOf("app/root/startup/main.h"), "app_main");

  const auto violations = graph.check({"app", "packages", "launcher", "plugins"});
  EXPECT_TRUE(violations.empty()) << listed(violations);
  EXPECT_TRUE(graph.cycles().empty()) << describeCycle(graph.cycles().front());
}

// The shared module library is one target per area; feature modules reach
// the quote display layer through its area, never through module quotes.
TEST(Layering, TheSharedModuleLibraryIsSplitIntoAreas) {
  const auto manifest = readManifestFile(fromEnvironment("QORVI_LAYER_MANIFEST"));
  ASSERT_TRUE(manifest);
  const fs::path root = fromEnvironment("QORVI_SOURCE_ROOT");
  const IncludeGraph graph(*manifest, root);
  EXPECT_EQ(graph.ownerOf("app/module/utils/quotes/quote_model_ext.h"), "app_utils_quotes");
  EXPECT_EQ(graph.ownerOf("app/module/utils/base/formatter.h"), "app_utils_base");
  EXPECT_TRUE(graph.links("app_module_main", "app_utils_quotes"));
  EXPECT_TRUE(graph.links("app_utils_quotes", "app_utils_base"));
  EXPECT_FALSE(graph.links("app_utils_base", "app_utils_quotes"));
  EXPECT_FALSE(graph.links("app_utils_quotes", "app_module_quotes"));

  // No code outside module quotes names a path of it but the composition
  // root's route tables; tests and benches reach only its pages.
  std::string outside;
  for (const char* folder : {"app", "tests", "bench", "tools"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string path = fs::relative(entry.path(), root).generic_string();
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h") || path.starts_with("app/module/quotes/") ||
          path.starts_with("tests/app/module/quotes/")) {
        continue;
      }
      const bool composition = path.starts_with("app/") && graph.ownerOf(path) == "app_main";
      std::ifstream in(entry.path());
      std::string line;
      while (std::getline(in, line)) {
        const auto include = line.find("#include \"app/module/quotes/");
        if (include != 0) continue;
        const bool page = line.find("app/module/quotes/pages/") != std::string::npos;
        if (composition || (page && !path.starts_with("app/"))) continue;
        outside += path + ": " + line + '\n';
      }
    }
  }
  EXPECT_EQ(outside, "");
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
  // Brackets name a project header as well as quotes do (but never one
  // beside the includer, which only quotes search).
  write("app/low/detail/helper.h", "#pragma once\n#include <app/high/high.h>\n#include <vector>\n#include <low.h>\n");
  // Commented out: not an include.
  write("app/high/high.cpp", "/* #include \"app/module/one/one.cpp\"\n */\n#include \"app/high/high.h\"\n");

  const std::vector<Violation> violations = check();
  EXPECT_EQ(listed(violations),
            "app/low/detail/helper.h:2: includes <app/high/high.h> (high), which low does not link\n"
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

// Two areas of the shared module library under a feature module.
class AreaTree : public SmallTree {
protected:
  void SetUp() override {
    SmallTree::SetUp();
    write("app/module/utils/a/a.h", "#pragma once\n");
    write("app/module/utils/a/a.cpp", "#include \"app/module/utils/a/a.h\"\n");
    write("app/module/utils/b/b.h", "#pragma once\n#include \"app/module/utils/a/a.h\"\n");
    write("app/module/utils/b/b.cpp", "#include \"app/module/utils/b/b.h\"\n");
    write("app/root/wiring.h", "#pragma once\n");
    write("app/root/wiring.cpp", "#include \"app/root/wiring.h\"\n#include \"app/module/utils/b/b.h\"\n");
  }

  [[nodiscard]] IncludeGraph graph(const std::string& areaADeps, const std::string& extra = "") const {
    std::istringstream manifest(
        "target base\nsource packages/base/base.h\nsource packages/base/base.cpp\n"
        "target low\nsource app/low/low.cpp\ndep base\n"
        "target high\nsource app/high/high.cpp\ndep low\n"
        "target app_utils_a\nsource app/module/utils/a/a.cpp\ndep high\n" + areaADeps +
        "target app_utils_b\nsource app/module/utils/b/b.cpp\ndep high\ndep app_utils_a\n"
        "target app_module_utils\ndep app_utils_a\ndep app_utils_b\n"
        "target one\nsource app/module/one/one.cpp\ndep app_module_utils\n"
        "target two\nsource app/module/two/two.cpp\ndep app_module_utils\n"
        "target root\nsource app/root/wiring.cpp\ndep one\ndep two\n" + extra);
    IncludeGraph built(readManifest(manifest), root);
    built.reserveFolder("app/root", "root");
    return built;
  }
};

TEST_F(AreaTree, AnAreaIncludesOnlyTheAreasItDeclares) {
  EXPECT_EQ(listed(graph("").check({"app"})), "");
  EXPECT_TRUE(graph("").cycles().empty());

  // a does not declare b: the include names both areas.
  write("app/module/utils/a/a.cpp", "#include \"app/module/utils/a/a.h\"\n#include \"app/module/utils/b/b.h\"\n");
  EXPECT_EQ(listed(graph("").check({"app"})),
            "app/module/utils/a/a.cpp:2: includes \"app/module/utils/b/b.h\" (app_utils_b), "
            "which app_utils_a does not link\n");
}

TEST_F(AreaTree, NothingBelowTheCompositionRootIncludesItsFolder) {
  // Its own files include each other and everything below.
  write("app/root/shell/part.h", "#pragma once\n#include \"app/root/wiring.h\"\n#include \"app/low/low.h\"\n");
  EXPECT_EQ(listed(graph("").check({"app"})), "");

  write("app/module/utils/a/a.cpp", "#include \"app/module/utils/a/a.h\"\n#include \"app/root/shell/part.h\"\n");
  // A file put in the folder but built into a lower target is still the
  // root's: including it from below is refused all the same, the stray file's
  // own include among them.
  write("app/root/stray.h", "#pragma once\n");
  write("app/root/stray.cpp", "#include \"app/root/stray.h\"\n");
  write("app/module/utils/b/b.cpp", "#include \"app/module/utils/b/b.h\"\n#include \"app/root/stray.h\"\n");
  EXPECT_EQ(listed(graph("", "target low\nsource app/root/stray.cpp\n").check({"app"})),
            "app/module/utils/a/a.cpp:2: includes \"app/root/shell/part.h\" (root), which app_utils_a does not link\n"
            "app/module/utils/b/b.cpp:2: includes \"app/root/stray.h\" (root), which app_utils_b does not link\n"
            "app/root/stray.cpp:1: includes \"app/root/stray.h\" (root), which low does not link\n");
}

TEST_F(AreaTree, ADeclaredCycleIsPrintedOnce) {
  // a declaring b closes a cycle with b's declaration of a, though every
  // include is now allowed.
  const IncludeGraph cyclic = graph("dep app_utils_b\n");
  const auto cycles = cyclic.cycles();
  ASSERT_EQ(cycles.size(), 1u);
  EXPECT_EQ(describeCycle(cycles[0]), "cycle: app_utils_a -> app_utils_b -> app_utils_a");
  EXPECT_EQ(listed(cyclic.check({"app"})), "");

  // A longer cycle through the layers, and a target linking itself.
  std::istringstream manifest(
      "target x\ndep y\ntarget y\ndep z\ntarget z\ndep x\ndep w\ntarget w\ndep w\n");
  std::vector<std::string> printed;
  for (const auto& cycle : IncludeGraph(readManifest(manifest), root).cycles()) {
    printed.push_back(describeCycle(cycle));
  }
  EXPECT_EQ(printed, (std::vector<std::string>{"cycle: w -> w", "cycle: x -> y -> z -> x"}));
}

}  // namespace
}  // namespace qorvi::layering

