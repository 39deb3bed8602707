#include "app/Buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

namespace {

static_assert(!std::is_copy_constructible_v<CBuffer> && !std::is_copy_assignable_v<CBuffer>,
              "a copied buffer would release its block twice");

TEST(CBufferTest, AllocatingBufferSizes) {
  struct Case {
    int size;
    bool hasData;
    int length;
  } cases[] = {{4096, true, 4096}, {1, true, 1}, {0, false, 0}, {-1, false, 0}, {-4096, false, 0}};
  for (const auto& c : cases) {
    CBuffer b(c.size, true);
    EXPECT_EQ(b.m_data != nullptr, c.hasData) << c.size;
    EXPECT_EQ(b.m_length, c.length) << c.size;
    EXPECT_EQ(b.m_filled, 0);
    if (b.m_data) std::memset(b.m_data, 0x5A, static_cast<size_t>(b.m_length));  // the block is usable
  }
}

TEST(CBufferTest, WrappingBufferNeverOwnsTheMemory) {
  char storage[100] = {};
  struct Case {
    void* data;
    int size;
    bool hasData;
    int length;
  } cases[] = {{nullptr, 100, false, 0}, {storage, 100, true, 100}, {storage, 0, false, 0}, {storage, -3, false, 0}};
  for (const auto& c : cases) {
    CBuffer b(c.data, c.size);
    EXPECT_EQ(b.m_data != nullptr, c.hasData);
    EXPECT_EQ(b.m_length, c.length);
    EXPECT_EQ(b.m_autoDelete, 0);
  }
  // Destroying the wrappers released nothing: the stack array is still ours (ASan would object).
  storage[99] = 1;
  EXPECT_EQ(storage[99], 1);
}

TEST(CBufferTest, BlockWithoutAutoDeleteIsLeftToItsUser) {
  char* block = nullptr;
  {
    CBuffer b(4096, false);
    ASSERT_NE(b.m_data, nullptr);
    block = b.m_data;
  }
  delete[] block;  // a second release would be caught by ASan
}

}  // namespace
