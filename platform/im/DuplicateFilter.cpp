#include "platform/im/DuplicateFilter.h"

namespace veko::im {

bool DuplicateFilter::FirstSight(const std::string& sender, const std::string& id) {
  Seen& seen = senders_[sender];
  if (!seen.ids.insert(id).second) return false;
  seen.order.push_back(id);
  if (seen.order.size() > per_sender_) {
    seen.ids.erase(seen.order.front());
    seen.order.pop_front();
  }
  return true;
}

}  // namespace veko::im
