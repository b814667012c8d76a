// Path -> route target with every row of the application's tables defined,
// against a bare hash lookup of the same full paths in the same run.
#include "app/core/controller/module.h"
#include "route_table_rows.h"

#include <QHash>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;

class Table final : public controller::Module {
public:
  explicit Table(const std::vector<const config::test::RouteRow*>& rows) {
    for (const auto* row : rows) {
      if (row->kind == config::test::RowKind::page) {
        define(row->path, [](QWidget*, const controller::RouteArguments&) -> QWidget* { return nullptr; });
      } else {
        defineFunction(row->path, [](QVariantMap) -> QCoro::Task<QVariant> { co_return QVariant(); });
      }
    }
  }
};

struct AllTables {
  controller::Modules modules;
  QStringList paths;  // as callers write them: "/quotes/asset_detail"
  QHash<QString, std::shared_ptr<controller::Target>> bare;

  AllTables() {
    QStringList order;
    std::map<QString, std::vector<const config::test::RouteRow*>> byModule;
    for (const auto& row : config::test::routeRows()) {
      if (!byModule.contains(row.module)) order << row.module;
      byModule[row.module].push_back(&row);
    }
    for (const QString& module : order) {
      (void)modules.define(module, std::make_shared<Table>(byModule[module]));
    }
    for (const auto& module : modules.modules()) {
      for (const auto& target : module->targets()) {
        paths << QLatin1Char('/') + target->path();
        bare.insert(QLatin1Char('/') + target->path(), target);
      }
    }
  }
};

void BM_RouteLookup(benchmark::State& state) {
  AllTables tables;
  qsizetype i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tables.modules.findTarget(tables.paths[i]));
    i = (i + 1) % tables.paths.size();
  }
  state.counters["routes"] = double(tables.paths.size());
}
BENCHMARK(BM_RouteLookup);

void BM_BareHashLookup(benchmark::State& state) {
  AllTables tables;
  qsizetype i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tables.bare.value(tables.paths[i]));
    i = (i + 1) % tables.paths.size();
  }
}
BENCHMARK(BM_BareHashLookup);

}  // namespace

BENCHMARK_MAIN();
