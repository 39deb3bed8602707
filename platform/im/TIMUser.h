// Who logs in: account type, application id at the account system, identifier.
#pragma once

#include <string>

struct TIMUser {
  std::string account_type;
  std::string app_id_at_3rd;
  std::string identifier;
};
