#include "dev_tools/dev_tools_manager.h"
#include "response_cache/dio_cache_manager.h"

#include <gtest/gtest.h>

using namespace qorvi;

TEST(DioCacheManagerDevTools, EveryCacheManagerRegistersItsCategoryUnderOneTitle) {
  dev_tools::DevToolsManager& registry = dev_tools::DevToolsManager::instance();
  EXPECT_EQ(&registry, &dev_tools::DevToolsManager::instance());

  (void)response_cache::DioCacheManager::shared();
  ASSERT_EQ(registry.categories().size(), 2u);
  EXPECT_EQ(registry.categories()[0]->title(), u"常规"_qs);
  const auto first = registry.category(u"HTTP缓存"_qs);
  ASSERT_TRUE(first);

  // A second manager registers again: still two categories, the newer one in place.
  response_cache::DioCacheManager second;
  ASSERT_EQ(registry.categories().size(), 2u);
  EXPECT_EQ(registry.categories()[1]->title(), u"HTTP缓存"_qs);
  EXPECT_NE(registry.categories()[1], first);
}
