// The machine's public address for the crash dump's file name: looked up once at start-up in the
// background and cached, so that the crash handler never touches the network. The lookup's thread
// is aborted and joined at exit.
#pragma once

#include <string>

class PublicIp {
 public:
  // Starts the one lookup of the page named by PublicIpUrl in config\config.ini [Config];
  // an empty or missing setting means no lookup. Later calls do nothing.
  static void StartLookup();
  // The same with the page given; an empty URL means no lookup.
  static void StartLookup(const std::string& pageUrl);

  // The cached dotted address, "" until the lookup has found one. Async-signal-safe.
  static const char* Cached();
  // True once the lookup has ended (or when none was started because the URL was empty).
  static bool LookupDone();
  // Ends a running lookup and waits for its thread (about a second at most); at exit this runs by
  // itself. The address stays whatever was found before.
  static void AbortLookup();
};
