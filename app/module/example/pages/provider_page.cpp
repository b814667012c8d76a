#include "app/module/example/pages/provider_page.h"

#include "app/module/example/view_model/counter_view_model.h"
#include "app_core/log/qorv_log.h"
#include "app_core/view_model/filter.h"
#include "app_core/view_model/view_model_provider.h"
#include "state/provider_scope.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qorvi::module::example {

namespace {

constexpr int kPanelWidth = 375;

QLabel* valueText(const QString& text, const char* name) {
  auto* label = new QLabel(text);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

QWidget* counterPanel(QWidget& context) {
  app_core::QORVLog::debug(QStringLiteral("in counter widget "));
  auto* panel = new QWidget(&context);
  panel->setObjectName(QStringLiteral("counterPanel"));
  panel->setFixedWidth(kPanelWidth);
  auto* column = new QVBoxLayout(panel);
  column->addWidget(view_model::filter<CounterViewModel>(
      panel, [](CounterViewModel& vm) { return vm.first(); },
      [](int first) {
        app_core::QORVLog::debug(QStringLiteral("in text1 change"));
        return valueText(QString::number(first), "text1");
      }));
  auto* click1 = new QPushButton(QStringLiteral("click1"), panel);
  click1->setObjectName(QStringLiteral("click1"));
  column->addWidget(click1);
  column->addWidget(view_model::filter<CounterViewModel>(
      panel, [](CounterViewModel& vm) { return vm.second(); },
      [](int second) {
        app_core::QORVLog::debug(QStringLiteral("in counter2"));
        return valueText(QString::number(second), "text2");
      }));
  column->addWidget(view_model::filter<CounterViewModel>(
      panel, [](CounterViewModel& vm) { return std::pair(vm.first(), vm.second()); },
      [](const std::pair<int, int>& both) {
        app_core::QORVLog::debug(QStringLiteral("in tuple "));
        return valueText(QStringLiteral("[%1, %2]").arg(both.first).arg(both.second), "tuple");
      }));
  auto* click2 = new QPushButton(QStringLiteral("click2"), panel);
  click2->setObjectName(QStringLiteral("click2"));
  column->addWidget(click2);
  column->addStretch(1);
  CounterViewModel* vm = &state::read<CounterViewModel>(panel);
  QObject::connect(click1, &QPushButton::clicked, vm, &CounterViewModel::add1);
  QObject::connect(click2, &QPushButton::clicked, vm, &CounterViewModel::add2);
  return panel;
}

}  // namespace

ProviderPage::ProviderPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ProviderPage"));
  setWindowTitle(QStringLiteral("provider"));
  setAutoFillBackground(true);
  auto* provider = new view_model::ViewModelProvider(
      {view_model::owned(std::make_shared<CounterViewModel>())},
      [](QWidget& context) {
        app_core::QORVLog::debug(QStringLiteral("in parent widget"));
        return counterPanel(context);
      },
      [](QWidget& context) { state::read<CounterViewModel>(&context).someInitialAction(); }, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(provider);
}

}  // namespace qorvi::module::example
