// Which pages may use the page bridge: the school's pages under the configured base URLs (same
// scheme, host and port; the path below the base path at a "/") and the program's own pages
// under <program folder>web/ (by canonical path, so "web/../" and "web2/" stay outside).
#pragma once

#include <string>
#include <vector>

namespace client::binding_test {

class PageTrust {
 public:
  PageTrust(std::vector<std::string> baseUrls, std::string webFolder);

  bool Trusts(const std::string& url) const;

 private:
  struct Origin {
    std::string scheme;
    std::string host;
    int port = 0;
    std::string path;
  };
  static bool Parse(const std::string& url, Origin& origin, bool& hasUserInfo);
  bool TrustsFile(const std::string& url) const;

  std::vector<Origin> bases_;
  std::string webFolder_;
};

}  // namespace client::binding_test
