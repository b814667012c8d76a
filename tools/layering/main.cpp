// qorvi-layering <project root> <layers.txt>: lists every include that breaks
// the layering and every cycle among the targets' links, and exits with 1
// when there is one.
#include "layering/include_graph.h"

#include <iostream>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: qorvi-layering <project root> <layers.txt>\n";
    return 2;
  }
  const auto manifest = qorvi::layering::readManifestFile(argv[2]);
  if (!manifest) {
    std::cerr << "qorvi-layering: cannot read " << argv[2] << '\n';
    return 2;
  }
  qorvi::layering::IncludeGraph graph(*manifest, argv[1]);
  graph.reserveFolder("app/root", "app_main");
  const auto violations = graph.check({"app", "packages", "launcher", "plugins"});
  for (const auto& v : violations) {
    std::cout << qorvi::layering::describe(v) << '\n';
  }
  const auto cycles = graph.cycles();
  for (const auto& cycle : cycles) {
    std::cout << qorvi::layering::describeCycle(cycle) << '\n';
  }
  return violations.empty() && cycles.empty() ? 0 : 1;
}
