// CBuffer: a plain byte block passed between the sound capture, playback and loopback code.
#pragma once

class CBuffer {
 public:
  // Allocates size bytes (uninitialised); owned, and released on destruction, when autoDelete is
  // set. A size <= 0 or a failed allocation gives an empty buffer (null data, length 0).
  CBuffer(int size, bool autoDelete);
  // Wraps memory owned by somebody else; never released here. Null data or size <= 0 gives an empty buffer.
  CBuffer(void* data, int size);
  virtual ~CBuffer();

  // A copy would release the same block twice.
  CBuffer(const CBuffer&) = delete;
  CBuffer& operator=(const CBuffer&) = delete;

  // Users read and write the fields directly.
  char* m_data = nullptr;
  int m_length = 0;
  int m_filled = 0;  // set by users when the block holds captured sound
  int m_autoDelete = 0;
};
