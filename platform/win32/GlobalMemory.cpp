/*
 * Hands out zeroed heap blocks whose handles are pointers to small descriptors, tracked in a
 * mutex-guarded set. Each call checks the handle against that set before reading the descriptor.
 */
#include "platform/win32/GlobalMemory.h"

#include <cstdlib>
#include <mutex>
#include <unordered_set>

namespace {

struct Block {
  SIZE_T size = 0;
  unsigned char* bytes = nullptr;
};

struct Blocks {
  std::mutex lock;
  std::unordered_set<Block*> live;
};

Blocks& TheBlocks() {
  static Blocks blocks;
  return blocks;
}

// Looks up the pointer value only. The lock is released on return, so the caller must not let the
// block be freed while using the result.
Block* Find(HGLOBAL memory) {
  auto* block = static_cast<Block*>(memory);
  Blocks& b = TheBlocks();
  std::lock_guard guard(b.lock);
  return b.live.count(block) ? block : nullptr;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT, SIZE_T size) {
  if (size == 0) return nullptr;
  auto* bytes = static_cast<unsigned char*>(std::calloc(size, 1));
  if (!bytes) return nullptr;
  auto* block = new Block{size, bytes};
  Blocks& b = TheBlocks();
  std::lock_guard guard(b.lock);
  b.live.insert(block);
  return block;
}

LPVOID GlobalLock(HGLOBAL memory) {
  Block* block = Find(memory);
  return block ? block->bytes : nullptr;
}

// There is no lock count; this only reports whether the handle is live.
BOOL GlobalUnlock(HGLOBAL memory) { return Find(memory) ? TRUE : FALSE; }

SIZE_T GlobalSize(HGLOBAL memory) {
  Block* block = Find(memory);
  return block ? block->size : 0;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
  auto* block = static_cast<Block*>(memory);
  {
    Blocks& b = TheBlocks();
    std::lock_guard guard(b.lock);
    // Erasing decides who frees: a second call with the same handle finds nothing and returns it
    // as failure.
    if (!b.live.erase(block)) return memory;
  }
  std::free(block->bytes);
  delete block;
  return nullptr;
}
