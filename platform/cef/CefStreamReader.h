// Streams to read resources from: a reader over a read handler, and the handler over a run of
// bytes that belong to someone else (kept alive by an optional owner).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefRefPtr.h"

class CefReadHandler : public virtual CefBaseRefCounted {
 public:
  // Bytes read: size * n at most.
  virtual size_t Read(void* ptr, size_t size, size_t n) = 0;
  // whence: SEEK_SET, SEEK_CUR or SEEK_END. 0 on success.
  virtual int Seek(std::int64_t offset, int whence) = 0;
  virtual std::int64_t Tell() = 0;
  virtual int Eof() = 0;
};

class CefStreamReader : public virtual CefBaseRefCounted {
 public:
  static CefRefPtr<CefStreamReader> CreateForHandler(CefRefPtr<CefReadHandler> handler);
  virtual size_t Read(void* ptr, size_t size, size_t n) = 0;
  virtual int Seek(std::int64_t offset, int whence) = 0;
  virtual std::int64_t Tell() = 0;
  virtual int Eof() = 0;
};

class CefByteReadHandler : public CefReadHandler {
 public:
  CefByteReadHandler(const unsigned char* bytes, size_t size, CefRefPtr<CefBaseRefCounted> source)
      : bytes_(bytes), size_(size), source_(source) {}

  size_t Read(void* ptr, size_t size, size_t n) override;
  int Seek(std::int64_t offset, int whence) override;
  std::int64_t Tell() override { return static_cast<std::int64_t>(offset_); }
  int Eof() override { return offset_ >= size_ ? 1 : 0; }

 private:
  const unsigned char* bytes_;
  size_t size_;
  size_t offset_ = 0;
  CefRefPtr<CefBaseRefCounted> source_;
  IMPLEMENT_REFCOUNTING(CefByteReadHandler);
};
