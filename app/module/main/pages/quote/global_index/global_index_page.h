// The global index tab's screen: the Hong Kong panel over the mainland panel
// (36 : 60) on the left three quarters, the US panel on the right quarter,
// 16 around and between them. The page never lays out smaller than
// 1200 × 776; a smaller window scrolls it both ways (the vertical scroll
// bar shows while the pointer is over the page).
#pragma once

#include <QWidget>

class QScrollArea;

namespace qorvi::module::main {

class HKIndexs;
class HSIndexs;
class USIndexs;

class GlobalIndexPage final : public QWidget {
  Q_OBJECT

public:
  explicit GlobalIndexPage(QWidget* parent = nullptr);

  [[nodiscard]] QScrollArea* scrollArea() const { return _scroll; }
  [[nodiscard]] QWidget* content() const { return _content; }
  [[nodiscard]] HKIndexs* hkPanel() const { return _hk; }
  [[nodiscard]] HSIndexs* hsPanel() const { return _hs; }
  [[nodiscard]] USIndexs* usPanel() const { return _us; }

private:
  QScrollArea* _scroll = nullptr;
  QWidget* _content = nullptr;
  HKIndexs* _hk = nullptr;
  HSIndexs* _hs = nullptr;
  USIndexs* _us = nullptr;
};

}  // namespace qorvi::module::main
