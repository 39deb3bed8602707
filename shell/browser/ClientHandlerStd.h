// The client handler of a windowed browser (the engine creates and paints its window).
#pragma once

#include "shell/browser/ClientHandler.h"

namespace client {

class ClientHandlerStd : public ClientHandler {
 public:
  ClientHandlerStd(Delegate* delegate, const std::string& startupUrl) : ClientHandler(delegate, false, startupUrl) {}

 private:
  IMPLEMENT_REFCOUNTING(ClientHandlerStd);
};

}  // namespace client
