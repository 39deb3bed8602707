/*
 * Checks the command line's two ways in, argv and one quoted string, and its way back out as text.
 * Switches must keep their order with lower-cased names, while program and plain arguments are
 * read apart from them. The round trip feeds one line's text to a second object and compares the
 * two, so parser and writer have to agree on quoting.
 */
#include <gtest/gtest.h>

#include "platform/cef/CefCommandLine.h"

namespace {

// One argv and what must come of it. The program name is left out of both lists, since each row
// uses "prog" and the loop checks it once.
struct ParseCase {
  std::vector<const char*> argv;
  std::vector<std::pair<std::string, std::string>> switches;
  std::vector<std::string> arguments;
};

TEST(CefCommandLine, ParsesArgvIntoSwitchesAndArguments) {
  const ParseCase cases[] = {
      {{"prog"}, {}, {}},
      {{"prog", "--type=renderer"}, {{"type", "renderer"}}, {}},
      {{"prog", "--flag", "file.txt"}, {{"flag", ""}}, {"file.txt"}},
      {{"prog", "-single", "--Url=http://x/?a=b=c"}, {{"single", ""}, {"url", "http://x/?a=b=c"}}, {}},
      {{"prog", "--a=1", "--a=2"}, {{"a", "2"}}, {}},
      {{"prog", "--", "--not-a-switch", "arg"}, {}, {"--not-a-switch", "arg"}},
      {{"prog", "-", "--=x"}, {}, {"-", "--=x"}},
      {{"prog", "--empty="}, {{"empty", ""}}, {}},
  };
  for (const auto& c : cases) {
    CefRefPtr<CefCommandLine> line = CefCommandLine::CreateCommandLine();
    line->InitFromArgv(static_cast<int>(c.argv.size()), c.argv.data());
    SCOPED_TRACE(c.argv.size() > 1 ? c.argv[1] : "(none)");
    EXPECT_EQ(line->GetProgram().ToString(), "prog");
    auto switches = line->GetSwitchesInOrder();
    // ASSERT, not EXPECT, because the loop below indexes both lists by the same i.
    ASSERT_EQ(switches.size(), c.switches.size());
    for (size_t i = 0; i < switches.size(); ++i) {
      EXPECT_EQ(switches[i].first.ToString(), c.switches[i].first);
      EXPECT_EQ(switches[i].second.ToString(), c.switches[i].second);
      EXPECT_TRUE(line->HasSwitch(c.switches[i].first));
    }
    CefCommandLine::ArgumentList arguments;
    line->GetArguments(arguments);
    ASSERT_EQ(arguments.size(), c.arguments.size());
    for (size_t i = 0; i < arguments.size(); ++i) EXPECT_EQ(arguments[i].ToString(), c.arguments[i]);
  }
}

TEST(CefCommandLine, InitFromStringHonoursQuotes) {
  CefRefPtr<CefCommandLine> line = CefCommandLine::CreateCommandLine();
  // Quotes that group words are removed, but backslash-escaped quotes stay in the value, so x is
  // "q" with its quotes. The backslashes of the Windows path are kept because no quote follows
  // them.
  line->InitFromString(R"("C:\Program Files\Veko\VekoLiveClient.exe" --url="http://a b/" --x=\"q\" plain)");
  EXPECT_EQ(line->GetProgram().ToString(), R"(C:\Program Files\Veko\VekoLiveClient.exe)");
  EXPECT_EQ(line->GetSwitchValue("url").ToString(), "http://a b/");
  EXPECT_EQ(line->GetSwitchValue("x").ToString(), "\"q\"");
  CefCommandLine::ArgumentList arguments;
  line->GetArguments(arguments);
  ASSERT_EQ(arguments.size(), 1u);
  EXPECT_EQ(arguments[0].ToString(), "plain");
}

TEST(CefCommandLine, AppendKeepsOrderAndStringRoundTrips) {
  CefRefPtr<CefCommandLine> line = CefCommandLine::CreateCommandLine();
  line->SetProgram("/opt/veko/client");
  line->AppendSwitch("B-Switch");
  line->AppendSwitchWithValue("a", "with space");
  // An argument that looks like a switch: the written text has to keep it apart, or the second
  // line would read it back as a switch and both comparisons below would fail.
  line->AppendArgument("--tail");
  EXPECT_TRUE(line->HasSwitch("b-switch"));
  EXPECT_FALSE(line->HasSwitch("missing"));
  // A missing switch and a switch without a value both give an empty string, so only HasSwitch
  // tells them apart.
  EXPECT_EQ(line->GetSwitchValue("missing").ToString(), "");

  CefRefPtr<CefCommandLine> again = CefCommandLine::CreateCommandLine();
  again->InitFromString(line->GetCommandLineString());
  EXPECT_EQ(again->GetSwitchesInOrder(), line->GetSwitchesInOrder());
  CefCommandLine::ArgumentList a, b;
  line->GetArguments(a);
  again->GetArguments(b);
  EXPECT_EQ(a, b);
}

TEST(CefCommandLine, GlobalLineIsTheProcessCommandLine) {
  CefRefPtr<CefCommandLine> global = CefCommandLine::GetGlobalCommandLine();
  EXPECT_EQ(global.get(), CefCommandLine::GetGlobalCommandLine().get());
  EXPECT_NE(global->GetProgram().ToString().find("commandline_test"), std::string::npos);
}

}  // namespace
