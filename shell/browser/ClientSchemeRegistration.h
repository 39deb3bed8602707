// The one custom scheme of the client, "client", registered by every process.
#pragma once

#include "platform/cef/CefSchemeRegistrar.h"

namespace client::scheme_test {

inline constexpr char kClientScheme[] = "client";

// Standard, not local, not display-isolated.
void AddClientScheme(CefRawPtr<CefSchemeRegistrar> registrar);

}  // namespace client::scheme_test
