#include "shell/browser/ClientSchemeRegistration.h"

namespace client::scheme_test {

void AddClientScheme(CefRawPtr<CefSchemeRegistrar> registrar) {
  if (registrar) registrar->AddCustomScheme(kClientScheme, true, false, false);
}

}  // namespace client::scheme_test
