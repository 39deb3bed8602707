// The client handler's decisions, as tables.
#include <gtest/gtest.h>

#include "platform/cef/CefLoadHandler.h"
#include "shell/browser/ClientHandlerRules.h"

namespace {

using namespace client::handler_rules;

// Slashes stay, but a raw # or ? would end the path, so such characters become percent codes.
// Non-ASCII letters are escaped by UTF-8 byte: 学 becomes %E5%AD%A6. A missing last slash is
// supplied, and a folder that isn't absolute gives an empty address.
TEST(ClientHandlerRules, ErrorPageUrlEscapesWhatAPathMayHold) {
  EXPECT_EQ(ErrorPageUrl("/opt/veko/"), "file:///opt/veko/web/error.html");
  EXPECT_EQ(ErrorPageUrl("/opt/my client/"), "file:///opt/my%20client/web/error.html");
  EXPECT_EQ(ErrorPageUrl("/opt/a#b%c?d/"), "file:///opt/a%23b%25c%3Fd/web/error.html");
  EXPECT_EQ(ErrorPageUrl("/home/学生/"), "file:///home/%E5%AD%A6%E7%94%9F/web/error.html");
  EXPECT_EQ(ErrorPageUrl("/opt/veko"), "file:///opt/veko/web/error.html");
  EXPECT_EQ(ErrorPageUrl("relative/"), "");
}

// An aborted load stays quiet, and so does the unknown scheme in the spotify row, but foo:bar
// failing inside an http page shows the error page. The last row is the stop against a loop.
TEST(ClientHandlerRules, WhichLoadErrorsShowTheErrorPage) {
  const std::string page = "file:///opt/veko/web/error.html";
  struct Case {
    int code;
    std::string frameUrl, failedUrl;
    bool shows;
  } cases[] = {
      {CefLoadHandler::ERR_ABORTED, "http://a/", "http://a/b", false},
      {CefLoadHandler::ERR_UNKNOWN_URL_SCHEME, "spotify:track:1", "spotify:track:1", false},
      {CefLoadHandler::ERR_UNKNOWN_URL_SCHEME, "http://a/", "foo:bar", true},
      {CefLoadHandler::ERR_FAILED, "http://a/", "http://a/", true},
      {-105, "", "http://unknown.invalid/", true},
      {CefLoadHandler::ERR_FAILED, "", page, false},  // the error page itself fails: nothing more
  };
  for (const Case& c : cases) EXPECT_EQ(ShowsErrorPage(c.code, c.frameUrl, c.failedUrl, page), c.shows) << c.code;
}

// The third row counts as the start page although its case differs and a query follows. The start
// page isn't loaded again, because if it caused the crash the reload could crash in turn. An empty
// address on either side gives no reload.
TEST(ClientHandlerRules, ReloadAfterTheWebProcessEnded) {
  const std::string start = "http://127.0.0.1:8860/student/main/toLogin";
  struct Case {
    std::string start, current;
    bool reloads;
  } cases[] = {
      {start, "http://127.0.0.1:8860/student/main/index", true},
      {start, start, false},
      {start, "HTTP://127.0.0.1:8860/Student/main/toLogin?x=1", false},
      {start, "", false},
      {"", "http://a/", false},
      {"chrome://crash", "http://a/", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ReloadsStartUrlAfterCrash(c.start, c.current), c.reloads) << c.current;
}

TEST(ClientHandlerRules, QuotaDragAndConsoleRecord) {
  // The limit is 20 * 1024 * 1024 = 20971520 and is itself still granted; a negative size passes
  // as well.
  EXPECT_TRUE(GrantsQuota(20971520));
  EXPECT_FALSE(GrantsQuota(20971521));
  EXPECT_TRUE(GrantsQuota(-1));
  EXPECT_TRUE(RefusesDrag(DRAG_OPERATION_LINK));
  EXPECT_TRUE(RefusesDrag(static_cast<cef_drag_operations_mask_t>(DRAG_OPERATION_COPY | DRAG_OPERATION_LINK)));
  EXPECT_FALSE(RefusesDrag(static_cast<cef_drag_operations_mask_t>(DRAG_OPERATION_COPY | DRAG_OPERATION_MOVE)));
  EXPECT_EQ(ConsoleRecord("hi 你好", "http://a/p.js", 12),
            "Message: hi 你好\r\nSource: http://a/p.js\r\nLine: 12\r\n-----------------------\r\n");
}

TEST(ClientHandlerRules, KeysThePageNeverSeesOutsideTextFields) {
  for (cef_key_event_type_t type : {KEYEVENT_RAWKEYDOWN, KEYEVENT_KEYDOWN, KEYEVENT_KEYUP, KEYEVENT_CHAR}) {
    for (int key : {8, 32, 65, 13}) {
      for (bool editable : {false, true}) {
        CefKeyEvent event;
        event.type = type;
        event.windows_key_code = key;
        event.focus_on_editable_field = editable;
        // 8 is backspace and 32 is space; 65 and 13 are there as keys that must pass. All four
        // event types follow the same rule, so the page doesn't get a key's release without its
        // press.
        EXPECT_EQ(SwallowsKey(event), !editable && (key == 8 || key == 32)) << type << " " << key << " " << editable;
      }
    }
  }
}

}  // namespace
