#include "platform/im/MessageCodec.h"

#include <fstream>
#include <iterator>

#include "platform/im/TIMCustomElem.h"
#include "platform/im/TIMImageElem.h"
#include "platform/im/TIMTextElem.h"
#include "platform/im/WireFormat.h"

namespace veko::im {
namespace {

constexpr char kMagic[4] = {'V', 'K', 'I', 'M'};
constexpr std::uint8_t kVersion = 1;
constexpr std::size_t kMaxElems = 256;

bool ReadFile(const std::string& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const auto size = in.tellg();
  if (size < 0 || static_cast<std::size_t>(size) > MessageCodec::kMaxPictureBytes) return false;
  in.seekg(0);
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return static_cast<bool>(in) || in.eof();
}

}  // namespace

std::string MessageCodec::SafeExtension(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  const auto dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = path.substr(dot + 1);
  if (ext.empty() || ext.size() > 5) return {};
  for (char& c : ext) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return {};
  }
  return ext;
}

std::string MessageCodec::Encode(const TIMMessage& msg, const std::string& msg_id, std::uint64_t timestamp,
                                 std::string* error) {
  std::string out(kMagic, sizeof kMagic);
  ByteWriter w(out);
  w.U8(kVersion);
  w.Bytes(msg_id);
  w.U64(timestamp);
  w.U32(static_cast<std::uint32_t>(msg.GetElemCount()));
  for (int i = 0; i < msg.GetElemCount(); ++i) {
    const TIMElem* elem = msg.GetElem(i);
    w.U8(static_cast<std::uint8_t>(elem->type()));
    switch (elem->type()) {
      case kElemText:
        w.Bytes(static_cast<const TIMTextElem*>(elem)->content());
        break;
      case kElemCustom:
        w.Bytes(static_cast<const TIMCustomElem*>(elem)->data());
        break;
      case kElemImage: {
        const auto* image = static_cast<const TIMImageElem*>(elem);
        std::string bytes;
        if (!ReadFile(image->path(), &bytes)) {
          if (error) *error = "cannot read picture file " + image->path();
          return {};
        }
        w.Bytes(SafeExtension(image->path()));
        w.Bytes(bytes);
        break;
      }
      default:
        if (error) *error = "unsupported element type";
        return {};
    }
  }
  return out;
}

std::optional<DecodedMessage> MessageCodec::Decode(const std::string& payload) {
  if (payload.size() < sizeof kMagic + 1 || payload.compare(0, sizeof kMagic, kMagic, sizeof kMagic) != 0) {
    return std::nullopt;
  }
  ByteReader r(payload, sizeof kMagic);
  std::uint8_t version = 0;
  DecodedMessage out;
  std::uint32_t count = 0;
  if (!r.U8(&version) || version != kVersion || !r.Bytes(&out.message.msg_id_) ||
      !r.U64(&out.message.timestamp_) || !r.U32(&count) || count > kMaxElems) {
    return std::nullopt;
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint8_t type = 0;
    std::string data;
    if (!r.U8(&type)) return std::nullopt;
    switch (type) {
      case kElemText:
        if (!r.Bytes(&data)) return std::nullopt;
        out.message.AddElem(TIMTextElem(std::move(data)));
        break;
      case kElemCustom:
        if (!r.Bytes(&data)) return std::nullopt;
        out.message.AddElem(TIMCustomElem(std::move(data)));
        break;
      case kElemImage: {
        PictureBlob blob;
        blob.elem_index = static_cast<int>(i);
        // The send cap holds on receipt too: a larger picture refuses the message before a copy.
        if (!r.Bytes(&blob.extension) || !r.Bytes(&blob.bytes, kMaxPictureBytes)) return std::nullopt;
        if (SafeExtension("x." + blob.extension) != blob.extension) blob.extension.clear();
        out.message.AddElem(TIMImageElem());
        out.pictures.push_back(std::move(blob));
        break;
      }
      default:
        return std::nullopt;
    }
  }
  if (!r.AtEnd()) return std::nullopt;
  return out;
}

}  // namespace veko::im
