/*
 * Drives whole launches against a settings store fixture. Each Launch reads the current settings,
 * then runs the first-run flow with two callbacks: one records the messages shown, the other
 * counts option-dialog openings. It then loads the cart values, so the tests can check both the
 * store and the in-memory CurrentSettings. The dialog callback loads the dialog fields from the
 * store and applies them only when an edit is given; otherwise it returns as if closed. Further
 * tests cover how the stored FirstLoad flag decides whether the flow runs, and how window left and
 * top positions are read back and written as text.
 */
#include "settings/launch_settings.h"

#include <gtest/gtest.h>

#include <optional>

#include "store_fixture.h"
#include "settings/options_logic.h"
#include "settings/settings_keys.h"

namespace vendix {
namespace {

using testing::Strings;

class LaunchSettingsTest : public testing::StoreFixture {
 protected:
  /// One launch up to the wizard window's load: the first-run flow with a dialog that is
  /// closed with its close box, or applied after `edit` when one is given.
  void Launch(std::optional<std::function<void(OptionsDialogFields&)>> edit = std::nullopt) {
    // Re-read before each launch, so the flow starts from what the store holds now, including
    // writes made by an earlier Launch or by Store.
    current = ReadCurrentSettings(store);
    // The first callback receives each message the flow shows; the second stands in for the
    // options dialog and captures by reference, which works because it only runs inside
    // RunFirstRunFlow, while edit and current are alive.
    const FirstRunCallbacks callbacks{
        [this](const std::string& text) { messages.push_back(text); },
        [&] {
          ++dialogs;
          OptionsDialogFields fields;
          // ASSERT_TRUE inside a lambda returning void ends only the lambda on failure; the
          // failure is still recorded against the test.
          ASSERT_TRUE(LoadSettings(store, fields, current).ok());
          // No edit means the dialog was closed with its close box: nothing is applied, and the
          // flow still goes on to store its fallbacks, as the first test shows.
          if (!edit) return;
          (*edit)(fields);
          ASSERT_TRUE(Apply(store, fields, current).saved());
        }};
    ASSERT_TRUE(RunFirstRunFlow(store, "Page Editor", current, callbacks).ok());
    // Runs after the first-run flow, so it loads into current whatever the flow or the dialog
    // stored.
    ASSERT_TRUE(LoadCartValues(store, current).ok());
  }

  // Every message shown, across all launches of one test.
  Strings messages;
  // Counts dialog openings across launches; the second launch in the first test leaves it at 1.
  int dialogs = 0;
};

TEST_F(LaunchSettingsTest, FirstLaunchWithTheDialogClosedStoresFallbacks) {
  Launch();
  // One message whose three sentences are joined by CRLF breaks, with the editor name passed to
  // RunFirstRunFlow embedded in the first.
  EXPECT_EQ(messages, Strings{"Since this is the first time you are running the Vendix Form Wizard for Page Editor,\r\n"
                              "You will first need to enter information about your Vendix Setup.\r\n"
                              "You can modify this information later by going to the Options Menu under Tools."});
  EXPECT_EQ(dialogs, 1);
  // With the dialog closed the stored client code is the fallback "Client", not the "test" the
  // dialog shows on an empty store.
  EXPECT_EQ(Main("ClientCode"), "Client");
  EXPECT_EQ(Main("LastCGIDir"), "/cgi-bin/");
  // FirstLoad ends up as "1", which does not start the flow again.
  EXPECT_EQ(Main("FirstLoad"), "1");
  EXPECT_EQ(Values(kCgiDirsSection), (Strings{"/cgi-bin/", "/scripts/"}));
  // The fallback client code is not added to the client-code history.
  EXPECT_EQ(Values(kClientCodesSection), Strings{});
  EXPECT_EQ(current.ClientCode, "Client");
  EXPECT_EQ(current.LastCGIDir, "/cgi-bin/");

  Launch();  // the second launch goes straight to the wizard
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(dialogs, 1);
}

TEST_F(LaunchSettingsTest, FirstLaunchWithAppliedDialogStoresItsValues) {
  Launch([](OptionsDialogFields& f) {
    f.clientCode.text = "shop";
    f.cgiDirectory.text = "/shop-cgi";
  });
  EXPECT_EQ(Main("ClientCode"), "shop");
  // The typed directory gains a trailing slash and is appended after the two default directories
  // in the history.
  EXPECT_EQ(Main("LastCGIDir"), "/shop-cgi/");
  EXPECT_EQ(Values(kClientCodesSection), Strings{"shop"});
  EXPECT_EQ(Values(kCgiDirsSection), (Strings{"/cgi-bin/", "/scripts/", "/shop-cgi/"}));
}

TEST_F(LaunchSettingsTest, FirstLaunchKeepsAClientCodeStoredBeforeIt) {
  // Stored before the first launch; the flow keeps it instead of storing the fallback, and also
  // lists it in the history.
  Store(kMainSection, "ClientCode", "set-from-the-command-line");
  Launch();
  EXPECT_EQ(Main("ClientCode"), "set-from-the-command-line");
  EXPECT_EQ(Values(kClientCodesSection), Strings{"set-from-the-command-line"});
}

TEST_F(LaunchSettingsTest, OnlyTrueInAnyCaseStartsTheFirstRunAndEveryLaunchStoresOne) {
  // Only the word True in any letter case starts the flow; a leading blank, numbers and the empty
  // string do not. After each launch FirstLoad holds "1" whatever it held before.
  const std::pair<const char*, bool> cases[] = {
      {"True", true}, {"TRUE", true}, {"tRuE", true}, {"1", false}, {"0", false}, {"False", false}, {"", false}, {" True", false},
  };
  for (const auto& [stored, runs] : cases) {
    Store(kMainSection, "FirstLoad", stored);
    // messages accumulates across the loop, so each case counts only the messages its own launch
    // added.
    const std::size_t before = messages.size();
    Launch();
    EXPECT_EQ(messages.size() - before, runs ? 1u : 0u) << stored;
    EXPECT_EQ(Main("FirstLoad"), "1");
  }
}

TEST_F(LaunchSettingsTest, WindowPlacementFollowsLeftThenTop) {
  struct Case {
    const char* left;  // null: absent
    const char* top;
    // In the cases below the first member is true, with zero left and top, whenever Left is
    // absent, zero or not a number.
    WindowPlacement want;
  };
  // Left decides first: absent, zero (also "0.0") or unparsable gives {true, 0, 0} whatever Top
  // holds. A usable Left with an absent or unparsable Top gets 20 for top, so "100","x" gives
  // {false, 100, 20}; "1e3" reads as 1000 and "nan" counts as unusable.
  const Case cases[] = {
      {nullptr, nullptr, {true, 0, 0}},        {"0", "500", {true, 0, 0}},
      {"0.0", "500", {true, 0, 0}},            {"100", nullptr, {false, 100, 20}},
      {"1234.5", "300.25", {false, 1234.5f, 300.25f}}, {"-50", "7", {false, -50, 7}},
      {"abc", "5", {true, 0, 0}},              {"100", "x", {false, 100, 20}},
      {"1e3", "nan", {false, 1000, 20}},
  };
  for (const Case& c : cases) {
    // Each case gets its own in-memory services and store, so no key from an earlier case can
    // reach it.
    MemoryStoreServices io;
    SettingsStore fresh("/cfg/Vendix.ini", "Vendix", io.services());
    if (c.left) {
      ASSERT_TRUE(fresh.WriteSetting(kSettingsApplication, kMainSection, "Left", c.left).ok());
    }
    if (c.top) {
      ASSERT_TRUE(fresh.WriteSetting(kSettingsApplication, kMainSection, "Top", c.top).ok());
    }
    EXPECT_EQ(ReadWindowPlacement(fresh), c.want) << (c.left ? c.left : "-") << " " << (c.top ? c.top : "-");
  }
}

TEST_F(LaunchSettingsTest, WindowPositionIsStoredAsShortDecimalText) {
  // Positions are written as short decimals: 1234.5 stays "1234.5", negative zero becomes "0",
  // -1e7 becomes "-10000000" with no exponent, and 3e-3 becomes "0.003".
  const std::tuple<float, float, const char*, const char*> cases[] = {
      {1234.5f, 20, "1234.5", "20"}, {0.1f, -0.0f, "0.1", "0"}, {-1e7f, 3e-3f, "-10000000", "0.003"}};
  for (const auto& [left, top, leftText, topText] : cases) {
    ASSERT_TRUE(SaveWindowPlacement(store, left, top).ok());
    EXPECT_EQ(Main("Left"), leftText);
    EXPECT_EQ(Main("Top"), topText);
    // A zero Left reads back as the {true, 0, 0} case, so the round trip is checked only for a
    // nonzero Left.
    if (left != 0) {
      EXPECT_EQ(ReadWindowPlacement(store), (WindowPlacement{false, left, top}));
    }
  }
}

}  // namespace
}  // namespace vendix
