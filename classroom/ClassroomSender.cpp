/*
 * Classifies a sender by comparing its identifier with those the user manager holds, and decides
 * from a table whether a native command takes effect here. The kind reaches IsNativeCommandObeyed
 * inside its context; the function finds the command's row and applies that row's rule, using the
 * userid from the message only for comparison with the sender or this client's own identifier.
 */
#include "classroom/ClassroomSender.h"

#include <array>
#include <string_view>

#include "app/text/TextConversions.h"
#include "media/im/UserManager.h"

// The order settles overlaps: on the teacher's own client the teacher's identifier yields Teacher,
// not Self, and a listed member's own identifier yields Assistant.
SenderKind KindOf(const std::string& sender) {
  if (sender.empty()) return SenderKind::Other;
  const std::string teacher = NarrowString(std::wstring(g_userManager.GetTeacherId().GetString()));
  if (!teacher.empty() && sender == teacher) return SenderKind::Teacher;
  if (g_userManager.IsListedId(CString(WidenString(sender).c_str()))) return SenderKind::Assistant;
  const std::string own = NarrowString(std::wstring(g_userManager.GetUserId().GetString()));
  if (!own.empty() && sender == own) return SenderKind::Self;
  return SenderKind::Other;
}

const char* SenderKindName(SenderKind kind) {
  switch (kind) {
    case SenderKind::Teacher:
      return "teacher";
    case SenderKind::Assistant:
      return "assistant";
    case SenderKind::Self:
      return "self";
    case SenderKind::Other:
      break;
  }
  return "other";
}

bool IsTeacherOrAssistant(SenderKind kind) { return kind == SenderKind::Teacher || kind == SenderKind::Assistant; }

namespace {

enum class Rule { Teacher, TeacherForMe, TeacherOrAssistant, TeacherAssistantOrOwnMic, OwnRequest, OnTeacherClient };

struct CommandRule {
  std::string_view command;
  Rule rule;
};

// The size must equal the number of rows. A larger one would pad the table with an empty command
// under Rule::Teacher, the enum's first value.
constexpr std::array<CommandRule, 17> kRules{{
    {"allowraisehand", Rule::Teacher},
    {"banraisehand", Rule::Teacher},
    {"clearquestionseats", Rule::Teacher},
    {"raisehandsuccess", Rule::Teacher},
    {"raisehandfail", Rule::TeacherForMe},
    {"beginclass", Rule::Teacher},
    {"endclass", Rule::Teacher},
    {"opencamera", Rule::Teacher},
    {"closecamera", Rule::Teacher},
    {"beginscreenshare", Rule::Teacher},
    {"endscreenshare", Rule::Teacher},
    {"openmic", Rule::TeacherOrAssistant},
    {"bantext", Rule::TeacherOrAssistant},
    {"allowtext", Rule::TeacherOrAssistant},
    {"closemic", Rule::TeacherAssistantOrOwnMic},
    {"applyraisehand", Rule::OwnRequest},
    {"applyclassinfo", Rule::OnTeacherClient},
}};

}  // namespace

bool IsNativeCommandObeyed(const NativeCommandContext& c) {
  for (const CommandRule& entry : kRules) {
    if (entry.command != c.command) continue;
    const bool teacher = c.kind == SenderKind::Teacher;
    switch (entry.rule) {
      case Rule::Teacher:
        return teacher;
      case Rule::TeacherForMe:
        return teacher && !c.ownId.empty() && c.userId == c.ownId;
      case Rule::TeacherOrAssistant:
        return IsTeacherOrAssistant(c.kind);
      case Rule::TeacherAssistantOrOwnMic:
        // Member s7 may close its own microphone (sender s7, userid s7) but not that of s8. The
        // empty test keeps a missing sender from matching a missing userid.
        return IsTeacherOrAssistant(c.kind) || (!c.sender.empty() && c.userId == c.sender);
      case Rule::OwnRequest:
        return !c.sender.empty() && c.userId == c.sender;
      case Rule::OnTeacherClient:
        // The sender's kind plays no part here; the default ownRole of 3 refuses.
        return c.ownRole == 1;
    }
  }
  return false;  // openwhiteboard, closewhiteboard and unknown commands
}
