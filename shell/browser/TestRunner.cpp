#include "shell/browser/TestRunner.h"

#include <utility>

#include "platform/cef/CefLocalOrigins.h"
#include "platform/win32/synchapi.h"
#include "shell/browser/BinaryResourceProvider.h"
#include "shell/browser/BindingTest.h"
#include "shell/browser/DialogTest.h"
#include "shell/browser/NotFoundResourceProvider.h"
#include "shell/browser/PromptHandler.h"
#include "shell/browser/RequestDumpResourceProvider.h"
#include "shell/browser/ScriptText.h"
#include "shell/browser/SchemeTest.h"
#include "shell/browser/UrlRequestTest.h"
#include "shell/browser/WindowTest.h"

namespace client::test_runner {

namespace {

constexpr std::size_t kMaxDumpedBodyBytes = 1024 * 1024;

struct ErrorName {
  int code;
  const char* name;
};

constexpr ErrorName kErrorNames[] = {
    {0, "ERR_NONE"},
    {-2, "ERR_FAILED"},
    {-3, "ERR_ABORTED"},
    {-4, "ERR_INVALID_ARGUMENT"},
    {-5, "ERR_INVALID_HANDLE"},
    {-6, "ERR_FILE_NOT_FOUND"},
    {-7, "ERR_TIMED_OUT"},
    {-8, "ERR_FILE_TOO_BIG"},
    {-9, "ERR_UNEXPECTED"},
    {-10, "ERR_ACCESS_DENIED"},
    {-11, "ERR_NOT_IMPLEMENTED"},
    {-100, "ERR_CONNECTION_CLOSED"},
    {-101, "ERR_CONNECTION_RESET"},
    {-102, "ERR_CONNECTION_REFUSED"},
    {-103, "ERR_CONNECTION_ABORTED"},
    {-104, "ERR_CONNECTION_FAILED"},
    {-105, "ERR_NAME_NOT_RESOLVED"},
    {-106, "ERR_INTERNET_DISCONNECTED"},
    {-107, "ERR_SSL_PROTOCOL_ERROR"},
    {-108, "ERR_ADDRESS_INVALID"},
    {-109, "ERR_ADDRESS_UNREACHABLE"},
    {-110, "ERR_SSL_CLIENT_AUTH_CERT_NEEDED"},
    {-111, "ERR_TUNNEL_CONNECTION_FAILED"},
    {-112, "ERR_NO_SSL_VERSIONS_ENABLED"},
    {-113, "ERR_SSL_VERSION_OR_CIPHER_MISMATCH"},
    {-114, "ERR_SSL_RENEGOTIATION_REQUESTED"},
    {-200, "ERR_CERT_COMMON_NAME_INVALID"},
    {-201, "ERR_CERT_DATE_INVALID"},
    {-202, "ERR_CERT_AUTHORITY_INVALID"},
    {-203, "ERR_CERT_CONTAINS_ERRORS"},
    {-204, "ERR_CERT_NO_REVOCATION_MECHANISM"},
    {-205, "ERR_CERT_UNABLE_TO_CHECK_REVOCATION"},
    {-206, "ERR_CERT_REVOKED"},
    {-207, "ERR_CERT_INVALID"},
    {-208, "ERR_CERT_END"},
    {-300, "ERR_INVALID_URL"},
    {-301, "ERR_DISALLOWED_URL_SCHEME"},
    {-302, "ERR_UNKNOWN_URL_SCHEME"},
    {-310, "ERR_TOO_MANY_REDIRECTS"},
    {-311, "ERR_UNSAFE_REDIRECT"},
    {-312, "ERR_UNSAFE_PORT"},
    {-320, "ERR_INVALID_RESPONSE"},
    {-321, "ERR_INVALID_CHUNKED_ENCODING"},
    {-322, "ERR_METHOD_NOT_SUPPORTED"},
    {-323, "ERR_UNEXPECTED_PROXY_AUTH"},
    {-324, "ERR_EMPTY_RESPONSE"},
    {-325, "ERR_RESPONSE_HEADERS_TOO_BIG"},
    {-400, "ERR_CACHE_MISS"},
    {-501, "ERR_INSECURE_RESPONSE"},
};

void AppendPostData(std::string& dump, CefRefPtr<CefPostData> postData) {
  if (!postData || postData->GetElementCount() == 0) return;
  dump += "\nPost Data:";
  CefPostData::ElementVector elements;
  postData->GetElements(elements);
  std::size_t budget = kMaxDumpedBodyBytes;
  for (const auto& element : elements) {
    switch (element->GetType()) {
      case CefPostDataElement::PDE_TYPE_BYTES: {
        dump += "\n\tBytes: ";
        const std::string& bytes = element->Bytes();
        if (bytes.empty()) {
          dump += "(empty)";
          break;
        }
        const std::size_t shown = std::min(bytes.size(), budget);
        dump += HtmlEscape(bytes.substr(0, shown));
        budget -= shown;
        if (shown < bytes.size()) dump += " (cut at 1 MiB)";
        break;
      }
      case CefPostDataElement::PDE_TYPE_FILE:
        dump += "\n\tFile: " + HtmlEscape(element->GetFile().ToString());
        break;
      case CefPostDataElement::PDE_TYPE_EMPTY:
        break;
    }
  }
}

}  // namespace

void AddRouterHandlers(std::set<CefMessageRouterBrowserSide::Handler*>& handlers) {
  handlers.insert(new PromptHandler());
  dialog_test::AddRouterHandlers(handlers);
  binding_test::AddBindingHandler(handlers);
  urlrequest_test::AddRouterHandlers(handlers);
  window_test::AddRouterHandlers(handlers);
}

void RegisterTestSchemes() { scheme_test::RegisterHandlerFactory(); }

void ConfigureResourceManager(CefRefPtr<CefResourceManager> resourceManager) {
  resourceManager->SetUrlFilter(TestUrlFilter);
  resourceManager->AddProvider(std::make_unique<RequestDumpResourceProvider>(std::string(kTestOrigin) + "request.html"),
                               0, std::string());
  resourceManager->AddProvider(NewBinaryResourceProvider(kTestOrigin), 100, std::string());
  // Whatever the test origin does not serve is answered here, never by the network.
  resourceManager->AddProvider(std::make_unique<NotFoundResourceProvider>(kTestOrigin), 1000, std::string());
  CefRegisterLocalOrigin(kTestOrigin);
}

std::string TestUrlFilter(const std::string& url) {
  const std::string origin = kTestOrigin;
  if (url.compare(0, origin.size(), origin) != 0) return url;
  // The suffix starts at whichever of '?' and '#' comes first: a '?' inside a fragment is not a
  // query.
  const std::string::size_type suffixStart = url.find_first_of("?#");
  const std::string base = url.substr(0, suffixStart);
  const std::string suffix = suffixStart == std::string::npos ? std::string() : url.substr(suffixStart);
  const std::string::size_type slash = base.rfind('/');
  if (slash == std::string::npos) return url;
  if (base.find('.', slash) != std::string::npos) return url;
  return base + ".html" + suffix;
}

// Any page may send a request into the test origin, so every text of the request is escaped:
// the dump goes into HTML pages of that origin.
std::string FormatRequestDump(CefRefPtr<CefRequest> request) {
  std::string dump = "URL: " + HtmlEscape(request->GetURL().ToString());
  dump += "\nMethod: " + HtmlEscape(request->GetMethod().ToString());
  CefRequest::HeaderMap headers;
  request->GetHeaderMap(headers);
  if (!headers.empty()) {
    dump += "\nHeaders:";
    for (const auto& [name, value] : headers)
      dump += "\n\t" + HtmlEscape(name.ToString()) + ": " + HtmlEscape(value.ToString());
  }
  AppendPostData(dump, request->GetPostData());
  return dump;
}

bool IsTestPage(const std::string& frameUrl, const std::string& pageName) {
  const std::string page = frameUrl.substr(0, frameUrl.find_first_of("?#"));
  const std::string address = std::string(kTestOrigin) + pageName;
  return page == address || page == address + ".html";
}

std::string ErrorCodeName(int code) {
  for (const ErrorName& entry : kErrorNames)
    if (entry.code == code) return entry.name;
  return "UNKNOWN";
}

void NotifyPage(CefRefPtr<CefBrowser>, const std::string& message) {
  OutputDebugStringA(("[page notice] " + message + "\n").c_str());
}

std::string ReplaceAllText(std::string text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  std::string::size_type at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

// Label and default value are script literals: neither can end the string they stand in.
std::string PromptScript(const std::string& type, const std::string& label, const std::string& defaultValue) {
  return "window.cefQuery({'request': " + JsonStringLiteral("Prompt." + type + ":") + " + prompt(" +
         JsonStringLiteral(label) + ", " + JsonStringLiteral(defaultValue) + ")});";
}

void ShowPrompt(CefRefPtr<CefBrowser> browser, const std::string& type, const std::string& label,
                const std::string& defaultValue) {
  if (!browser) return;
  PromptHandler::ExpectAnswer(browser->GetIdentifier(), type);
  CefRefPtr<CefFrame> frame = browser->GetMainFrame();
  frame->ExecuteJavaScript(PromptScript(type, label, defaultValue), frame->GetURL(), 0);
}

}  // namespace client::test_runner
