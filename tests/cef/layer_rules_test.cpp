// Decisions of the browser layer that need no display: the sandbox rule, browsers asked for
// before the engine runs, GDK input in the engine's terms, load error codes, download names and
// the resource manager.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/cef/CefBrowserHost.h"
#include "platform/cef/CefContext.h"
#include "platform/cef/CefDownloadJob.h"
#include "platform/cef/CefGdkTranslate.h"
#include "platform/cef/CefResourceManager.h"
#include "platform/cef/CefStringResourceHandler.h"
#include "platform/cef/CefViewPolicy.h"

namespace {

// The first parameter says whether the process is root, the second is the setting, null when
// unset. Only "off" turns the sandbox off for a normal user, and root goes without it even when
// nothing is set.
TEST(CefSandbox, OnUnlessRootOrTurnedOffBySetting) {
  EXPECT_TRUE(CefContext::SandboxWantedFor(false, nullptr));
  EXPECT_TRUE(CefContext::SandboxWantedFor(false, "on"));
  EXPECT_FALSE(CefContext::SandboxWantedFor(false, "off"));
  EXPECT_FALSE(CefContext::SandboxWantedFor(true, nullptr));
}

// It used to say true from a worker and the browser never came.
TEST(CefCreateBrowser, BeforeTheEngineRunsIsRefusedOnEveryThread) {
  // The test means something only while no context exists, so it stops here if one is already
  // running in this process.
  ASSERT_EQ(CefContext::Get(), nullptr);
  CefWindowInfo info;
  EXPECT_FALSE(CefBrowserHost::CreateBrowser(info, nullptr, "about:blank", CefBrowserSettings(), nullptr));
  // Starts as true so that the last check passes only if the worker really stored a refusal. The
  // join comes before the read, so the two threads never touch the flag at once.
  bool fromWorker = true;
  std::thread([&] {
    fromWorker = CefBrowserHost::CreateBrowser(info, nullptr, "about:blank", CefBrowserSettings(), nullptr);
  }).join();
  EXPECT_FALSE(fromWorker);
}

TEST(CefGdkTranslate, KeysAndDragOperations) {
  struct Key {
    guint keyval;
    // Windows virtual key code expected for the GDK key. Letters give the capital's code in either
    // case, so GDK_KEY_a gives 65.
    int vk;
  } keys[] = {{GDK_KEY_BackSpace, 8}, {GDK_KEY_space, 32}, {GDK_KEY_Return, 13}, {GDK_KEY_a, 'A'}, {GDK_KEY_Z, 'Z'},
              {GDK_KEY_5, '5'},       {GDK_KEY_Left, 0x25}, {GDK_KEY_F5, 0x74}, {GDK_KEY_KP_0, 0x60}, {GDK_KEY_dead_acute, 0}};
  // Keypad 0 must stay apart from the digit row: 0x60 against '0', which is 0x30. A dead key has
  // no code of its own and gives 0. The key value is printed on failure because the loop has no
  // other trace of the row.
  for (const Key& k : keys) EXPECT_EQ(CefGdkTranslate::VirtualKeyOf(k.keyval), k.vk) << k.keyval;
  EXPECT_EQ(CefGdkTranslate::FlagsOf(GDK_SHIFT_MASK | GDK_CONTROL_MASK), EVENTFLAG_SHIFT_DOWN | EVENTFLAG_CONTROL_DOWN);
  EXPECT_EQ(CefGdkTranslate::DragMaskOf(GDK_ACTION_COPY), DRAG_OPERATION_COPY);
  // GDK actions are bits and may be combined, so each one has to be translated on its own and the
  // results joined. The cast is needed because OR on the enum's values yields an integer in C++.
  EXPECT_EQ(CefGdkTranslate::DragMaskOf(static_cast<GdkDragAction>(GDK_ACTION_COPY | GDK_ACTION_LINK)),
            DRAG_OPERATION_COPY | DRAG_OPERATION_LINK);
  // ASK has no direct counterpart among the drag operations and is passed on as GENERIC.
  EXPECT_EQ(CefGdkTranslate::DragMaskOf(static_cast<GdkDragAction>(GDK_ACTION_MOVE | GDK_ACTION_ASK)),
            DRAG_OPERATION_MOVE | DRAG_OPERATION_GENERIC);
}

TEST(CefViewPolicy, LoadErrorCodes) {
  // A GError code has meaning only together with its domain, so each row carries both.
  struct Case {
    GQuark domain;
    int code;
    int expected;
  } cases[] = {
      {WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED, CefLoadHandler::ERR_ABORTED},
      {WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_TRANSPORT, CefLoadHandler::ERR_FAILED},
      {WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL, CefLoadHandler::ERR_UNKNOWN_URL_SCHEME},
      // A navigation turned download is aborted, not failed.
      {WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE, CefLoadHandler::ERR_ABORTED},
      {WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_CANNOT_SHOW_URI, CefLoadHandler::ERR_UNKNOWN_URL_SCHEME},
  };
  for (const Case& c : cases) {
    // The test owns the error and frees it on each turn, so ErrorCodeOf may only read it.
    GError* error = g_error_new_literal(c.domain, c.code, "x");
    EXPECT_EQ(CefViewPolicy::ErrorCodeOf(error), c.expected) << c.code;
    g_error_free(error);
  }
  // A scheme the view does not load itself counts as external. The compare ignores case, so
  // "HTTPS" is still a web address.
  EXPECT_TRUE(CefViewPolicy::IsExternalScheme("spotify:track:1"));
  EXPECT_FALSE(CefViewPolicy::IsExternalScheme("HTTPS://example.com/"));
}

// Both kinds of slash separate, and only what follows the last one is kept: "a\\b\\c.txt" gives
// "c.txt". If nothing usable is left, as for "/etc/" or "..", the name becomes "download". A
// leading dot survives, and control characters are dropped from the middle of the name.
TEST(CefDownloadJob, SuggestedNamesAreCutToAPlainFileName) {
  EXPECT_EQ(CefDownloadJob::SafeFileName("课件.pdf"), "课件.pdf");
  EXPECT_EQ(CefDownloadJob::SafeFileName("../../.bashrc"), ".bashrc");
  EXPECT_EQ(CefDownloadJob::SafeFileName("a\\b\\c.txt"), "c.txt");
  EXPECT_EQ(CefDownloadJob::SafeFileName("/etc/"), "download");
  EXPECT_EQ(CefDownloadJob::SafeFileName(".."), "download");
  EXPECT_EQ(CefDownloadJob::SafeFileName(std::string("x\ny\x01.txt")), "xy.txt");
}

std::string Serve(CefRefPtr<CefResourceManager> manager, const std::string& url, std::string* mime = nullptr) {
  CefRefPtr<CefRequest> request = CefRequest::Create();
  request->SetURL(url);
  EXPECT_EQ(manager->OnBeforeResourceLoad(nullptr, nullptr, request, nullptr), RV_CONTINUE);
  CefRefPtr<CefResourceHandler> handler = manager->GetResourceHandler(nullptr, nullptr, request);
  if (!handler) return "<none>";
  CefRefPtr<CefResponse> response = CefResponse::Create();
  std::int64_t length = 0;
  CefString redirect;
  handler->GetResponseHeaders(response, length, redirect);
  if (mime) *mime = response->GetMimeType().ToString();
  // Sized from the length in the headers and filled by a single ReadResponse call. A handler that
  // delivered less would leave zero bytes at the end, and the caller's comparison would fail.
  std::string body(static_cast<size_t>(length), '\0');
  int read = 0;
  if (length > 0) handler->ReadResponse(body.data(), static_cast<int>(length), read, nullptr);
  return body;
}

TEST(CefResourceManager, ProvidersAnswerInOrderAfterTheFilter) {
  CefRefPtr<CefResourceManager> manager = CefResourceManager::Create();
  // Added with order 10 before the two of order 0, so the lower number has to win over the time of
  // adding. Among equal orders the one added first answers, which is why "early" comes before "c".
  manager->AddContentProvider("http://tests/page.html", "late", "text/html", 10, "b");
  manager->AddContentProvider("http://tests/page.html", "early", "text/html", 0, "a");
  manager->AddContentProvider("http://tests/page.html", "same order, added later", "text/html", 0, "c");
  // The query and the fragment are not part of the match, so this finds the provider for the plain
  // page address.
  EXPECT_EQ(Serve(manager, "http://tests/page.html?x=1#top"), "early");
  // Removal goes by the tag in the last argument, so "b" and "c" stay although all three share one
  // address.
  manager->RemoveProviders("a");
  EXPECT_EQ(Serve(manager, "http://tests/page.html"), "same order, added later");
  EXPECT_EQ(Serve(manager, "http://tests/other.html"), "<none>");
  manager->SetUrlFilter([](const std::string& url) { return url == "http://alias/" ? "http://tests/page.html" : url; });
  EXPECT_EQ(Serve(manager, "http://alias/"), "same order, added later");
  manager->RemoveAllProviders();
  EXPECT_EQ(manager->ProviderCount(), 0u);
}

TEST(CefResourceManager, DirectoryProviderServesItsFolderOnlyWithTheirTypes) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  auto root = std::filesystem::temp_directory_path() / ("veko-res-" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "site");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the manager reads the file.
  std::ofstream(root / "site" / "a.css") << "body{}";
  std::ofstream(root / "secret.txt") << "secret";
  CefRefPtr<CefResourceManager> manager = CefResourceManager::Create();
  manager->AddDirectoryProvider("http://tests/res", (root / "site").string(), 0, "dir");
  std::string mime;
  EXPECT_EQ(Serve(manager, "http://tests/res/a.css", &mime), "body{}");
  EXPECT_EQ(mime, "text/css");
  EXPECT_EQ(Serve(manager, "http://tests/res/../secret.txt"), "<none>");
  EXPECT_EQ(Serve(manager, "http://tests/res/missing.js"), "<none>");
  // The type comes from the path's extension without regard to case, after the query is cut off.
  EXPECT_EQ(CefResourceManager::DefaultMimeType("http://x/a.PNG?v=2"), "image/png");
  // The dot in the host "x.y" must not be read as an extension. A path that ends in a slash counts
  // as a page.
  EXPECT_EQ(CefResourceManager::DefaultMimeType("http://x.y/dir/"), "text/html");
  std::filesystem::remove_all(root);
}

}  // namespace
