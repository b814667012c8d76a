#include "app/module/user_account/pages/trade_login/trade_login_container.h"

#include "app/module/user_account/pages/trade_login/trade_login_pages.h"
#include "app/module/user_account/pages/trade_login/trade_login_parts_p.h"
#include "app/widgets/dialog/desktop_dialog.h"

#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::user_account {

namespace {

class Header final : public QWidget {
public:
  Header(TradeLoginViewModel& vm, QWidget* parent) : QWidget(parent), _vm(vm) {
    setFixedHeight(trade_login::styleOf(this).headerHeight);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::TradeLoginStyle s = trade_login::styleOf(this);
    QPainter p(this);
    p.fillRect(rect(), s.headerBg);
    QFont f = font();
    f.setPixelSize(s.headerPixelSize);
    p.setFont(f);
    p.setPen(s.headerFg);
    p.drawText(rect(), Qt::AlignCenter, _vm.getTitle());
  }

private:
  TradeLoginViewModel& _vm;
};

}  // namespace

TradeLoginPage::TradeLoginPage(TradeLoginViewModel& vm, QWidget* parent)
    : QWidget(parent), _vm(vm), _shown(vm.state()) {
  auto* c = new QVBoxLayout(this);
  c->setContentsMargins(0, 0, 0, 0);
  c->setSpacing(0);
  _header = new Header(vm, this);
  c->addWidget(_header);
  _current = tradeLoginPageFor(vm, this);
  c->addWidget(_current, 1);
  connect(&_vm, &TradeLoginViewModel::changed, this, &TradeLoginPage::rebuild);
}

TradeLoginStepPage* TradeLoginPage::current() const { return _current; }

void TradeLoginPage::rebuild() {
  _header->update();
  if (_vm.state() == _shown && _current) {
    _current->sync();
    return;
  }
  _shown = _vm.state();
  auto* c = static_cast<QVBoxLayout*>(layout());
  if (_current) {
    // The old page may be the one whose button is still being handled.
    c->removeWidget(_current);
    _current->hide();
    _current->deleteLater();
  }
  _current = tradeLoginPageFor(_vm, this);
  c->addWidget(_current, 1);
  _current->show();
}

TradeLoginContainer::TradeLoginContainer(providers::AccountPtr account, std::optional<TradeLoginState> state,
                                         QWidget* parent)
    : QWidget(parent), _vm(std::make_unique<TradeLoginViewModel>(std::move(account), state)) {
  setAutoFillBackground(false);
  auto* c = new QVBoxLayout(this);
  c->setContentsMargins(0, 0, 0, 0);
  _page = new TradeLoginPage(*_vm, this);
  c->addWidget(_page);
  connect(_vm.get(), &TradeLoginViewModel::closeRequested, this, [this](const QVariant& result) {
    if (const auto control = ui::DesktopDialogControl::of(this)) {
      if (ui::DesktopDialog* dialog = control->dialog()) dialog->pop(result);
    }
  });
}

TradeLoginContainer::~TradeLoginContainer() {
  // The pages hold the view model: they go first.
  delete _page;
}

}  // namespace qorvi::module::user_account
