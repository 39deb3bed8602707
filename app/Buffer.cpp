#include "app/Buffer.h"

#include <new>

CBuffer::CBuffer(int size, bool autoDelete) : m_autoDelete(autoDelete ? 1 : 0) {
  if (size <= 0) return;
  m_data = new (std::nothrow) char[static_cast<unsigned>(size)];
  if (m_data) m_length = size;
}

CBuffer::CBuffer(void* data, int size) {
  if (!data || size <= 0) return;
  m_data = static_cast<char*>(data);
  m_length = size;
}

CBuffer::~CBuffer() {
  if (m_autoDelete && m_data) delete[] m_data;
}
