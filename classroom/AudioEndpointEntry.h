// One sound device as the classroom window lists it.
#pragma once

#include <string>

struct AudioEndpointEntry {
  std::wstring id;
  std::wstring name;
};
