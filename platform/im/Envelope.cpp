#include "platform/im/Envelope.h"

#include "platform/im/ImNames.h"
#include "platform/im/WireFormat.h"

namespace veko::im {
namespace {

constexpr char kMagic[4] = {'V', 'K', 'E', 'V'};
constexpr std::uint8_t kVersion = 1;
constexpr std::size_t kKindOffset = sizeof kMagic + 1;
// On the wire a re-published Data packet has its own kind byte; the fields are the same.
constexpr std::uint8_t kResentData = 5;

bool ValidRange(std::uint64_t first, std::uint64_t last) {
  return first >= 1 && first <= last && last - first < Envelope::kMaxRange;
}

}  // namespace

Envelope Envelope::Of(Kind kind, std::string session) {
  Envelope e;
  e.kind = kind;
  e.session = std::move(session);
  return e;
}

Envelope Envelope::Data(std::string session, std::uint64_t seq, std::string content) {
  Envelope e = Of(Kind::Data, std::move(session));
  e.seq = seq;
  e.content = std::move(content);
  return e;
}

Envelope Envelope::Repair(std::string target, std::string target_session, std::uint64_t first, std::uint64_t last) {
  Envelope e = Of(Kind::Repair, {});
  e.target = std::move(target);
  e.target_session = std::move(target_session);
  e.first = first;
  e.last = last;
  return e;
}

Envelope Envelope::Gone(std::string session, std::uint64_t first, std::uint64_t last) {
  Envelope e = Of(Kind::Gone, std::move(session));
  e.first = first;
  e.last = last;
  return e;
}

Envelope Envelope::Tail(std::string session, std::uint64_t latest, bool ask) {
  Envelope e = Of(Kind::Tail, std::move(session));
  e.seq = latest;
  e.ask = ask;
  return e;
}

void Envelope::MarkResent(std::string* packet) {
  if (packet->size() > kKindOffset && static_cast<std::uint8_t>((*packet)[kKindOffset]) == 1) {
    (*packet)[kKindOffset] = static_cast<char>(kResentData);
  }
}

bool Envelope::LooksLikeEnvelope(const std::string& payload) {
  return payload.compare(0, sizeof kMagic, kMagic, sizeof kMagic) == 0;
}

std::string Envelope::Encode() const {
  std::string out(kMagic, sizeof kMagic);
  ByteWriter w(out);
  w.U8(kVersion);
  w.U8(kind == Kind::Data && resent ? kResentData : static_cast<std::uint8_t>(kind));
  w.Bytes(session);
  switch (kind) {
    case Kind::Data:
      w.U64(seq);
      w.Bytes(content);
      break;
    case Kind::Repair:
      w.Bytes(target);
      w.Bytes(target_session);
      w.U64(first);
      w.U64(last);
      break;
    case Kind::Gone:
      w.U64(first);
      w.U64(last);
      break;
    case Kind::Tail:
      w.U64(seq);
      w.U8(ask ? 1 : 0);
      break;
  }
  return out;
}

std::optional<Envelope> Envelope::Decode(const std::string& payload) {
  if (payload.size() < sizeof kMagic || !LooksLikeEnvelope(payload)) return std::nullopt;
  ByteReader r(payload, sizeof kMagic);
  Envelope e;
  std::uint8_t version = 0, kind = 0;
  if (!r.U8(&version) || version != kVersion || !r.U8(&kind) || !r.Bytes(&e.session, kMaxSessionBytes)) {
    return std::nullopt;
  }
  if (kind == kResentData) {
    kind = static_cast<std::uint8_t>(Kind::Data);
    e.resent = true;
  }
  e.kind = static_cast<Kind>(kind);
  bool ok = false;
  switch (e.kind) {
    case Kind::Data:
      ok = r.U64(&e.seq) && e.seq >= 1 && r.Bytes(&e.content) && !e.session.empty();
      break;
    case Kind::Repair:
      ok = r.Bytes(&e.target, 128) && IsValidIdentifier(e.target) && r.Bytes(&e.target_session, kMaxSessionBytes) &&
           r.U64(&e.first) && r.U64(&e.last) && ValidRange(e.first, e.last);
      break;
    case Kind::Gone:
      ok = r.U64(&e.first) && r.U64(&e.last) && ValidRange(e.first, e.last) && !e.session.empty();
      break;
    case Kind::Tail: {
      std::uint8_t ask = 0;
      ok = r.U64(&e.seq) && r.U8(&ask) && ask <= 1 && !e.session.empty();
      e.ask = ask == 1;
      break;
    }
    default:
      break;
  }
  if (!ok || !r.AtEnd()) return std::nullopt;
  return e;
}

}  // namespace veko::im
