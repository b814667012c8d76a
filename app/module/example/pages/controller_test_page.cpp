#include "app/module/example/pages/controller_test_page.h"

#include "app/core/controller/app_controller.h"
#include "async/spawn.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <stdexcept>

namespace qorvi::module::example {

namespace {

QCoro::Task<void> carryOut(QPointer<QLabel> outcome, QString text, bool isLink) {
  controller::AppController* app = controller::AppController::instance();
  if (app == nullptr) {
    throw std::runtime_error("no controller in this window");
  }
  try {
    // A named task: awaiting a conditional's temporary trips the compiler.
    QCoro::Task<QVariant> task = isLink ? app->link(text) : app->run(text);
    const QVariant result = co_await std::move(task);
    if (outcome) {
      outcome->setText(QStringLiteral("完成: ") + (result.isValid() ? result.toString() : QStringLiteral("(无返回值)")));
    }
  } catch (const std::exception& e) {
    if (outcome) {
      outcome->setText(QStringLiteral("失败: ") + QString::fromUtf8(e.what()));
    }
    // Shown here for whoever is testing, and reported like any other failure.
    throw;
  }
}

QFrame* divider(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

}  // namespace

ControllerTestPage::ControllerTestPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ControllerTestPage"));
  setWindowTitle(QStringLiteral("Controller Test"));
  setAutoFillBackground(true);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget(scroll);
  _body = body;
  auto* column = new QVBoxLayout(body);
  scroll->setWidget(body);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);

  addField(Field::webLink, QStringLiteral("输入页面链接"), QStringLiteral("https://www.hkex.com.hk/"));
  addField(Field::path, QStringLiteral("输入页面路经"), QStringLiteral("/ipo/ipo_center"));
  addField(Field::pageLink, QStringLiteral("输入页面地址"), QStringLiteral("qorv://push/ipo/ipo_center"));
  addField(Field::actionLink, QStringLiteral("输入方法地址"), QString::fromLatin1(kInvokeLink));

  auto* back = new QPushButton(QStringLiteral("回退"), body);
  back->setObjectName(QStringLiteral("backButton"));
  auto* home = new QPushButton(QStringLiteral("回到首页"), body);
  home->setObjectName(QStringLiteral("homeButton"));
  auto* invoke = new QPushButton(QStringLiteral("Test Invoke"), body);
  invoke->setObjectName(QStringLiteral("invokeButton"));
  column->addWidget(back);
  column->addWidget(divider(body));
  column->addWidget(home);
  column->addWidget(divider(body));
  column->addWidget(invoke);
  _outcome = new QLabel(body);
  _outcome->setObjectName(QStringLiteral("outcome"));
  _outcome->setTextFormat(Qt::PlainText);
  _outcome->setWordWrap(true);
  column->addWidget(_outcome);
  column->addStretch(1);

  connect(back, &QPushButton::clicked, this, [] {
    if (controller::AppController* app = controller::AppController::instance()) {
      app->pop();
    }
  });
  connect(home, &QPushButton::clicked, this, [] {
    if (controller::AppController* app = controller::AppController::instance()) {
      app->pop2Root();
    }
  });
  // The fixed link, whatever the action field holds.
  connect(invoke, &QPushButton::clicked, this, [this] { run(QString::fromLatin1(kInvokeLink)); });
}

void ControllerTestPage::addField(Field which, const QString& label, const QString& text) {
  QWidget* body = _body;
  auto* column = static_cast<QVBoxLayout*>(body->layout());
  const auto i = static_cast<int>(which);
  auto* title = new QLabel(label, body);
  _fields[i] = new QLineEdit(text, body);
  _fields[i]->setObjectName(QStringLiteral("field%1").arg(i));
  _jumps[i] = new QPushButton(QStringLiteral("跳转"), body);
  _jumps[i]->setObjectName(QStringLiteral("jump%1").arg(i));
  column->addWidget(title);
  column->addWidget(_fields[i]);
  column->addWidget(_jumps[i]);
  column->addWidget(divider(body));
  // The path field always goes to run, the others always to link.
  const bool isLink = which != Field::path;
  QLineEdit* input = _fields[i];
  connect(_jumps[i], &QPushButton::clicked, this, [this, input, isLink] { go(input->text().trimmed(), isLink); });
}

void ControllerTestPage::run(const QString& text) { go(text, text.contains(QStringLiteral("://"))); }

void ControllerTestPage::go(const QString& text, bool isLink) {
  if (text.isEmpty()) {
    return;
  }
  _outcome->setText(QStringLiteral("…"));
  async::spawn(carryOut(QPointer<QLabel>(_outcome), text, isLink));
}

QString ControllerTestPage::outcome() const { return _outcome->text(); }

QLineEdit* ControllerTestPage::field(Field which) const { return _fields[static_cast<int>(which)]; }

QPushButton* ControllerTestPage::jumpButton(Field which) const { return _jumps[static_cast<int>(which)]; }

}  // namespace qorvi::module::example
