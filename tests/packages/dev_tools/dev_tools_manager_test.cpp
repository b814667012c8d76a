#include "dev_tools/dev_tools_manager.h"

#include <gtest/gtest.h>

using namespace qorvi::dev_tools;

namespace {

class TitledCategory final : public DevCategory {
public:
  explicit TitledCategory(QString title) : _title(std::move(title)) {}
  [[nodiscard]] QString title() const override { return _title; }

private:
  QString _title;
};

}  // namespace

TEST(DevToolsManager, OneRegistryWithTheGeneralSettingsAndOneCategoryPerTitle) {
  DevToolsManager& a = DevToolsManager::instance();
  EXPECT_EQ(&a, &DevToolsManager::instance());
  ASSERT_FALSE(a.categories().empty());
  EXPECT_EQ(a.categories().front()->title(), u"常规"_qs);

  auto first = std::make_shared<TitledCategory>(u"HTTP缓存"_qs);
  auto second = std::make_shared<TitledCategory>(u"HTTP缓存"_qs);
  a.registerCategory(first);
  a.registerCategory(std::make_shared<TitledCategory>(u"其他"_qs));
  a.registerCategory(second);  // a second cache manager registers again
  ASSERT_EQ(a.categories().size(), 3u);
  EXPECT_EQ(a.categories()[1], second) << "replaced in its place";
  EXPECT_EQ(a.category(u"HTTP缓存"_qs), second);
  EXPECT_EQ(a.categories()[2]->title(), u"其他"_qs);
}
