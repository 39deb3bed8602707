// Which identifiers and group ids the layer accepts, and how a group id becomes a topic level.
#pragma once

#include <string>
#include <string_view>

namespace veko::im {

// Identifiers stand raw in topics, client ids and the broker's ACL: non-empty, at most 128 bytes,
// no '/', '+', '#', no leading '$', no control characters.
bool IsValidIdentifier(std::string_view identifier);
// Group ids may hold any printable text (at most 128 bytes); they are escaped into one level.
bool IsValidGroupId(std::string_view group);

// Percent-escapes '%', '/', '+', '#', a leading '$' and control bytes, so the level means
// exactly this group and nothing wider.
std::string EncodeTopicLevel(std::string_view group);
// The inverse; false for a malformed escape.
bool DecodeTopicLevel(std::string_view level, std::string* group);

}  // namespace veko::im
