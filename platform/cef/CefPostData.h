// The body of a request: an ordered list of elements, each empty, a run of bytes or a file name.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefString.h"

class CefPostDataElement : public CefBaseRefCounted {
 public:
  enum Type { PDE_TYPE_EMPTY = 0, PDE_TYPE_BYTES, PDE_TYPE_FILE };

  static CefRefPtr<CefPostDataElement> Create() { return new CefPostDataElement(); }

  void SetToEmpty() {
    type_ = PDE_TYPE_EMPTY;
    bytes_.clear();
    file_.clear();
  }
  void SetToFile(const CefString& fileName) {
    SetToEmpty();
    type_ = PDE_TYPE_FILE;
    file_ = fileName;
  }
  void SetToBytes(size_t size, const void* bytes) {
    SetToEmpty();
    type_ = PDE_TYPE_BYTES;
    if (size && bytes) bytes_.assign(static_cast<const char*>(bytes), size);
  }
  Type GetType() const { return type_; }
  CefString GetFile() const { return file_; }
  size_t GetBytesCount() const { return bytes_.size(); }
  // Copies at most size bytes; returns how many.
  size_t GetBytes(size_t size, void* bytes) const {
    const size_t n = std::min(size, bytes_.size());
    if (n) std::memcpy(bytes, bytes_.data(), n);
    return n;
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  CefPostDataElement() = default;
  Type type_ = PDE_TYPE_EMPTY;
  std::string bytes_;
  CefString file_;
  IMPLEMENT_REFCOUNTING(CefPostDataElement);
};

class CefPostData : public CefBaseRefCounted {
 public:
  using ElementVector = std::vector<CefRefPtr<CefPostDataElement>>;

  static CefRefPtr<CefPostData> Create() { return new CefPostData(); }

  size_t GetElementCount() const { return elements_.size(); }
  void GetElements(ElementVector& elements) const { elements = elements_; }
  bool AddElement(CefRefPtr<CefPostDataElement> element) {
    if (!element) return false;
    elements_.push_back(element);
    return true;
  }
  void RemoveElements() { elements_.clear(); }

 private:
  CefPostData() = default;
  ElementVector elements_;
  IMPLEMENT_REFCOUNTING(CefPostData);
};
