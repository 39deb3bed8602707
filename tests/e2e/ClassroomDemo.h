// The end-to-end fixture: a local broker admitting the demo's users, the demo back office signing
// with the broker's secret, and hooked clients in program folders of their own; clicks on pages
// and controls go to the screen as real X input, a screenshot is kept per step.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/E2eClient.h"
#include "tests/e2e/XDesk.h"
#include "tools/backoffice/BackOffice.h"
#include "tools/broker/LocalBroker.h"

namespace e2e {

using namespace std::chrono_literals;

inline const std::vector<std::string> kDemoUsers = {"t_1001", "t_2001", "s_3001", "s_3002", "s_3003"};

class ClassroomDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(desk_.ok()) << "no X display";
    broker_ = std::make_unique<imtest::LocalBroker>(kDemoUsers);
    ASSERT_GT(broker_->port(), 0) << "mosquitto did not start";
    std::vector<std::string> options = {"--secret-file", broker_->dir() + "/secret"};
    options.insert(options.end(), office_options_.begin(), office_options_.end());
    office_ = std::make_unique<backoffice::BackOffice>(options);
    ASSERT_GT(office_->port(), 0) << "the back office did not start";
    char tmpl[] = "/tmp/veko_e2e_XXXXXX";
    run_dir_ = ::mkdtemp(tmpl);
  }
  void TearDown() override {
    clients_.clear();
    if (!HasFailure()) {
      std::error_code ec;
      std::filesystem::remove_all(run_dir_, ec);
    }
  }

  // Starts the hooked build of "student" or "teacher" and places its window at x, y.
  E2eClient& StartClient(const std::string& role, int x, int y) {
    const std::string exe = role == "student" ? E2E_STUDENT_CLIENT : E2E_TEACHER_CLIENT;
    clients_.push_back(std::make_unique<E2eClient>(role, exe, run_dir_));
    E2eClient& client = *clients_.back();
    EXPECT_TRUE(client.Start(office_->Origin(), broker_->port()));
    const unsigned long window = client.Window();
    EXPECT_NE(window, 0u) << role << " window did not show";
    XDesk::Move(window, x, y);
    return client;
  }

  // The page area of a client: the browser host's layout, on the screen.
  std::optional<Control> PageArea(E2eClient& client) {
    return client.hooks().WaitVisible("CEFCHILD_WINDOW/cefWnd", 20s);
  }

  // Clicks a button or link of a page once the page has reported where it lies (for the user of
  // that session, when given), with the client's window on top.
  bool ClickPage(E2eClient& client, const std::string& page, const std::string& id, const std::string& user = {}) {
    const auto matches = [&](const Json::Value& r) {
      return r["layout"]["page"].asString() == page && r["layout"]["id"].asString() == id &&
             (user.empty() || r["user"].asString() == user);
    };
    Json::Value layout = office_->WaitForRecord(matches, 30s, records_seen_);
    // The page reports again when its lines move: the latest report holds.
    const auto all = office_->Records();
    for (std::size_t i = records_seen_; i < all.size(); ++i)
      if (matches(all[i])) layout = all[i];
    const auto area = PageArea(client);
    if (layout.isNull() || !area) return false;
    XDesk::Raise(client.Window());
    const Json::Value& r = layout["layout"];
    if (std::getenv("VEKO_E2E_TRACE"))
      std::fprintf(stderr, "click %s/%s: area %d,%d %dx%d + %d,%d\n", page.c_str(), id.c_str(), area->x, area->y, area->w,
                   area->h, r["x"].asInt(), r["y"].asInt());
    return XDesk::Click(area->x + r["x"].asInt() + r["w"].asInt() / 2, area->y + r["y"].asInt() + r["h"].asInt() / 2);
  }
  bool ClickControl(E2eClient& client, const std::string& request) {
    const auto control = client.hooks().WaitVisible(request, 20s, [](const Control& c) { return c.enabled; });
    if (!control) return false;
    XDesk::Raise(client.Window());
    return XDesk::Click(control->CentreX(), control->CentreY());
  }

  // A record of the back office (after the ones already used), waited for.
  Json::Value WaitRecord(const std::function<bool(const Json::Value&)>& match, std::chrono::milliseconds limit = 30s) {
    return office_->WaitForRecord(match, limit);
  }
  // Later clicks look only at layouts reported from now on (a page shown again reports again).
  void ForgetLayouts() { records_seen_ = office_->Records().size(); }

  void Shot(const std::string& step) { XDesk::Screenshot(std::string(E2E_OUTPUT_DIR) + step + ".png"); }

  // Ends a client as the window manager's close button does; its exit code within `limit`.
  std::optional<int> Close(E2eClient& client, std::chrono::milliseconds limit = 15s) {
    desk_.RequestClose(client.Window());
    return client.WaitExit(limit);
  }

  std::vector<std::string> office_options_;
  XDesk desk_;
  std::unique_ptr<imtest::LocalBroker> broker_;
  std::unique_ptr<backoffice::BackOffice> office_;
  std::string run_dir_;
  std::vector<std::unique_ptr<E2eClient>> clients_;
  std::size_t records_seen_ = 0;
};

}  // namespace e2e
