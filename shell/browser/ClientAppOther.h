// Application object of engine sub-processes other than the renderer.
#pragma once

#include "shell/browser/ClientApp.h"

namespace client {

class ClientAppOther : public ClientApp {
 public:
  ClientAppOther() = default;

 private:
  IMPLEMENT_REFCOUNTING(ClientAppOther);
};

}  // namespace client
