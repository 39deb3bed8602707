// The machine's network address for the page.
#pragma once

#include <string>

namespace client::binding_test {

// "%02X-%02X-%02X-%02X-%02X-%02X" of the first interface with a 6-byte hardware address that is
// neither loopback nor all zeros; false (and an empty text) when there is none.
bool GetMacAddress(std::string& mac);

}  // namespace client::binding_test
