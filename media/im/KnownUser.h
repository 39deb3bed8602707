// A classroom member as the lesson data names it: IM identifier and nickname.
#pragma once

#include <string>

struct KnownUser {
  std::string identifier;
  std::string nickname;
};
