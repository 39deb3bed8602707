// The answers of the test commands' prompts: "Prompt.<type>:<value>". A browser's answer is taken
// only while a prompt of that type is pending for it (any page could send the query otherwise).
// "FPS" sets the browser's windowless frame rate (1 to 60; below 1 or not a number: the default);
// "DSF" and other types change nothing; "null" (the prompt was cancelled) changes nothing.
#pragma once

#include <string>

#include "platform/cef/CefMessageRouter.h"

namespace client::test_runner {

class PromptHandler : public CefMessageRouterBrowserSide::Handler {
 public:
  // UI thread.
  bool OnQuery(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, std::int64_t queryId, const CefString& request,
               bool persistent, CefRefPtr<CefMessageRouterBrowserSide::Callback> callback) override;

  // A prompt of this type now waits for the browser's answer (the last one asked counts).
  static void ExpectAnswer(int browserId, const std::string& type);
  // The frame rate a "FPS" value sets: clamped to 1 ... 60, and the default for anything below 1.
  static int FrameRateFor(const std::string& value, int defaultRate);
};

}  // namespace client::test_runner
