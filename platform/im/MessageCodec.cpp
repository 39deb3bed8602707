#include "platform/im/MessageCodec.h"

#include <fstream>
#include <iterator>

#include "platform/im/TIMCustomElem.h"
#include "platform/im/TIMImageElem.h"
#include "platform/im/TIMTextElem.h"

namespace veko::im {
namespace {

constexpr char kMagic[4] = {'V', 'K', 'I', 'M'};
constexpr std::uint8_t kVersion = 1;
constexpr std::size_t kMaxElems = 256;

void PutU8(std::string& out, std::uint8_t v) { out.push_back(static_cast<char>(v)); }

void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutU64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutBytes(std::string& out, const std::string& bytes) {
  PutU32(out, static_cast<std::uint32_t>(bytes.size()));
  out += bytes;
}

class Reader {
 public:
  explicit Reader(const std::string& in) : in_(in) {}

  bool U8(std::uint8_t* v) {
    if (left() < 1) return false;
    *v = static_cast<std::uint8_t>(in_[pos_++]);
    return true;
  }
  bool U32(std::uint32_t* v) {
    if (left() < 4) return false;
    *v = 0;
    for (int i = 0; i < 4; ++i) *v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(in_[pos_++])) << (8 * i);
    return true;
  }
  bool U64(std::uint64_t* v) {
    if (left() < 8) return false;
    *v = 0;
    for (int i = 0; i < 8; ++i) *v |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(in_[pos_++])) << (8 * i);
    return true;
  }
  bool Bytes(std::string* v) {
    std::uint32_t n = 0;
    if (!U32(&n) || left() < n) return false;
    v->assign(in_, pos_, n);
    pos_ += n;
    return true;
  }
  bool AtEnd() const { return pos_ == in_.size(); }

 private:
  std::size_t left() const { return in_.size() - pos_; }
  const std::string& in_;
  std::size_t pos_ = 0;
};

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
  PutU8(out, kVersion);
  PutBytes(out, msg_id);
  PutU64(out, timestamp);
  PutU32(out, static_cast<std::uint32_t>(msg.GetElemCount()));
  for (int i = 0; i < msg.GetElemCount(); ++i) {
    const TIMElem* elem = msg.GetElem(i);
    PutU8(out, static_cast<std::uint8_t>(elem->type()));
    switch (elem->type()) {
      case kElemText:
        PutBytes(out, static_cast<const TIMTextElem*>(elem)->content());
        break;
      case kElemCustom:
        PutBytes(out, static_cast<const TIMCustomElem*>(elem)->data());
        break;
      case kElemImage: {
        const auto* image = static_cast<const TIMImageElem*>(elem);
        std::string bytes;
        if (!ReadFile(image->path(), &bytes)) {
          if (error) *error = "cannot read picture file " + image->path();
          return {};
        }
        PutBytes(out, SafeExtension(image->path()));
        PutBytes(out, bytes);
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
  Reader r(payload);
  std::uint8_t skip = 0;
  for (std::size_t i = 0; i < sizeof kMagic; ++i) r.U8(&skip);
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
        if (!r.Bytes(&blob.extension) || !r.Bytes(&blob.bytes)) return std::nullopt;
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
