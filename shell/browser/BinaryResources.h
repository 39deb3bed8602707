// The shell's built-in files (test pages, a picture): a fixed table of names and resource ids,
// loaders by id and by name, and the resources themselves, built from the files of
// shell/resources at build time. A file of that folder becomes the resource of its table name;
// a table name without a file is absent, and every loader says so.
#pragma once

#include <cstddef>
#include <string>

#include "platform/cef/CefStreamReader.h"
#include "platform/win32/EmbeddedFile.h"

namespace client {

// The numeric resource type of the built-in files.
inline constexpr int kBinaryResourceType = 256;

// Found only with a non-empty resource; the bytes belong to the program, the caller frees nothing.
bool LoadBinaryResourceById(int id, std::size_t& size, const unsigned char*& bytes);
// 0 for a name outside the table (exact, case-sensitive).
int FindBinaryResourceId(const std::string& name);
// False, with text left as it was, when the name or its resource is absent.
bool LoadBinaryResourceText(const std::string& name, std::string& text);
// Null when the name or its resource is absent.
CefRefPtr<CefStreamReader> OpenBinaryResourceReader(const std::string& name);

// Makes every file whose name is in the table the resource of that id (the program's own
// folder is added on first use; a test may add another). Files outside the table are skipped.
void AddBinaryResourceFiles(const EmbeddedFile* files, unsigned count);

}  // namespace client
