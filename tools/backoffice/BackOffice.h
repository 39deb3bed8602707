// For tests and benchmarks: the demo back office (backoffice.py) on a free loopback port, run by
// Debian's python3 (it has aiohttp), with its request record in a temporary folder. Stopped by pid.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <json/json.h>

#include "veko/BuildConfig.h"

namespace backoffice {

class BackOffice {
 public:
  // options: more options of backoffice.py ("--secret-file", a broker's secret, "--auto-login", ...).
  explicit BackOffice(std::vector<std::string> options = {}) {
    char tmpl[] = "/tmp/veko_backoffice_XXXXXX";
    dir_ = ::mkdtemp(tmpl);
    record_ = dir_ + "/record.jsonl";
    const std::string out = dir_ + "/stdout";
    std::vector<std::string> args = {"/usr/bin/python3", std::string(VEKO_SOURCE_DIR) + "/tools/backoffice/backoffice.py",
                                     "--port", "0", "--record", record_};
    args.insert(args.end(), options.begin(), options.end());
    pid_ = ::fork();
    if (pid_ == 0) {
      std::FILE* f = std::fopen(out.c_str(), "w");
      if (f) ::dup2(::fileno(f), 1);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    // The first line of its output is the port, once it listens.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (port_ == 0 && std::chrono::steady_clock::now() < end && Alive()) {
      std::ifstream in(out);
      std::string line;
      if (std::getline(in, line) && in) port_ = std::atoi(line.c_str());
      if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  ~BackOffice() {
    Stop();
    std::error_code ec;
    if (!std::getenv("VEKO_KEEP_BACKOFFICE")) std::filesystem::remove_all(dir_, ec);
  }
  BackOffice(const BackOffice&) = delete;
  BackOffice& operator=(const BackOffice&) = delete;

  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

  int port() const { return port_; }
  std::string Origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string Url(const std::string& path) const { return Origin() + path; }
  const std::string& record() const { return record_; }

  // The record so far, one JSON object per request.
  std::vector<Json::Value> Records() const {
    std::vector<Json::Value> out;
    std::ifstream in(record_);
    Json::CharReaderBuilder builder;
    for (std::string line; std::getline(in, line);) {
      Json::Value v;
      std::string errors;
      std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
      if (reader->parse(line.data(), line.data() + line.size(), &v, &errors)) out.push_back(v);
    }
    return out;
  }
  // The first record (from index `from` on) that matches, waited for up to `limit`; null if none.
  Json::Value WaitForRecord(const std::function<bool(const Json::Value&)>& match, std::chrono::milliseconds limit,
                            std::size_t from = 0) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    do {
      const auto all = Records();
      for (std::size_t i = from; i < all.size(); ++i)
        if (match(all[i])) return all[i];
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < end);
    return Json::Value();
  }

 private:
  bool Alive() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }

  std::string dir_;
  std::string record_;
  pid_t pid_ = 0;
  int port_ = 0;
};

}  // namespace backoffice
