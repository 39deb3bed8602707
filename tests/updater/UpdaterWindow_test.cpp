// The updater's window against a loopback server: the signature then the package, progress,
// verification with the window up, every failure shown, btnClose the way out (no thread, part file
// or staging folder left), Esc and the system close request ignored. Headless windows; the painted
// pictures are kept for people to look at.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/dui/CPaintManagerUI.h"
#include "tests/fixtures/LoopbackHttpServer.h"
#include "tests/updater/MessagePump.h"
#include "tests/updater/TestPackages.h"
#include "updater/ClassUpdateDlg.h"
#include "updater/UpdaterCommandLine.h"
#include "updater/UpdaterGlobals.h"

namespace {

using namespace updatertest;
using vekotest::HttpReply;
namespace fs = std::filesystem;
using Stage = ClassUpdateDlg::Stage;

class UpdaterWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeInstall(root_.Path(), "1.0.0.1");
    WriteSignedPackage(packages_.Path(), "1.0.0.2", ProgramEntries("1.0.0.2"));
    // The bytes are held as strings so a test can serve an altered copy while the signature still
    // belongs to the original.
    package_ = ReadFile(packages_ / "VekoClient-1.0.0.2.tar.xz");
    signature_ = ReadFile(packages_ / "VekoClient-1.0.0.2.tar.xz.sig");
    CPaintManagerUI::SetInstance(nullptr);
    CPaintManagerUI::SetResourcePath(CPaintManagerUI::GetInstancePath());
  }
  void TearDown() override {
    window_.reset();
    // Open stores the window's handle in this global; cleared here, it does not carry a dead
    // handle into the next test.
    g_progressWindow = nullptr;
  }

  std::string PackageUrl() const { return server_->Url("/updates/VekoClient-1.0.0.2.tar.xz"); }
  void Serve(HttpReply package, HttpReply signature) {
    server_->Set("/updates/VekoClient-1.0.0.2.tar.xz", std::move(package));
    server_->Set("/updates/VekoClient-1.0.0.2.tar.xz.sig", std::move(signature));
  }
  // With versioned false the window gets an empty install, the state of a program that runs
  // outside a versioned folder.
  void Open(bool versioned = true) {
    // The updater's command line is the package address and the version joined by a comma.
    const auto request = ParseUpdaterCommandLine(PackageUrl() + ",1.0.0.2");
    ASSERT_TRUE(request);
    std::optional<VersionedInstall> install;
    if (versioned) install = VersionedInstall::Locate(root_ / "current");
    window_ = std::make_unique<ClassUpdateDlg>(*request, std::move(install), PackageVerifier::Pinned());
    ASSERT_TRUE(window_->Create(nullptr, L"PhotoViewer", WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0));
    g_progressWindow = window_->GetHWND();
    // A test may open several windows in turn; a quit left from the previous one would end the
    // next wait at once.
    quit_ = false;
    window_->StartUpdate();
  }
  bool PumpUntil(const std::function<bool()>& done, std::chrono::seconds bound = std::chrono::seconds(60)) {
    return updatertest::PumpUntil(done, bound, &quit_);
  }
  bool Finished() const { return window_->CurrentStage() == Stage::Done || window_->CurrentStage() == Stage::Failed; }
  std::wstring Text(const wchar_t* name) { return window_->GetPaintManager().FindControl(name)->GetText().GetData(); }
  void Click(const wchar_t* name) {
    // The click goes to the paint manager as a notification, so no mouse position or focus is
    // involved.
    window_->GetPaintManager().SendNotify(window_->GetPaintManager().FindControl(name), L"click");
  }
  // The search from position 0 makes this a prefix test on the names directly under the install
  // root. A download thread that still runs counts as something left, even when the folder is
  // already empty.
  bool NothingLeft() const {
    for (const auto& e : fs::directory_iterator(root_.Path()))
      if (e.path().filename().string().rfind(".update-", 0) == 0) return false;
    return !g_updaterDownloadThread.IsRunning();
  }
  void SavePicture(const char* name) {
    window_->GetPaintManager().SaveToPng(CDuiString::FromUtf8((std::string(UPDATER_TEST_OUTPUT_DIR) + name).c_str()));
  }

  TempFolder root_;
  TempFolder packages_;
  std::string package_;
  std::string signature_;
  // Held by pointer so that a test can put a new server, with no requests counted yet, in its
  // place.
  std::unique_ptr<vekotest::LoopbackHttpServer> server_ = std::make_unique<vekotest::LoopbackHttpServer>();
  std::unique_ptr<ClassUpdateDlg> window_;
  bool quit_ = false;
};

TEST_F(UpdaterWindowTest, DownloadsSignatureThenPackageVerifiesAndSwitchesThenEndsTheLoop) {
  Serve(HttpReply::Slow(package_, 4096, std::chrono::milliseconds(2)), HttpReply::Ok(signature_));
  Open();
  EXPECT_EQ(L"升级版本到1.0.0.2", Text(L"versiontext2"));
  // Waits for both conditions: after a success the window ends the loop by itself, with no click
  // on btnClose.
  ASSERT_TRUE(PumpUntil([&] { return Finished() && quit_; }));
  EXPECT_EQ(Stage::Done, window_->CurrentStage());
  EXPECT_TRUE(window_->Installed());
  EXPECT_EQ(L"100%", Text(L"downloadvalue"));
  EXPECT_EQ("1.0.0.2", CurrentVersionOf(root_.Path()));
  EXPECT_TRUE(NothingLeft());
  const auto requests = server_->Requests();
  // Exactly two requests, so neither file was fetched twice.
  ASSERT_EQ(2u, requests.size());
  EXPECT_EQ("/updates/VekoClient-1.0.0.2.tar.xz.sig", requests[0].target) << "the signature comes first";
  SavePicture("updater_done.png");
}

TEST_F(UpdaterWindowTest, EveryFailureIsShownAndNothingIsSwitched) {
  std::string tampered = package_;
  // One flipped bit keeps the length, so the download succeeds and the failure has to come from
  // verification.
  tampered[tampered.size() / 2] ^= 0x40;
  struct Case {
    const char* what;
    HttpReply package;
    HttpReply signature;
    const wchar_t* shown;
  } cases[] = {
      {"package 404", HttpReply::Status(404, "gone"), HttpReply::Ok(signature_), ClassUpdateDlg::kDownloadFailed},
      {"signature 404", HttpReply::Ok(package_), HttpReply::Status(404, "gone"), ClassUpdateDlg::kDownloadFailed},
      {"signature over 1 KiB", HttpReply::Ok(package_), HttpReply::Ok(std::string(2000, 'A')), ClassUpdateDlg::kDownloadFailed},
      {"package over the cap", HttpReply::Generated(PackageVerifier::kMaxPackageBytes + 1), HttpReply::Ok(signature_),
       ClassUpdateDlg::kDownloadFailed},
      {"tampered package", HttpReply::Ok(tampered), HttpReply::Ok(signature_), ClassUpdateDlg::kVerifyFailed},
      {"signature of garbage", HttpReply::Ok(package_), HttpReply::Ok("not a signature"), ClassUpdateDlg::kVerifyFailed},
  };
  // The reference is not const because the replies are moved out of the case; each case can run
  // only once.
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    server_ = std::make_unique<vekotest::LoopbackHttpServer>();
    Serve(std::move(c.package), std::move(c.signature));
    Open();
    ASSERT_TRUE(PumpUntil([&] { return Finished(); }));
    EXPECT_EQ(Stage::Failed, window_->CurrentStage());
    EXPECT_EQ(c.shown, window_->TipText());
    EXPECT_FALSE(quit_) << "the window stays until btnClose";
    EXPECT_EQ("1.0.0.1", CurrentVersionOf(root_.Path()));
    EXPECT_EQ((std::vector<std::string>{"1.0.0.1"}), VersionsOf(root_.Path()));
    // The failure can be on show before the thread has ended and the folder is empty, so this is
    // polled instead of checked once.
    EXPECT_TRUE(PumpUntil([&] { return NothingLeft(); }, std::chrono::seconds(10)));
    if (std::string(c.what) == "signature 404") {
      // The signature is asked for first, so when it is missing the package must not be requested
      // at all.
      EXPECT_EQ(0u, server_->RequestCount("/updates/VekoClient-1.0.0.2.tar.xz"));
    }
    if (std::string(c.what) == "tampered package") SavePicture("updater_verify_failed.png");
    Click(L"btnClose");
    EXPECT_TRUE(PumpUntil([&] { return quit_; }, std::chrono::seconds(5)));
    window_.reset();
  }
}

TEST_F(UpdaterWindowTest, ADroppedTransferIsTriedAgainAndAChunkedOneCompletes) {
  // The first package request is dropped and the second gets the whole file in chunks of 777
  // bytes, hence the count of two below.
  server_->SetSequence("/updates/VekoClient-1.0.0.2.tar.xz", {HttpReply::Drop(), HttpReply::Chunked(package_, 777)});
  server_->Set("/updates/VekoClient-1.0.0.2.tar.xz.sig", HttpReply::Ok(signature_));
  Open();
  ASSERT_TRUE(PumpUntil([&] { return Finished() && quit_; }));
  EXPECT_TRUE(window_->Installed());
  EXPECT_EQ(2u, server_->RequestCount("/updates/VekoClient-1.0.0.2.tar.xz"));
}

TEST_F(UpdaterWindowTest, CloseMidTransferAbortsJoinsAndLeavesNothing) {
  // 4 MiB in pieces of 16 KiB is 256 pieces, at 20 ms each about 5 s, which leaves time to close
  // mid-transfer. The content is never verified, so it need not match the signature.
  Serve(HttpReply::Slow(std::string(4 << 20, 'x'), 16 * 1024, std::chrono::milliseconds(20)), HttpReply::Ok(signature_));
  Open();
  // A value other than 0% proves that data is arriving before the close is tried.
  ASSERT_TRUE(PumpUntil([&] { return Text(L"downloadvalue") != L"0%"; }));
  // Esc, Alt+F4 and the system menu's close leave the window as it is.
  ::SendMessageW(window_->GetHWND(), WM_KEYDOWN, VK_ESCAPE, 0);
  ::SendMessageW(window_->GetHWND(), WM_CLOSE, 0, 0);
  ::SendMessageW(window_->GetHWND(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(::IsWindow(window_->GetHWND()));
  EXPECT_TRUE(::IsWindowVisible(window_->GetHWND()));
  EXPECT_FALSE(quit_);
  SavePicture("updater_downloading.png");

  Click(L"btnClose");
  EXPECT_TRUE(PumpUntil([&] { return quit_; }, std::chrono::seconds(5)));
  // Checked with no further pumping: a thread joined only after the quit message could still be
  // running here.
  EXPECT_FALSE(g_updaterDownloadThread.IsRunning()) << "joined before the loop ends";
  EXPECT_EQ(nullptr, g_progressWindow.load());
  EXPECT_TRUE(NothingLeft());
  EXPECT_FALSE(window_->Installed());
  EXPECT_EQ("1.0.0.1", CurrentVersionOf(root_.Path()));
}

TEST_F(UpdaterWindowTest, OutsideAVersionedInstallItSaysSoAndFetchesNothing) {
  Serve(HttpReply::Ok(package_), HttpReply::Ok(signature_));
  Open(false);
  // Nothing has been pumped since Open, so the refusal has to be made inside that call.
  EXPECT_EQ(ClassUpdateDlg::kNotVersioned, window_->TipText());
  EXPECT_EQ(Stage::Failed, window_->CurrentStage());
  // The condition never holds; the wait only gives an unwanted request time to reach the server.
  PumpUntil([] { return false; }, std::chrono::seconds(1));
  EXPECT_EQ(0u, server_->Requests().size());
  SavePicture("updater_not_versioned.png");
}

}  // namespace
