// Drops messages seen before: delivery is at least once, so resends after a reconnect repeat
// ids. Remembers the most recent ids of each sender.
#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>

namespace veko::im {

class DuplicateFilter {
 public:
  explicit DuplicateFilter(std::size_t per_sender = 4096) : per_sender_(per_sender) {}

  // True the first time (sender, id) is seen.
  bool FirstSight(const std::string& sender, const std::string& id);
  void Clear() { senders_.clear(); }

 private:
  struct Seen {
    std::set<std::string> ids;
    std::deque<std::string> order;
  };
  std::size_t per_sender_;
  std::map<std::string, Seen> senders_;
};

}  // namespace veko::im
