// The test origin and the client scheme page, headless: URL filter, request dumps, the providers
// behind the resource manager, the built-in files and the scheme handler's reads.
#include <gtest/gtest.h>

#include "platform/cef/CefResourceManager.h"
#include "platform/cef/CefResponse.h"
#include "shell/browser/BinaryResourceProvider.h"
#include "shell/browser/BinaryResources.h"
#include "shell/browser/SchemeTest.h"
#include "shell/browser/TestRunner.h"

using namespace client;

namespace {

class NoCallback : public CefCallback {
 public:
  void Continue() override { ++continued; }
  void Cancel() override {}
  int continued = 0;
  IMPLEMENT_REFCOUNTING(NoCallback);
};

struct Served {
  bool found = false;
  int status = 0;
  std::string mimeType;
  std::string body;
  int lastRead = -1;  // bytes read by the call that ended the body
};

// Reads a handler to its end in pieces of the given size.
Served Drain(CefRefPtr<CefResourceHandler> handler, CefRefPtr<CefRequest> request, int piece = 4096) {
  Served served;
  if (!handler) return served;
  CefRefPtr<NoCallback> callback = new NoCallback();
  if (!handler->ProcessRequest(request, callback.get())) return served;
  served.found = true;
  CefRefPtr<CefResponse> response = CefResponse::Create();
  std::int64_t length = 0;
  CefString redirect;
  handler->GetResponseHeaders(response, length, redirect);
  served.status = response->GetStatus();
  served.mimeType = response->GetMimeType().ToString();
  std::vector<char> buffer(static_cast<std::size_t>(piece));
  int read = 0;
  while (handler->ReadResponse(buffer.data(), piece, read, callback.get())) served.body.append(buffer.data(), read);
  served.lastRead = read;
  return served;
}

CefRefPtr<CefRequest> Get(const std::string& url) {
  CefRefPtr<CefRequest> request = CefRequest::Create();
  request->SetURL(url);
  return request;
}

Served Fetch(CefRefPtr<CefResourceManager> manager, const std::string& url) {
  CefRefPtr<CefRequest> request = Get(url);
  return Drain(manager->GetResourceHandler(nullptr, nullptr, request), request);
}

CefRefPtr<CefResourceManager> TestOriginManager() {
  CefRefPtr<CefResourceManager> manager = CefResourceManager::Create();
  test_runner::ConfigureResourceManager(manager);
  return manager;
}

}  // namespace

TEST(TestRunner, UrlFilterAddsHtmlToExtensionlessTestPagesOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://tests/request", "http://tests/request.html"},
      {"http://tests/request.html", "http://tests/request.html"},
      {"http://tests/dialogs?x=1", "http://tests/dialogs.html?x=1"},
      {"http://tests/a.b/c", "http://tests/a.b/c.html"},
      {"http://tests/c.d", "http://tests/c.d"},
      {"http://tests/c#x", "http://tests/c.html#x"},
      // A '?' inside the fragment is not a query.
      {"http://tests/c#x?y", "http://tests/c.html#x?y"},
      {"http://tests/c?q#f", "http://tests/c.html?q#f"},
      {"https://school.example/lesson", "https://school.example/lesson"},
      {"file:///opt/web/error", "file:///opt/web/error"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(test_runner::TestUrlFilter(in), out) << in;
}

TEST(TestRunner, RequestDumpsListWhatTheRequestCarriesEscaped) {
  CefRefPtr<CefRequest> bare = Get("http://tests/request.html");
  EXPECT_EQ(test_runner::FormatRequestDump(bare), "URL: http://tests/request.html\nMethod: GET");

  CefRefPtr<CefRequest> full = Get("http://tests/request.html?a=<b>&c=\"d\"");
  full->SetHeaderMap({{"X-My-Header", "<script>alert(1)</script>"}});
  CefRefPtr<CefPostData> post = CefPostData::Create();
  CefRefPtr<CefPostDataElement> empty = CefPostDataElement::Create(), bytes = CefPostDataElement::Create(),
                                file = CefPostDataElement::Create(), none = CefPostDataElement::Create();
  empty->SetToBytes(0, nullptr);
  const std::string body = "a=1&b=<i>\xff";
  bytes->SetToBytes(body.size(), body.data());
  file->SetToFile("/tmp/up&load.txt");
  none->SetToEmpty();
  for (auto& element : {empty, bytes, file, none}) post->AddElement(element);
  full->SetPostData(post);
  EXPECT_EQ(test_runner::FormatRequestDump(full),
            "URL: http://tests/request.html?a=&lt;b&gt;&amp;c=&quot;d&quot;\nMethod: POST"
            "\nHeaders:\n\tX-My-Header: &lt;script&gt;alert(1)&lt;/script&gt;"
            "\nPost Data:\n\tBytes: (empty)\n\tBytes: a=1&amp;b=&lt;i&gt;\xEF\xBF\xBD\n\tFile: /tmp/up&amp;load.txt");
}

TEST(TestRunner, RequestDumpCutsABodyAtOneMebibyte) {
  CefRefPtr<CefRequest> request = Get("http://tests/request.html");
  const std::string body(3 * 1024 * 1024, 'x');
  CefRefPtr<CefPostDataElement> element = CefPostDataElement::Create();
  element->SetToBytes(body.size(), body.data());
  CefRefPtr<CefPostData> post = CefPostData::Create();
  post->AddElement(element);
  request->SetPostData(post);
  const std::string dump = test_runner::FormatRequestDump(request);
  EXPECT_LT(dump.size(), 1024u * 1024u + 200u);
  EXPECT_GT(dump.size(), 1024u * 1024u);
}

TEST(TestRunner, ReplaceAllTextAndErrorCodeNames) {
  EXPECT_EQ(test_runner::ReplaceAllText("a<b<", "<", "&lt;"), "a&lt;b&lt;");
  EXPECT_EQ(test_runner::ReplaceAllText("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(test_runner::ReplaceAllText("abc", "", "x"), "abc");
  const std::pair<int, const char*> names[] = {{0, "ERR_NONE"},          {-3, "ERR_ABORTED"},
                                               {-102, "ERR_CONNECTION_REFUSED"}, {-501, "ERR_INSECURE_RESPONSE"},
                                               {-1, "UNKNOWN"},          {1, "UNKNOWN"}};
  for (const auto& [code, name] : names) EXPECT_EQ(test_runner::ErrorCodeName(code), name) << code;
}

TEST(TestRunner, TestPagesAreMatchedByTheirExactAddress) {
  EXPECT_TRUE(test_runner::IsTestPage("http://tests/dialogs", "dialogs"));
  EXPECT_TRUE(test_runner::IsTestPage("http://tests/dialogs.html?x", "dialogs"));
  EXPECT_TRUE(test_runner::IsTestPage("http://tests/window#top", "window"));
  EXPECT_FALSE(test_runner::IsTestPage("http://tests/dialog", "dialogs"));
  EXPECT_FALSE(test_runner::IsTestPage("http://tests/dialogsX.html", "dialogs"));
  EXPECT_FALSE(test_runner::IsTestPage("http://evil/?http://tests/dialogs", "dialogs"));
  EXPECT_FALSE(test_runner::IsTestPage("https://school.example/", "window"));
}

TEST(TestRunner, BuiltInFilesAreFoundByExactNameAndAbsentOnesReportNothing) {
  EXPECT_EQ(FindBinaryResourceId("binding.html"), 1000);
  EXPECT_EQ(FindBinaryResourceId("xmlhttprequest.html"), 1013);
  EXPECT_EQ(FindBinaryResourceId("binding.htm"), 0);
  EXPECT_EQ(FindBinaryResourceId("Binding.html"), 0);
  std::string text = "kept";
  EXPECT_FALSE(LoadBinaryResourceText("logo.png", text));
  EXPECT_EQ(text, "kept");
  ASSERT_TRUE(LoadBinaryResourceText("binding.html", text));
  EXPECT_NE(text.find("<title>Binding Test</title>"), std::string::npos);
  EXPECT_NE(text.find("BindingTest:"), std::string::npos);
  EXPECT_EQ(OpenBinaryResourceReader("performance.html"), nullptr);
  EXPECT_NE(OpenBinaryResourceReader("binding.html"), nullptr);
}

TEST(TestRunner, AFileAddedUnderATableNameIsServed) {
  static const unsigned char kPage[] = "<html>window test</html>";
  static const EmbeddedFile kFiles[] = {{"window.html", kPage, sizeof(kPage) - 1}, {"stray.html", kPage, 4}};
  AddBinaryResourceFiles(kFiles, 2);
  const Served served = Fetch(TestOriginManager(), "http://tests/window");
  EXPECT_EQ(served.status, 200);
  EXPECT_EQ(served.body, "<html>window test</html>");
  EXPECT_EQ(Fetch(TestOriginManager(), "http://tests/stray.html").status, 404) << "outside the table";
}

TEST(TestRunner, TheTestOriginIsServedLocallyAndNothingElseIsTouched) {
  CefRefPtr<CefResourceManager> manager = TestOriginManager();
  const Served binding = Fetch(manager, "http://tests/binding.html");
  EXPECT_EQ(binding.status, 200);
  EXPECT_EQ(binding.mimeType, "text/html");
  std::string expected;
  ASSERT_TRUE(LoadBinaryResourceText("binding.html", expected));
  EXPECT_EQ(binding.body, expected);

  for (const char* url : {"http://tests/request", "http://tests/request.html"}) {
    const Served dump = Fetch(manager, url);
    EXPECT_EQ(dump.status, 200) << url;
    EXPECT_EQ(dump.body, "<html><body bgcolor=\"white\"><pre>URL: " + std::string(url) +
                             "\nMethod: GET</pre></body></html>")
        << url;
  }
  // Not the dump, not a built-in file: answered here with 404, never by the network.
  for (const char* url : {"http://tests/request.html?a=1", "http://tests/logo.png", "http://tests/",
                          "http://tests/Binding.html", "http://tests/performance"}) {
    const Served missing = Fetch(manager, url);
    EXPECT_EQ(missing.status, 404) << url;
    EXPECT_EQ(missing.body.find("<script"), std::string::npos);
  }
  EXPECT_FALSE(Fetch(manager, "https://school.example/index.html").found);
}

TEST(TestRunner, TheBinaryProviderAloneLeavesOtherOriginsAndAbsentFiles) {
  std::unique_ptr<CefResourceManager::Provider> provider = NewBinaryResourceProvider("http://tests/");
  auto resolver = [](const std::string& url) { return CefResourceManager::DefaultMimeType(url); };
  for (const char* url : {"http://other/binding.html", "http://tests/", "http://tests/logo.png"})
    EXPECT_EQ(provider->OnRequest(CefResourceManager::Request(url, Get(url), resolver)), nullptr) << url;
  EXPECT_NE(provider->OnRequest(CefResourceManager::Request("http://tests/binding.html",
                                                            Get("http://tests/binding.html"), resolver)),
            nullptr);
}

TEST(SchemeTest, TheHandlerPageCarriesTheDumpAndIsReadInPieces) {
  CefRefPtr<CefRequest> request = Get("client://tests/other/handler.html?x=1");
  const Served served = Drain(new scheme_test::ClientSchemeHandler(), request, 7);
  ASSERT_TRUE(served.found);
  EXPECT_EQ(served.lastRead, 0);
  EXPECT_EQ(served.status, 200);
  EXPECT_EQ(served.mimeType, "text/html");
  EXPECT_EQ(served.body.rfind("<html><head><title>Client Scheme Handler</title>", 0), 0u);
  EXPECT_NE(served.body.find("<pre>URL: client://tests/other/handler.html?x=1\nMethod: GET</pre>"), std::string::npos);
  const std::string tail = "<input type=\"submit\"></form></body></html>";
  EXPECT_EQ(served.body.substr(served.body.size() - tail.size()), tail);

  CefRefPtr<CefRequest> post = Get("client://tests/handler.html");
  CefRefPtr<CefPostDataElement> element = CefPostDataElement::Create();
  element->SetToBytes(17, "field1=a&field2=b");
  CefRefPtr<CefPostData> data = CefPostData::Create();
  data->AddElement(element);
  post->SetPostData(data);
  EXPECT_NE(Drain(new scheme_test::ClientSchemeHandler(), post).body.find(
                "Method: POST\nPost Data:\n\tBytes: field1=a&amp;field2=b</pre>"),
            std::string::npos);

  for (const char* url : {"client://tests/logo.png", "client://tests/"})
    EXPECT_FALSE(Drain(new scheme_test::ClientSchemeHandler(), Get(url)).found) << url;
}
