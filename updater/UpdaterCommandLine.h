// The updater's command line: one text "<download URL>,<version>", split at the first comma.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct UpdateRequest {
  std::string url;           // the package
  std::string signatureUrl;  // the package's path followed by ".sig", the query kept
  std::string version;       // four numbers, the only part of the request that names files
};

// nullopt, with the reason in why, for an empty text, a version that is not four numbers of at most
// nine digits (a comma, "/" or ".." included), or a URL the client would not hand over.
std::optional<UpdateRequest> ParseUpdaterCommandLine(std::string_view text, std::string* why = nullptr);

// The URL up to its query or fragment, for the log: a query may carry a token.
std::string UrlForLog(std::string_view url);
