// Who sent a classroom message, and which native commands this client obeys from whom. The sender
// is the identifier the messaging layer vouches for (CustomMsgItem::sender, from the broker's
// ACL); a role or identifier written in the message body is never trusted.
#pragma once

#include <string>

enum class SenderKind {
  Teacher,    // byte-equal to the lesson record's teacher identifier
  Assistant,  // a listed identifier (CUserManager::IsListedId)
  Self,       // this client's own identifier
  Other,      // a student or a stranger
};

SenderKind KindOf(const std::string& sender);
const char* SenderKindName(SenderKind kind);

struct NativeCommandContext {
  std::string command;  // data "type"
  std::string userId;   // data "userid"
  std::string sender;   // CustomMsgItem::sender
  SenderKind kind = SenderKind::Other;
  std::string ownId;    // this client's account identifier
  int ownRole = 3;
};

// The "obeyed when" rule of every native command. Teacher only: class begin and end, raise-hand
// mode, seats, raise-hand answers (raisehandfail also only for this client), camera and screen
// share; teacher or assistant: openmic, bantext, allowtext; closemic also when a member gives back
// its own microphone; applyraisehand only for the sender itself; applyclassinfo only on the
// teacher's client. Anything else is not obeyed.
bool IsNativeCommandObeyed(const NativeCommandContext& context);
// pushclass: teacher or assistant.
bool IsTeacherOrAssistant(SenderKind kind);
