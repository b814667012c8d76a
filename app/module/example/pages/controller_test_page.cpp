#include "app/module/example/pages/controller_test_page.h"

#include "app/core/controller/app_controller.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qorvi::module::example {

namespace {

QCoro::Task<void> carryOut(QPointer<QLabel> outcome, QString text) {
  controller::AppController* app = controller::AppController::instance();
  QString shown;
  try {
    if (app == nullptr) {
      throw std::runtime_error("no controller in this window");
    }
    // A text with a scheme is a link, anything else a path.
    const bool isLink = text.contains(QStringLiteral("://"));
    QCoro::Task<QVariant> task = isLink ? app->link(text) : app->push(text);
    const QVariant result = co_await std::move(task);
    shown = QStringLiteral("完成: ") + (result.isValid() ? result.toString() : QStringLiteral("(无返回值)"));
  } catch (const std::exception& e) {
    shown = QStringLiteral("失败: ") + QString::fromUtf8(e.what());
  }
  if (outcome) {
    outcome->setText(shown);
  }
}

}  // namespace

ControllerTestPage::ControllerTestPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ControllerTestPage"));
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout();
  _input = new QLineEdit(this);
  _input->setObjectName(QStringLiteral("linkInput"));
  _input->setText(QStringLiteral("qorv://invoke/example/test_invoke?name=qorvi"));
  auto* go = new QPushButton(QStringLiteral("打开"), this);
  go->setObjectName(QStringLiteral("runButton"));
  auto* back = new QPushButton(QStringLiteral("返回"), this);
  back->setObjectName(QStringLiteral("backButton"));
  row->addWidget(_input, 1);
  row->addWidget(go);
  row->addWidget(back);
  _outcome = new QLabel(this);
  _outcome->setObjectName(QStringLiteral("outcome"));
  _outcome->setTextFormat(Qt::PlainText);
  _outcome->setWordWrap(true);
  layout->addLayout(row);
  layout->addWidget(_outcome);
  layout->addStretch(1);

  connect(go, &QPushButton::clicked, this, [this] { run(_input->text().trimmed()); });
  connect(_input, &QLineEdit::returnPressed, this, [this] { run(_input->text().trimmed()); });
  connect(back, &QPushButton::clicked, this, [] {
    if (controller::AppController* app = controller::AppController::instance()) {
      app->pop();
    }
  });
}

void ControllerTestPage::run(const QString& text) {
  if (text.isEmpty()) {
    return;
  }
  _outcome->setText(QStringLiteral("…"));
  async::spawn(carryOut(QPointer<QLabel>(_outcome), text));
}

QString ControllerTestPage::outcome() const { return _outcome->text(); }

}  // namespace qorvi::module::example
