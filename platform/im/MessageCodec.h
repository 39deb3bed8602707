// The wire form of a message's content: id, timestamp and elements, pictures included.
// The sender is not part of it: receivers take it from the server's routing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/im/TIMMessage.h"

namespace veko::im {

struct PictureBlob {
  int elem_index = 0;
  std::string extension;  // lower-case letters and digits only, may be empty
  std::string bytes;
};

struct DecodedMessage {
  TIMMessage message;  // picture elements come without their list; see pictures
  std::vector<PictureBlob> pictures;
};

class MessageCodec {
 public:
  static constexpr std::size_t kMaxPictureBytes = 20u << 20;

  // Picture elements are read from their files; on failure `error` says which and the result is
  // empty.
  static std::string Encode(const TIMMessage& msg, const std::string& msg_id, std::uint64_t timestamp,
                            std::string* error);
  // Empty for anything malformed, truncated or of another version.
  static std::optional<DecodedMessage> Decode(const std::string& payload);

  // The extension of `path` as the codec carries it ("png"), or empty.
  static std::string SafeExtension(const std::string& path);
};

}  // namespace veko::im
