#include "platform/cef/CefStreamReader.h"

#include <cstdio>
#include <algorithm>
#include <cstring>

namespace {

class HandlerReader : public CefStreamReader {
 public:
  explicit HandlerReader(CefRefPtr<CefReadHandler> handler) : handler_(handler) {}
  size_t Read(void* ptr, size_t size, size_t n) override { return handler_->Read(ptr, size, n); }
  int Seek(std::int64_t offset, int whence) override { return handler_->Seek(offset, whence); }
  std::int64_t Tell() override { return handler_->Tell(); }
  int Eof() override { return handler_->Eof(); }

 private:
  CefRefPtr<CefReadHandler> handler_;
  IMPLEMENT_REFCOUNTING(HandlerReader);
};

}  // namespace

CefRefPtr<CefStreamReader> CefStreamReader::CreateForHandler(CefRefPtr<CefReadHandler> handler) {
  return handler ? new HandlerReader(handler) : nullptr;
}

size_t CefByteReadHandler::Read(void* ptr, size_t size, size_t n) {
  if (size == 0 || offset_ >= size_) return 0;
  const size_t wanted = size * n;
  const size_t count = std::min(wanted, size_ - offset_);
  std::memcpy(ptr, bytes_ + offset_, count);
  offset_ += count;
  return count;
}

int CefByteReadHandler::Seek(std::int64_t offset, int whence) {
  std::int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<std::int64_t>(offset_);
  else if (whence == SEEK_END) base = static_cast<std::int64_t>(size_);
  else if (whence != SEEK_SET) return -1;
  const std::int64_t target = base + offset;
  if (target < 0 || target > static_cast<std::int64_t>(size_)) return -1;
  offset_ = static_cast<size_t>(target);
  return 0;
}
