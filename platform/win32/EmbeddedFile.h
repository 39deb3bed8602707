// A file put into the program at build time (cmake/EmbedFiles.cmake): its name in the folder it
// came from, and its bytes, which live as long as the program.
#pragma once

#include <cstddef>

struct EmbeddedFile {
  const char* name;
  const unsigned char* bytes;
  std::size_t size;
};
