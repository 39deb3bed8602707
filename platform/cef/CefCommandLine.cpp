/*
 * Turns a command line into a program, an ordered switch list and plain arguments, and writes them
 * back as an array or one string. An argv array, a string and /proc/self/cmdline are first cut
 * into a vector, from which ParseArgs replaces the whole content. Switch names are lowered both
 * when stored and when looked up; values and arguments keep their case. lock_ is not recursive, so
 * a method holding it must not call one that takes it.
 */
#include "platform/cef/CefCommandLine.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// "--name=value" / "-name" -> (name, value); false for an argument.
bool SplitSwitch(const std::string& arg, std::string& name, std::string& value) {
  // A lone "-" or "--" and a nameless "--=x" are not switches. Only the first "=" splits:
  // "--Mode=a=b" gives ("mode", "a=b").
  size_t prefix = 0;
  if (arg.rfind("--", 0) == 0) prefix = 2;
  else if (arg.size() > 1 && arg[0] == '-') prefix = 1;
  if (prefix == 0 || arg.size() == prefix) return false;
  std::string body = arg.substr(prefix);
  size_t eq = body.find('=');
  if (eq == 0) return false;
  name = Lower(eq == std::string::npos ? body : body.substr(0, eq));
  value = eq == std::string::npos ? std::string() : body.substr(eq + 1);
  return true;
}

std::string Quote(const std::string& s) {
  // An empty string must be quoted, or it would vanish when the line is split again;
  // InitFromString reads "" as an empty argument.
  if (!s.empty() && s.find_first_of(" \t\"") == std::string::npos) return s;
  std::string out = "\"";
  for (char c : s) {
    if (c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

CefRefPtr<CefCommandLine> CefCommandLine::CreateCommandLine() { return new CefCommandLine(); }

CefRefPtr<CefCommandLine> CefCommandLine::GetGlobalCommandLine() {
  // Built once and shared: a switch appended through one reference is seen by later callers. Copy
  // gives a private one.
  static CefRefPtr<CefCommandLine> global = [] {
    CefRefPtr<CefCommandLine> line = new CefCommandLine();
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    size_t start = 0;
    while (start < all.size()) {
      size_t end = all.find('\0', start);
      // The kernel ends arguments with a NUL; text after the last one still counts as an argument.
      // Two NULs in a row give an empty argument.
      if (end == std::string::npos) end = all.size();
      args.push_back(all.substr(start, end - start));
      start = end + 1;
    }
    line->ParseArgs(args);
    return line;
  }();
  return global;
}

CefRefPtr<CefCommandLine> CefCommandLine::Copy() const {
  CefRefPtr<CefCommandLine> copy = new CefCommandLine();
  // Only the source is locked; no other thread can reach the copy yet.
  std::lock_guard<std::mutex> guard(lock_);
  copy->program_ = program_;
  copy->switches_ = switches_;
  copy->arguments_ = arguments_;
  return copy;
}

// args[0] is the program, even if it starts with a dash. Switches and arguments may be mixed up to
// the first "--", which is dropped: app a --x -- --y gives switch x and arguments a and --y.
void CefCommandLine::ParseArgs(const std::vector<std::string>& args) {
  std::lock_guard<std::mutex> guard(lock_);
  program_.clear();
  switches_.clear();
  arguments_.clear();
  if (args.empty()) return;
  program_ = args[0];
  bool switchesDone = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string name, value;
    if (!switchesDone && arg == "--") {
      switchesDone = true;
    } else if (!switchesDone && SplitSwitch(arg, name, value)) {
      SetSwitchLocked(name, value);
    } else {
      arguments_.push_back(arg);
    }
  }
}

void CefCommandLine::InitFromArgv(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  ParseArgs(args);
}

void CefCommandLine::InitFromString(const CefString& commandLine) {
  std::vector<std::string> args;
  const std::string& s = commandLine.ToString();
  std::string current;
  // have marks a started argument even while current is empty, so "" yields an empty one and a run
  // of blanks yields none. For example, app --t="a b" "" gives app, --t=a b and an empty argument.
  bool inQuotes = false, have = false;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    // Tested before the plain quote, so an escaped one does not toggle grouping. A backslash
    // before another character is kept.
    if (c == '\\' && i + 1 < s.size() && s[i + 1] == '"') {
      current += '"';
      have = true;
      ++i;
    } else if (c == '"') {
      inQuotes = !inQuotes;
      have = true;
    } else if (!inQuotes && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
      if (have) args.push_back(current);
      current.clear();
      have = false;
    } else {
      current += c;
      have = true;
    }
  }
  if (have) args.push_back(current);
  ParseArgs(args);
}

void CefCommandLine::Reset() { ParseArgs({}); }

void CefCommandLine::GetArgv(std::vector<CefString>& argv) const {
  std::lock_guard<std::mutex> guard(lock_);
  argv.clear();
  argv.emplace_back(program_);
  for (const auto& [name, value] : switches_)
    argv.emplace_back(value.empty() ? "--" + name : "--" + name + "=" + value);
  // Without this mark, an argument such as -x would be parsed as a switch when the array is read
  // again.
  if (!arguments_.empty()) argv.emplace_back("--");
  for (const auto& a : arguments_) argv.emplace_back(a);
}

CefString CefCommandLine::GetCommandLineString() const {
  std::vector<CefString> argv;
  GetArgv(argv);
  std::string out;
  for (const auto& a : argv) {
    if (!out.empty()) out += ' ';
    out += Quote(a.ToString());
  }
  return out;
}

CefString CefCommandLine::GetProgram() const {
  std::lock_guard<std::mutex> guard(lock_);
  return program_;
}

void CefCommandLine::SetProgram(const CefString& program) {
  std::lock_guard<std::mutex> guard(lock_);
  program_ = program.ToString();
}

bool CefCommandLine::HasSwitches() const {
  std::lock_guard<std::mutex> guard(lock_);
  return !switches_.empty();
}

bool CefCommandLine::HasSwitch(const CefString& name) const {
  std::string key = Lower(name.ToString());
  std::lock_guard<std::mutex> guard(lock_);
  return std::any_of(switches_.begin(), switches_.end(), [&](const auto& s) { return s.first == key; });
}

CefString CefCommandLine::GetSwitchValue(const CefString& name) const {
  std::string key = Lower(name.ToString());
  std::lock_guard<std::mutex> guard(lock_);
  // A missing switch and one without a value both give an empty string; HasSwitch tells them
  // apart.
  for (const auto& s : switches_)
    if (s.first == key) return s.second;
  return CefString();
}

void CefCommandLine::GetSwitches(SwitchMap& switches) const {
  std::lock_guard<std::mutex> guard(lock_);
  switches.clear();
  for (const auto& s : switches_) switches[s.first] = s.second;
}

std::vector<std::pair<CefString, CefString>> CefCommandLine::GetSwitchesInOrder() const {
  std::lock_guard<std::mutex> guard(lock_);
  std::vector<std::pair<CefString, CefString>> out;
  for (const auto& s : switches_) out.emplace_back(s.first, s.second);
  return out;
}

// The caller holds lock_ and passes a lower-case name. A repeated switch keeps its first place and
// takes the last value: --a=1 --b --a=2 leaves a=2, then b.
void CefCommandLine::SetSwitchLocked(std::string name, std::string value) {
  for (auto& s : switches_) {
    if (s.first == name) {
      s.second = std::move(value);
      return;
    }
  }
  switches_.emplace_back(std::move(name), std::move(value));
}

void CefCommandLine::AppendSwitch(const CefString& name) { AppendSwitchWithValue(name, CefString()); }

void CefCommandLine::AppendSwitchWithValue(const CefString& name, const CefString& value) {
  std::lock_guard<std::mutex> guard(lock_);
  SetSwitchLocked(Lower(name.ToString()), value.ToString());
}

bool CefCommandLine::HasArguments() const {
  std::lock_guard<std::mutex> guard(lock_);
  return !arguments_.empty();
}

void CefCommandLine::GetArguments(ArgumentList& arguments) const {
  std::lock_guard<std::mutex> guard(lock_);
  arguments.assign(arguments_.begin(), arguments_.end());
}

void CefCommandLine::AppendArgument(const CefString& argument) {
  std::lock_guard<std::mutex> guard(lock_);
  arguments_.push_back(argument.ToString());
}
